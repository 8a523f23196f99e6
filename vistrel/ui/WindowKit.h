#pragma once
// What every window of the program shares: the program's commands by name with their
// menu actions, the frame toolbar's state, the way to the toolbar's pictures from the
// windows below the frame, the colours of the window backgrounds, and the log of the
// help pages that did not open, and the pool where the windows decode their pictures.
// The owner of the program's windows makes one and hands it to each window; it
// outlives them. Everything runs on the user-interface thread but the decodes.
#include "ui/CommandRegistry.h"
#include "ui/Gradient.h"
#include "ui/ToolbarState.h"

#include <QByteArray>
#include <QThreadPool>

#include <functional>

namespace ui {

class WindowKit {
public:
    CommandRegistry commands;
    ToolbarState toolbar;
    GradientSettings gradient;
    // Where the lines about help pages that did not open go (RightClickHelp.h): the
    // status window's log, which its owner puts in; an empty function: nowhere.
    std::function<void(const QByteArray& line)> helpLog;
    // Where the windows' picture decoders (PictureDecoder.h) run; it waits for the
    // decodes still running when it goes.
    QThreadPool pictureDecoding;

    // The frame, while it exists, puts in the function that sets a toolbar button's
    // picture (1 normal, 2 highlighted, 3 active) and redraws the toolbar; an empty
    // function: there is no toolbar.
    void setToolbarPictureChanger(std::function<void(int button, int picture)> change);

    // Changes a toolbar button's picture (the support side's highlight commands); false
    // when there is no toolbar to change.
    bool changeToolbarPicture(int button, int picture);

    // A window that a toolbar command opened gives its button back when it closes: the
    // button's normal picture again, and the command's entry of the toolbar state
    // cleared. Without a frame there is no picture to change; the entry is still cleared.
    void giveBackToolbarButton(int button, ToolbarEntry entry);

private:
    std::function<void(int button, int picture)> changeToolbarPicture_;
};

} // namespace ui
