#pragma once
// What every window of the program shares: the program's commands by name with their
// menu actions, the frame toolbar's state, the way to the toolbar's pictures from the
// windows below the frame, the colours of the window backgrounds, and the log of the
// help pages that did not open and the decoder processes of the windows' pictures.
// The owner of the program's windows makes one and hands it to each window; it
// outlives them. The frame and the link windows hear its two signals, joined with
// themselves as the context, so the joins end with them. Everything runs on the
// user-interface thread; the pictures are decoded in processes of their own.
#include "ui/CommandRegistry.h"
#include "ui/Gradient.h"
#include "ui/PictureDecoding.h"
#include "ui/ToolbarButtons.h"
#include "ui/ToolbarState.h"

#include <QByteArray>
#include <QObject>

namespace ui {

class WindowKit : public QObject {
    Q_OBJECT
public:
    WindowKit() = default;

    CommandRegistry commands;
    ToolbarState toolbar;
    GradientSettings gradient;
    // Where the windows' picture decoders (PictureDecoder.h) decode; its end kills the
    // decoder processes still at work, without waiting for them.
    PictureDecoding pictureDecoding;

    // Changes the picture of the toolbar's position 1 to 16 (the support side's
    // highlight commands); false when no toolbar hears it.
    bool changeToolbarPicture(int position, ToolbarPicture picture);

    // A window that a toolbar command opened gives its button back when it closes: the
    // button's normal picture again, and the command's entry of the toolbar state
    // cleared. Without a frame there is no picture to change; the entry is still cleared.
    void giveBackToolbarButton(ToolbarButton button);

signals:
    // A line about a help page that did not open (RightClickHelp.h) or a setting that
    // could not be stored: the status window's log takes it while the link windows
    // live; unheard, it goes nowhere.
    void helpLogLine(const QByteArray& line);
    // A toolbar button's picture is to change, and the toolbar redrawn: the frame's
    // toolbar, while the frame lives.
    void toolbarPictureChangeAsked(int position, ui::ToolbarPicture picture);
};

} // namespace ui
