#pragma once
// The widget part may include the base it declares.
#include "base/Clock.h"
void showBox();
