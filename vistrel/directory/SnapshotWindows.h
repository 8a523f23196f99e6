#pragma once
// The snapshot windows: the default one (View > Vistrel), made on first use and kept
// for the whole run, and the ones that clicks on still-picture webcams open: up to ten
// at a time, in slots 1 to 10 taken round-robin; the eleventh replaces the first. They
// all share the last picture's folder and the auto-save numbers. The windows of the
// slots go with their owner.
#include "directory/SnapshotFiles.h"
#include "directory/SnapshotWindow.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

#include <QByteArray>
#include <QPointer>

#include <array>

class SnapshotWindows {
public:
    static constexpr int kLimit = 10;

    SnapshotWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit);
    ~SnapshotWindows();
    SnapshotWindows(const SnapshotWindows&) = delete;
    SnapshotWindows& operator=(const SnapshotWindows&) = delete;

    ui::WindowSlot<SnapshotWindow> defaultWindow;

    // Opens a new snapshot window for the picture address with the caption, in the next
    // slot, and fetches the picture. A ".gif" address is also shown as an animated
    // picture in the default snapshot window (made for it when it was not).
    void open(const QByteArray& caption, const QByteArray& address);

    // The window in slot 1 to kLimit; null when the slot is empty or its window is gone.
    SnapshotWindow* window(int slot) const;
    // The slot used last, 0 before the first window.
    int lastSlot() const { return lastSlot_; }

    // What every snapshot window shares, the default one included.
    SharedSnapshotFiles& sharedFiles() { return sharedFiles_; }

private:
    ui::WindowKit& kit_;
    SharedSnapshotFiles sharedFiles_;
    std::array<QPointer<SnapshotWindow>, kLimit> windows_;
    int lastSlot_ = 0;
};
