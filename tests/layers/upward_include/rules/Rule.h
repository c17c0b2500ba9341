/*
 * Declares a day count and hands its includers the base clock.
 */
#pragma once
#include "base/Clock.h"
int dueDays(int from);
