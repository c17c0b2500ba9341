#pragma once

#include <functional>

#include <QString>

class QObject;

namespace cnorda {

class Database;

// Work that reads or writes the whole file (the day's database check, the
// day's copy), run beside the screens: on a connection of its own to the
// same file and on a thread of its own, while the calling thread's event
// loop goes on, so the windows repaint and show progress instead of
// standing still. The user's keys and clicks wait until the work has
// ended, as they would behind a modal box. Returns once the work has
// ended; an exception the work threw (a DbError) is thrown again here. A
// file that the work's connection cannot open (at a second try either)
// throws DbError with the reason.
namespace BackgroundWork {

//
// While the work runs, the screens' connection to the file waits for none
// of the work's locks (Database): a change it would make gives up at once,
// and a timer's work that writes is put off (runningOn, whenIdle).
void run(const Database &db, const std::function<void(const Database &)> &work);

// Marks work of the program's own on the whole of a database file beside
// the screens for its scope: run() marks its work (holding the user's
// input back), the start marks its reads of the whole file (which leave
// the user's input alone). Made and ended on any thread.
class Beside
{
public:
    Beside(const QString &file, bool holdsInput);
    ~Beside();
    Beside(const Beside &) = delete;
    Beside &operator=(const Beside &) = delete;

private:
    QString m_file;
    bool m_holdsInput;
};

// True while work is marked on this database file.
bool runningOn(const QString &file);
// True while run() works on it: the user's input waits meanwhile, so what
// the screens' thread would write then comes from a timer.
bool holdsInputOn(const QString &file);
// Runs f on the program's main thread once no work runs beside the
// screens: at once when none runs, otherwise from the event loop once the
// last run() has returned. Nothing runs when context is gone by then.
void whenIdle(QObject *context, std::function<void()> f);

// Something the work reports (its progress) called on the program's main
// thread (the screens'), in the order reported: from the work's thread it
// is posted there and shown as soon as the event loop comes round, at the
// latest before run() returns; on the main thread itself it runs at once.
void toCaller(const std::function<void()> &report);

} // namespace BackgroundWork
} // namespace cnorda
