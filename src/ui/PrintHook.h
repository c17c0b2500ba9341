#pragma once

#include <functional>
#include <utility>

namespace cnorda {

namespace PrintHooks {
// Tells the user that the print is not set up and nothing was printed.
void tellNotSetUp(const char *text);
inline constexpr const char *kNotSetUpTitle = "Print";
} // namespace PrintHooks

// The one door from a screen to the print of what it shows. The subsystem
// that prints sets its routine at start; until it does, a print says so
// (Job::kNotSetUpText, titled "Print") and prints nothing. Each kind of job
// has a door of its own.
template <typename Job>
class PrintHook
{
public:
    using Routine = std::function<void(const Job &)>;

    static constexpr const char *kNotSetUpText = Job::kNotSetUpText;
    static constexpr const char *kNotSetUpTitle = PrintHooks::kNotSetUpTitle;

    static void setRoutine(Routine r) { routine() = std::move(r); }
    static bool isSetUp() { return bool(routine()); }

    // Hands the job to the routine; without one, tells the user once per call.
    static void print(const Job &job)
    {
        if (routine()) {
            routine()(job);
            return;
        }
        tellNotSetUp();
    }

    // Tells the user that nothing can be printed yet.
    static void tellNotSetUp() { PrintHooks::tellNotSetUp(kNotSetUpText); }

private:
    static Routine &routine()
    {
        static Routine r;
        return r;
    }
};

} // namespace cnorda
