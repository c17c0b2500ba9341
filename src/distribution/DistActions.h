#pragma once

#include "DistChoice.h"

#include <functional>

class QWidget;

namespace cnorda {

class Database;

// What a button of the launcher runs with.
struct DistRequest {
    const Database &db;
    DistChoice choice;
    QWidget *screen = nullptr;       // the launcher (parent of what it shows)
    std::function<void()> close;     // closes the launcher
};

// The report commands of the launcher's buttons, by the button's name
// (Command20, ...). Each report registers its own; a button whose report
// is not there says so and does nothing else.
namespace DistActions {

using Action = std::function<void(const DistRequest &)>;

void add(const QString &button, Action action);
bool has(const QString &button);
// Runs the button's command; a period of the shown panels that runs
// backwards is refused first ("The starting date is after the ending date").
void run(const QString &button, const DistRequest &request);

// The message of a button without a report.
inline const char *const kNotAvailable = "This report is not available in this version.";
inline const char *const kNotAvailableTitle = "Not Available";

} // namespace DistActions
} // namespace cnorda
