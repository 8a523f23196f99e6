/*
 * Opens snapshot windows in a ring of kLimit slots, each new one taking the next slot, and lazily
 * makes a default window that shares the same files.
 */
#include "directory/SnapshotWindows.h"

#include "directory/SnapshotWindow.h"
#include "platform/Codec.h"

using platform::fromCp1252;

SnapshotWindows::SnapshotWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit)
    : defaultWindow(keeper, [this, &kit] { return new SnapshotWindow(kit, sharedFiles_); }), kit_(kit)
{
}

SnapshotWindows::~SnapshotWindows()
{
    // QPointer is null for windows the user closed, and deleting null does nothing.
    for (const QPointer<SnapshotWindow>& window : windows_)
        delete window.data();
}

void SnapshotWindows::open(const QByteArray& caption, const QByteArray& address)
{
    if (address.contains(".gif"))
        defaultWindow().loadAnimatedPicture(fromCp1252(address));

    // Advances round-robin: 0 gives 1, and 10 gives 10 % 10 + 1 = 1, so slots run 1 to kLimit.
    lastSlot_ = lastSlot_ % kLimit + 1;
    QPointer<SnapshotWindow>& slot = windows_.at(lastSlot_ - 1);
    if (slot) {
        slot->close();
        slot->deleteLater();
    }
    // A window the user closes is gone and leaves its slot empty.
    auto* window = new SnapshotWindow(kit_, sharedFiles_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
    window->show();
    window->setWindowTitle(fromCp1252(caption));
    window->setAddress(fromCp1252(address));
    window->refresh();
}

SnapshotWindow* SnapshotWindows::window(int slot) const
{
    // Slots count from 1; std::array::at throws for a slot outside 1 to kLimit.
    return windows_.at(slot - 1).data();
}
