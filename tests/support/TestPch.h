#pragma once

// The precompiled header of every test program: the Qt headers most tests
// use (a test still includes what it needs), then the registration of each
// test file's main.
#include <QtTest>
#include <QtSql>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include "support/TestMain.h"
