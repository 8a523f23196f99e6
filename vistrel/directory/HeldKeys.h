#pragma once
// Tells the keystrokes that reach a control from the presses a key repeats while it is
// held down. The window system repeats a held key as a release and a press with one
// time, and Qt marks the pair as a repeat only when the press has already arrived as
// the release is read; on a busy event loop it has not, and the repeat looks like a
// new keystroke. Where the window system repeats the press alone, the key is still
// held as the control saw it: pressed and not released.
#include <QSet>

#include <optional>

class QKeyEvent;

class HeldKeys {
public:
    // Takes each key press and release that reaches the control. True for a press that
    // starts a keystroke; false for a repeat and for every release.
    bool startsKeystroke(const QKeyEvent& event);

    // The control lost the keyboard: the releases of the keys held now go elsewhere.
    void forget();

private:
    struct Release {
        int key;
        quint64 time; // the window system's, in ms; 0 when the event has none
    };

    QSet<int> held_;
    std::optional<Release> lastRelease_; // the last event, when it was a release
};
