#pragma once

#include "core/BusinessInfo.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cnorda {

class Database;

// The business point information screen (STR): the business header, the two
// warranty texts, the monogram and signature pictures, the user code and the
// costing mode. The rows are kept by BusinessInfo; this screen shows them and
// hands the typing over.
class BusinessPointInfo : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessPointInfo(const Database &db, QWidget *parent = nullptr);

    // "Sa&ve": false when nothing could be stored (said already).
    bool save();
    // "Update" and "Clear" of warranty block 1 or 2.
    void updateWarranty(int block);
    void clearWarranty(int block);
    // "Browse" of the monogram or the signature.
    void browse(BusinessInfo::Picture picture);
    // Shows the picture file of Mono/ in its box (empty when it is missing
    // or cannot be read).
    void showPicture(BusinessInfo::Picture picture);

    BusinessTexts texts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGeneralInformation();
    QWidget *buildImages();
    QWidget *buildGeneral();
    QWidget *buildWarranty(int block);
    void load();
    void setTexts(const BusinessTexts &t);
    void storeUserCode();
    void storeCosting(bool average);
    // Enter, Up and Down among the four header boxes.
    bool headerKey(QLineEdit *box, int key);
    QPushButton *closeButton(QWidget *parent, const char *name, const QString &caption);

    const Database &m_db;
    bool m_captionSet = false;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_owner = nullptr, *m_name = nullptr, *m_address = nullptr, *m_phone = nullptr;
    // Lines 1 to 3 and the note line of each block, then its box of several
    // lines.
    QLineEdit *m_lines[2][4] = {};
    QPlainTextEdit *m_multi[2] = {};
    QLabel *m_update[2] = {}, *m_clear[2] = {};
    QPushButton *m_save = nullptr;
    QLabel *m_monogram = nullptr, *m_signature = nullptr;
    QLineEdit *m_userCode = nullptr;
    QRadioButton *m_average = nullptr, *m_manual = nullptr;
};

} // namespace cnorda
