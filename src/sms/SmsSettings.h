#pragma once

#include <QString>

namespace cnorda {

class Database;

// The logic of the gateway settings screen: the kind options, "Save",
// "Check" and the test send. Rows 14-21 (column Vallu4) of the settings table
// hold the kind and the two gateways' values; the passwords and the token
// are stored sealed (SecretBox).
class SmsSettings
{
public:
    // The seven boxes of the screen, rows 15 to 21.
    struct Boxes {
        QString userName, password, ipAddress;                  // phone gateway, rows 15-17
        QString brandName, providerPassword, apiText, apiUrl;   // provider, rows 18-21
    };

    // The box that gets the focus after a refusal.
    enum class Field { None, UserName, Password, IpAddress, BrandName, ProviderPassword, ApiText, Message, Number };

    // Which controls a kind enables (the API URL box is always enabled).
    struct Enabled {
        bool phoneBoxes = false;
        bool providerBoxes = false;
        bool testButtons = false;
    };

    explicit SmsSettings(const Database &db);

    // Row 14 as a kind: 1, 2, anything else 0.
    int storedKind() const;
    // Rows 15-21 with the secrets opened ("" for one that cannot be opened).
    Boxes storedBoxes() const;

    // The screen's load: the stored kind selected (selectKind) with the stored
    // boxes; kind 0 also sets smsS4 to "0". Gives the kind.
    int open(const Boxes &boxes);

    // A kind option clicked: row 14 written at once, the shared values taken
    // from the boxes of that kind (trimmed). Throws DbError.
    void selectKind(int kind, const Boxes &boxes);
    static Enabled enabledFor(int kind);

    // "Save": refuses an empty box of the selected kind with its message
    // (focus into *focus), else stores row 14 and that kind's rows with the
    // secrets sealed, updates the shared values and says "API information
    // Saved". True when saved.
    bool save(int kind, const Boxes &boxes, Field *focus = nullptr);

    // "Check": the gateway of the current kind can be reached.
    static bool check(bool showErrors);

    // "Send SMS for Testing": sends only to the typed number. True when sent.
    static bool sendTest(const QString &message, const QString &number, Field *focus = nullptr);

private:
    const Database &m_db;
};

} // namespace cnorda
