#pragma once

#include "ItemPickList.h"

#include <QFrame>

class QLabel;
class QLineEdit;

namespace cnorda {

// The item card's pick list: eight rows under a header, each a code box and
// three labels (name, trade price, stock). The cursor row is white with
// blue text; the focus stays on it. Down and Up move and scroll, Enter takes
// the item, Esc closes; any key typed closes the list.
class ItemPickPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ItemPickPanel(QWidget *parent = nullptr);

    // Opens the list on the matches with the cursor on the first.
    void open(QList<ItemMatch> matches);
    // Closes the list, emptying its rows.
    void closeList();
    bool isOpen() const { return m_list.isOpen(); }
    const ItemPickList &list() const { return m_list; }

    // The texts of a visible row (code, name, price, stock).
    QStringList rowTexts(int row) const;

signals:
    // Enter on the cursor row.
    void taken(const QString &itemCode);
    // Esc (escaped) or another key closed the list.
    void closed(bool escaped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowWidgets {
        QLineEdit *code = nullptr;
        QLabel *name = nullptr;
        QLabel *price = nullptr;
        QLabel *stock = nullptr;
    };
    void showRows();

    ItemPickList m_list;
    QList<RowWidgets> m_rows;
};

} // namespace cnorda
