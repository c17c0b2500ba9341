#pragma once

#include "LedgerSearchList.h"

#include <QFrame>

class QLabel;
class QLineEdit;

namespace cnorda {

// The ledger screen's search popup: the header strip Frm4 with the column
// caption Label9 and the panel Pan of eight rows, each a locked code box
// T1(i) and three labels L1(i) to L3(i), white on blue; the row that has the
// focus shows blue on white. Down and Up move and scroll over the search
// list, Enter takes the row, Esc closes; a click gives the focus back to
// the row that had it.
class LedgerPopup : public QObject
{
    Q_OBJECT
public:
    // The two frames are made as children of parent and stay hidden.
    explicit LedgerPopup(QWidget *parent);

    // Shows the caption and the first matches, the focus on row 0.
    void open(const QString &caption, QList<LedgerMatch> matches);
    // LGR.HidePopup: empties and hides the rows and both frames and
    // discards the search list.
    void hide();
    bool isOpen() const { return m_list.isOpen(); }
    const LedgerSearchList &list() const { return m_list; }
    // Places the header strip at the point, the panel under it.
    void moveTo(const QPoint &topLeft);

    // The four texts of a popup row.
    QStringList rowTexts(int row) const;
    QFrame *panel() const { return m_pan; }
    QFrame *header() const { return m_frm4; }

signals:
    void taken(const QString &code, const QString &name);
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PopupRow {
        QLineEdit *code = nullptr;
        QLabel *name = nullptr;
        QLabel *third = nullptr;
        QLabel *fourth = nullptr;
    };
    void showRows();

    LedgerSearchList m_list;
    QFrame *m_frm4;
    QLabel *m_caption;
    QFrame *m_pan;
    QList<PopupRow> m_rows;
};

} // namespace cnorda
