#pragma once

// The precompiled header of every test program: the Qt headers the tests
// use, then the registration of each test file's main.
#include <QtTest>
#include <QtSql>
#include <QtWidgets>

#include "support/TestMain.h"
