#pragma once

#include <QString>

namespace cnorda {

// How many invoice windows are open at once. The count is the number of
// windows open now (a closed window frees its place), kept in the shared
// value InvWinCount; at most kLimit windows are open together.
namespace InvoiceWindows {

inline constexpr int kLimit = 10;

int openCount();
void opened();
void closed();
bool canOpenAnother();
// "Sorry! You have 10 Customers open", titled "Sorry!".
QString refusal();
inline constexpr const char *kRefusalTitle = "Sorry!";
// The F1 legend: "New Customer (<open> of 10)".
QString legend();

} // namespace InvoiceWindows
} // namespace cnorda
