#pragma once

#include <QStringView>
#include <functional>

namespace cnorda {

// Character codes the key filters know by name.
inline constexpr char16_t KeyBackspace = 8;
inline constexpr char16_t KeyEnter = 13;
inline constexpr char16_t KeySpace = 32;

// A key filter takes the code of one typed character and gives back the code
// to keep: the same code when the character is accepted, 0 when it is
// refused. A box puts the result back as the typed character, so a refused
// key has no effect (KeyFilterInstaller does that for a widget).
using KeyFilter = std::function<char16_t(char16_t)>;

// Backspace, Enter and "0" to "9".
char16_t OnlyDigits(char16_t key);
// Backspace, Enter, "0" to "9" and ".".
char16_t OnlyNumber(char16_t key);
// Backspace, Enter, "0" to "9", "." and "-".
char16_t OnlySigned(char16_t key);
// Backspace, Enter, "0" to "9", "-", "." and "/".
char16_t OnlyDateChars(char16_t key);
// Backspace, Enter, "0" to "9", "-", ".", "/" and a lower-case "k".
char16_t OnlyQtyChars(char16_t key);
// Backspace, space and the letters "A" to "Z", "a" to "z"; Enter is refused,
// so such a box moves on only by Tab or by its own Enter handling.
char16_t OnlyLetters(char16_t key);
// Everything but ' * & ; : " / and the comma: boxes that take codes and
// names use it, so those characters never reach a stored code.
char16_t NoSqlChars(char16_t key);
// Everything but ".".
char16_t NoDot(char16_t key);
// NoSqlChars that also refuses "[" and "]": the invoice's item code box.
char16_t NoSqlCharsNoBrackets(char16_t key);

// True when the filter keeps every character of text (an empty text too).
bool FilterKeepsText(const KeyFilter &filter, QStringView text);

} // namespace cnorda
