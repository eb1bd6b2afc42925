#pragma once

// The wait cursor over the whole program while a command that may take long
// on a big table runs (Sort, Find, Undo). The cursor goes back when the
// guard ends, also when the command throws, so an error report never shows
// under a wait cursor.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();

    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The normal arrow while a question or message is up during a busy command:
// the user is asked to act, not to wait. Does nothing when no wait cursor is
// shown.
class NormalCursorWhileAsking
{
public:
    NormalCursorWhileAsking();
    ~NormalCursorWhileAsking();

    NormalCursorWhileAsking(const NormalCursorWhileAsking&) = delete;
    NormalCursorWhileAsking& operator=(const NormalCursorWhileAsking&) = delete;

private:
    bool m_set = false;
};
