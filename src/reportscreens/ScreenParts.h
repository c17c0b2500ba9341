#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;

namespace cnorda {

class CardListModel;

// The pieces the report screens share: a screen that opens maximised, grids
// over rows, criteria boxes with their frames, lists that take no typing.
namespace ScreenParts {

// A report screen: a child window of the main window that opens maximised
// and closes by Esc (and by the main window's Ctrl+F4), as its Close does;
// one shown in a window of its own stays as it is and closes by Esc too.
class ReportScreen : public QWidget
{
    Q_OBJECT
public:
    ReportScreen(const char *name, const QString &caption, QWidget *parent);

signals:
    // The screen's window became the active one (at opening too).
    void activated();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_shown = false;
};

// A grid over rows; its model is a CardListModel.
QTableView *grid(const char *name, QWidget *parent);
CardListModel *modelOf(QTableView *view);
// Shows the rows; with numbered a first column "S.NO" of row numbers.
void show(QTableView *view, const ReportTable &rows, bool numbered = false);
// Column widths in twips (15 twips to a pixel), each widened to its caption
// and to the rows shown now; a width of 0 hides the column.
void setWidths(QTableView *view, const QList<int> &twips);

// A criterion: its check box and the frame of inputs it enables.
struct Criterion {
    QCheckBox *box = nullptr;
    QGroupBox *frame = nullptr;
};
Criterion criterion(const char *boxName, const QString &caption, const char *frameName, const QString &frameCaption,
                    QWidget *parent);

// The criteria panel's rows: each criterion's check box beside its frame,
// one row each; add() gives the frame's layout for its inputs.
struct CriteriaRows {
    QGridLayout *grid = nullptr;
    QWidget *panel = nullptr;
    int row = 0;
    QHBoxLayout *add(Criterion &c, const char *boxName, const char *caption, const char *frameName,
                     const char *frameCaption);
};

// The item criterion's inputs: the code box "Text1" (preset "00") and the
// name label "Label1" beside it, which shows the item of the typed code.
struct ItemInputs {
    QLineEdit *code = nullptr;
    QLabel *name = nullptr;
};
ItemInputs itemInputs(const Database &db, QWidget *frame, QHBoxLayout *layout);

// A supplier list (by name) or a company list (by number), filled and put
// in the frame's layout.
QComboBox *supplierList(const Database &db, const char *name, QWidget *frame, QHBoxLayout *layout);
QComboBox *companyList(const Database &db, const char *name, QWidget *frame, QHBoxLayout *layout);

// A drop-down list that takes no typed characters (arrows and the mouse
// still choose).
QComboBox *pickList(const char *name, QWidget *parent);
void fill(QComboBox *list, const QStringList &entries);

// A list's entries ("code      name") from a statement; empty when it
// cannot be read.
QStringList entries(const Database &db, const QString &sql, const QVariantList &binds = {});

QLabel *label(const char *name, const QString &caption, QWidget *parent);

} // namespace ScreenParts
} // namespace cnorda
