#pragma once

#include <functional>

namespace cnorda {

class Database;

// Work that reads or writes the whole file (the day's database check, the
// day's copy), run beside the screens: on a connection of its own to the
// same file and on a thread of its own, while the calling thread's event
// loop goes on, so the windows repaint and show progress instead of
// standing still. The user's keys and clicks wait until the work has
// ended, as they would behind a modal box. Returns once the work has
// ended; an exception the work threw (a DbError) is thrown again here. A
// file that cannot be opened a second time throws DbError with the reason.
namespace BackgroundWork {

void run(const Database &db, const std::function<void(const Database &)> &work);

// Something the work reports (its progress) called on the program's main
// thread (the screens'), in the order reported: from the work's thread it
// is posted there and shown as soon as the event loop comes round, at the
// latest before run() returns; on the main thread itself it runs at once.
void toCaller(const std::function<void()> &report);

} // namespace BackgroundWork
} // namespace cnorda
