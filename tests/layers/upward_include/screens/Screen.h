/*
 * Declares showDue() and brings in the widget part and the rules.
 */
#pragma once
#include "base/widgets/Box.h"
#include "rules/Rule.h"
void showDue();
