// Wrong: a rule includes a screen of the library above it.
#include "rules/Rule.h"
#include "screens/Screen.h"

int dueDays(int from) { return today() - from; }
