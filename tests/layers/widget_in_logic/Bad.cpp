#include "Worse.h"
#include <QString>
#include <QLabel>
