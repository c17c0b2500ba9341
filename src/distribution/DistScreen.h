#pragma once

#include "DistChoice.h"

#include <QHash>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;

namespace cnorda {

class Database;

// "DISTRIBUTION" (Dist): the launcher of the distribution reports. It holds
// every parameter panel hidden; the menu item it is opened for (argument
// "item") shows its panels at their places. Every opening starts afresh:
// the menu reopens the screen, so boxes and ticks are back at their
// defaults. The buttons run the reports registered with DistActions.
class DistScreen : public QWidget
{
    Q_OBJECT
public:
    DistScreen(const Database &db, const QVariantMap &args, QWidget *parent = nullptr);

    // What the controls hold now, as a report command reads them.
    DistChoice choice() const;
    // A panel by its caption.
    QGroupBox *panel(const QString &caption) const;
    // Runs a button's command as its click does.
    void press(const QString &button);

    // Pixels of a place given in twips.
    static int px(int twips) { return twips / 15; }
    // Pixels between two panels of the column, and between the printer
    // panel and the column.
    static constexpr int kPanelGap = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    void showFor(const QString &item);
    QGroupBox *addPanel(const QString &caption);
    QPushButton *button(QGroupBox *panel, const char *name, const QString &caption);

    const Database &m_db;
    QString m_item;
    QHash<QString, QGroupBox *> m_panels;
};

} // namespace cnorda
