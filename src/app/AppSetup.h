#pragma once

namespace cnorda {

class Database;
class MainWindow;

// What the program puts together at start: every subsystem's screens and
// commands in the screen registry, and the print routines behind the
// screens' print doors. main() and the smoke test of the program as built
// call the same functions, so the test sees exactly what users run.
namespace AppSetup {

// Registers every screen and command and installs the print routines.
void registerAll();

// Ties a new main window to what needs one: the remote print poll that
// starts once the user is in and the report windows' area.
void attach(MainWindow &window, const Database &db);

} // namespace AppSetup
} // namespace cnorda
