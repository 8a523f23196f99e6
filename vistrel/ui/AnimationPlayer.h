#pragma once
// Plays an animation whose frames a decoder made (PictureDecoder.h) on a label: each
// frame stands for its delay, and the animation plays again as often as its loop count
// says (for ever at -1), as a movie of the picture would, and stops on its last frame.
// A delay under kShortestDelayMs plays as kShortDelayPlayedMs, as browsers play such
// frames: an animation meant to flicker is not made to. The frames are the decoder's,
// kept at the size they are shown at; playing them decodes nothing.
#include "ui/DecodedPicture.h"

#include <QObject>

class QLabel;
class QTimer;

namespace ui {

class AnimationPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kShortestDelayMs = 20;
    static constexpr int kShortDelayPlayedMs = 100;

    // Plays on the label, and goes with it.
    explicit AnimationPlayer(QLabel& label);

    // Shows the first frame and plays the rest.
    void play(const DecodedPicture& animation);
    // Stops and lets the frames go; the label keeps the frame it shows.
    void stop();

    bool playing() const;
    int frameCount() const { return int(frames_.size()); }
    // The frame shown, -1 before the first.
    int currentFrame() const { return current_; }
    // How long a frame of that delay stands.
    static int playedDelayMs(int delayMs);

signals:
    void frameShown(int frame);

private:
    void showNext();

    QLabel& label_;
    QTimer* frameTimer_ = nullptr;
    QList<PictureFrame> frames_;
    int current_ = -1;
    int playsLeft_ = 0; // after the one under way; -1 for ever
};

} // namespace ui
