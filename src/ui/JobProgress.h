#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QProgressDialog;

namespace cnorda {

// A long job shown as the program's long jobs show it: the busy pointer,
// and a bar in a small window over the active one, which keeps repainting
// while the job runs on the window's thread (keys and clicks wait).
// The logic is handed callback() and reports how far it has come.
class JobProgress
{
public:
    JobProgress(const QString &text, const QString &title);
    ~JobProgress();
    JobProgress(const JobProgress &) = delete;
    JobProgress &operator=(const JobProgress &) = delete;

    // done of total; total 0 shows a bar without an end.
    std::function<void(qint64 done, qint64 total)> callback();

    // Every long job's bar looks and behaves alike: named "PGB", over its
    // window, shown at once, left up until the job says it is done.
    static void prepare(QProgressDialog &bar, const QString &title);
    // The bar moved to value of maximum (maximum 0: a bar without an end).
    // Not through the dialog's own setValue(): on a modal dialog that runs
    // the event loop with every waiting key and click, so the user's input
    // would be acted on in the middle of the job (and the window under the
    // bar throws its clicks away); a job's input is to wait for its end.
    static void move(QProgressDialog &bar, int value, int maximum);

private:
    // Bar and pointer gone (the job's end, before any message).
    void finish();

    std::unique_ptr<QProgressDialog> m_bar;
    bool m_cursor = false;
};

} // namespace cnorda
