#pragma once
#include <QtCore/QObject>
#include <QtWidgets/QPushButton>
