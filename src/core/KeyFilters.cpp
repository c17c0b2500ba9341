/*
 * Decides, one UTF-16 code at a time, which typed characters a box keeps. The "Only" filters list
 * what they accept and go through keepIf(), while the "No" filters refuse a few codes and let the
 * rest pass. The filters hold no state, so none can judge a character by those before it:
 * OnlyNumber() accepts both points of "1.2.3".
 */
#include "KeyFilters.h"

namespace cnorda {

namespace {

constexpr bool isDigit(char16_t key) { return key >= u'0' && key <= u'9'; }

constexpr bool isBackspaceOrEnter(char16_t key)
{
    return key == KeyBackspace || key == KeyEnter;
}

constexpr char16_t keepIf(bool accepted, char16_t key) { return accepted ? key : 0; }

} // namespace

char16_t OnlyDigits(char16_t key)
{
    return keepIf(isBackspaceOrEnter(key) || isDigit(key), key);
}

char16_t OnlyNumber(char16_t key)
{
    return keepIf(isBackspaceOrEnter(key) || isDigit(key) || key == u'.', key);
}

char16_t OnlySigned(char16_t key)
{
    return keepIf(isBackspaceOrEnter(key) || isDigit(key) || key == u'.' || key == u'-', key);
}

char16_t OnlyDateChars(char16_t key)
{
    // "-", ".", "/" and the digits are the codes 45 to 57.
    return keepIf(isBackspaceOrEnter(key) || (key >= u'-' && key <= u'9'), key);
}

char16_t OnlyQtyChars(char16_t key)
{
    return keepIf(isBackspaceOrEnter(key) || (key >= u'-' && key <= u'9') || key == u'k', key);
}

char16_t OnlyLetters(char16_t key)
{
    const bool letter = (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
    return keepIf(key == KeyBackspace || key == KeySpace || letter, key);
}

char16_t NoSqlChars(char16_t key)
{
    switch (key) {
    case u'\'':
    case u'*':
    case u'&':
    case u';':
    case u':':
    case u'"':
    case u'/':
    case u',':
        return 0;
    // Backspace and Enter pass here without being named.
    default:
        return key;
    }
}

char16_t NoDot(char16_t key)
{
    return keepIf(key != u'.', key);
}

char16_t NoSqlCharsNoBrackets(char16_t key)
{
    if (key == u'[' || key == u']')
        return 0;
    return NoSqlChars(key);
}

// Stops at the first refused character: with OnlyDigits, "12a" fails at "a". The filter must hold
// a function unless the text is empty, since calling an empty std::function throws.
bool FilterKeepsText(const KeyFilter &filter, QStringView text)
{
    for (QChar c : text) {
        if (filter(c.unicode()) == 0)
            return false;
    }
    return true;
}

} // namespace cnorda
