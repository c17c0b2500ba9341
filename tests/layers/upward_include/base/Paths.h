#pragma once
// Wrong: the base reaches into its widget part, which lies above it.
#include "base/Clock.h"
#include "base/widgets/Box.h"
