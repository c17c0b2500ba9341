#pragma once

namespace cnorda {

// The hourglass for the length of a long run (a closing, an import), set
// after the questions so no question shows it.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    // Back to the normal pointer before the end (before a message).
    void restore();

private:
    bool m_on = false;
};

} // namespace cnorda
