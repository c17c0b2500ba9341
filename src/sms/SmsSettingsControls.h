#pragma once

// The object names of the controls of the SMS gateway settings
// (SmsSettingsScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::SmsSettingsControls {

inline constexpr char block[] = "Option1";           // "Block SMS"
inline constexpr char phone[] = "Option2";           // "SMART Phone"
inline constexpr char provider[] = "Option3";        // "Network Provider API"
inline constexpr char userName[] = "Text3";          // the phone gateway's user name
inline constexpr char ipAddress[] = "Text11";        // the phone gateway's address
inline constexpr char password[] = "Text10";         // the password
inline constexpr char brandName[] = "Text12";        // the brand name
inline constexpr char providerPassword[] = "Text13"; // the provider's password
inline constexpr char apiText[] = "Text14";          // the API token
inline constexpr char apiUrl[] = "Text15";           // the API address
inline constexpr char status[] = "Label1";           // the server status
inline constexpr char sendTest[] = "Command7";       // "Send SMS for Testing"

} // namespace cnorda::SmsSettingsControls
