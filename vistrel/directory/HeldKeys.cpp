/*
 * Tracks the keys held down and the release just read, and counts a press as a keystroke only when
 * neither Qt's repeat mark, nor a same-time release of that key, nor the held set marks it a
 * repeat.
 */
#include "directory/HeldKeys.h"

#include <QKeyEvent>

bool HeldKeys::startsKeystroke(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.type() == QEvent::KeyRelease) {
        // An unmarked release may be half of a repeat; the press that follows tells.
        if (!event.isAutoRepeat())
            held_.remove(key);
        lastRelease_ = Release{key, event.timestamp()};
        return false;
    }
    if (event.type() != QEvent::KeyPress)
        return false;
    // A release at 5000 ms and then a press at 5000 ms of the same key make a repeat.
    const bool pairedWithRelease =
        lastRelease_ && lastRelease_->key == key && lastRelease_->time != 0 && lastRelease_->time == event.timestamp();
    lastRelease_.reset();
    const bool wasHeld = held_.contains(key);
    held_.insert(key);
    return !event.isAutoRepeat() && !pairedWithRelease && !wasHeld;
}

void HeldKeys::forget()
{
    held_.clear();
    lastRelease_.reset();
}
