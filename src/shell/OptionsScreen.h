#pragma once

#include "core/Options.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace cnorda {

class Database;

// The options screen (opt): three tabs of options that are the live settings
// of the whole program from the moment they change; "Save" makes them
// permanent. It edits Settings::live().options; no other screen reads its
// widgets.
class OptionsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OptionsScreen(const Database &db, QWidget *parent = nullptr);

    bool isDirty() const { return m_dirty; }
    // Sets every control from the stored options (the screen's load).
    void load();
    // Writes every option back ("Save"). False when it failed (said already).
    bool save();

    // The colour of the "Save" frame: red while there are unsaved changes.
    QColor saveFrameColor() const;

private:
    void build();
    QWidget *buildMainTab();
    QWidget *buildPrintingTab();
    QWidget *buildPortTargets(QWidget *tab);
    QWidget *buildGeneralTab();
    QCheckBox *check(const char *name, const QString &caption, bool Options::*field, QWidget *parent);
    QButtonGroup *group(const QList<QPair<const char *, QString>> &buttons, QWidget *parent,
                        const std::function<void(int)> &onChoose);
    void showControls();
    void updatePrinterFrames();
    void markDirty();
    void paintSaveFrame();

    const Database &m_db;
    bool m_loading = false;
    bool m_dirty = false;
    QTabWidget *m_tabs = nullptr;
    QFrame *m_saveFrame = nullptr;
    QTimer *m_timer = nullptr;
    QList<QPair<QCheckBox *, bool Options::*>> m_checks;
    QButtonGroup *m_nameStyle = nullptr, *m_warranty = nullptr, *m_purchase = nullptr, *m_payment = nullptr;
    QButtonGroup *m_kind = nullptr, *m_port = nullptr, *m_location = nullptr, *m_dot = nullptr;
    QButtonGroup *m_laser = nullptr, *m_thermal = nullptr;
    QCheckBox *m_direct = nullptr, *m_bold = nullptr, *m_advTax = nullptr;
    QSpinBox *m_blank = nullptr, *m_feed = nullptr;
    QLineEdit *m_filer = nullptr, *m_nonFiler = nullptr;
    QWidget *m_dotFrame = nullptr, *m_laserFrame = nullptr, *m_thermalFrame = nullptr;
    QWidget *m_portFrame = nullptr, *m_locationFrame = nullptr;
};

} // namespace cnorda
