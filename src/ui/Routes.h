#pragma once

#include "core/Locks.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace cnorda {

class Database;
struct Options;

// How a screen is shown once opened.
enum class ShowMode { Show, Front, Max, Modal };

// A screen to open: its registry key (or one of the keys below that stand
// for a choice made at the moment of opening) with its mode and arguments.
struct ScreenTarget
{
    QString key;
    ShowMode mode = ShowMode::Show;
    QVariantMap args;

    // The purchase entry and card viewer of the chosen purchase layout, and
    // the barcode screen chosen by the user code.
    static inline const char *kPurchaseEntry = "@PurchaseEntry";
    static inline const char *kCardViewer = "@CardViewer";
    static inline const char *kBarcode = "@Barcode";
};

// Resolves the choice keys to a real screen key.
QString resolveScreenKey(const QString &key, const Options &options, const Database &db);

// One route into a screen: a menu item, a toolbar button or a main menu item.
struct Route
{
    enum class Close { Never, Always, WhenOpening };

    QString id;                      // the menu item's name (objectName)
    Close close = Close::Never;      // runs the close-forms list first
    std::optional<Locks::Section> lock;
    bool alwaysGate = false;         // asks the administrator password always
    QString gateKey, gateCaption;
    bool refuseOldData = false;
    QString oldDataLine;             // second line of the refusal, may be empty
    ScreenTarget target;
};

// What a route comes to at the moment it is chosen.
struct RouteDecision
{
    enum class Kind { Refuse, Gate, Open };
    Kind kind = Kind::Open;
    bool closeFirst = false;
    QString message, title;          // Refuse
    QString gateKey, gateCaption;    // Gate
    ScreenTarget target;             // Open
};

namespace Routes {

// Every route of the main window's menus, toolbar and main menu screen.
const QList<Route> &all();
const Route *find(const QString &id);

RouteDecision decide(const Route &route, const Database &db, bool oldData);

// The old-data refusal: "You are working in an old Data. You can not make
// chandges to it", and the route's own second line when it has one.
QString oldDataMessage(const QString &secondLine);
inline const char *kOldDataTitle = "Old Data";

} // namespace Routes

// What the administrator gate does after the right password.
struct GateAction
{
    enum class Kind { Nothing, Open, Unlock, ShowProfit, YearReport };
    Kind kind = Kind::Nothing;
    ScreenTarget target;
    bool closeActiveFirst = false;   // "DLREP" closes the active child first
    Locks::Section section = Locks::Section::StockAddition;
};

namespace Gate {
// The action of a route key (compared in upper case) and caption.
GateAction actionFor(const QString &key, const QString &caption);
// Screens the gate closes before acting, for every key.
QStringList screensClosed();
} // namespace Gate

// Screens the main window closes before several of its items.
QStringList closeFormsList();

} // namespace cnorda
