/*
 * Steps through the frames with one single-shot timer. Each frame shown restarts the timer with
 * that frame's played delay, and the timeout shows the next frame, wrapping to the first while
 * plays remain.
 */
#include "ui/AnimationPlayer.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace ui {

AnimationPlayer::AnimationPlayer(QLabel& label) : QObject(&label), label_(label)
{
    frameTimer_ = new QTimer(this);
    frameTimer_->setObjectName(QStringLiteral("frameTimer"));
    frameTimer_->setSingleShot(true);
    connect(frameTimer_, &QTimer::timeout, this, &AnimationPlayer::showNext);
}

void AnimationPlayer::play(const DecodedPicture& animation)
{
    // Stopping first resets current_ to -1, so showNext starts at frame 0.
    stop();
    frames_ = animation.frames;
    playsLeft_ = animation.loopCount;
    showNext();
}

void AnimationPlayer::stop()
{
    frameTimer_->stop();
    frames_.clear();
    current_ = -1;
}

bool AnimationPlayer::playing() const
{
    return frameTimer_->isActive();
}

int AnimationPlayer::playedDelayMs(int delayMs)
{
    return delayMs < kShortestDelayMs ? kShortDelayPlayedMs : delayMs;
}

void AnimationPlayer::showNext()
{
    if (frames_.isEmpty())
        return;
    int next = current_ + 1;
    if (next == frames_.size()) {
        // Past the last frame: with no plays left, the last frame stays shown; a count of -1 (for
        // ever) is never decremented.
        if (playsLeft_ == 0)
            return;
        if (playsLeft_ > 0)
            --playsLeft_;
        next = 0;
    }
    current_ = next;
    const PictureFrame& frame = frames_.at(current_);
    label_.setPixmap(QPixmap::fromImage(frame.image));
    // Example: three frames with a loop count of 0. After frame 2 no timer starts, so playing()
    // turns false with the last frame shown; a single frame never starts the timer.
    const bool last = current_ + 1 == frames_.size() && playsLeft_ == 0;
    if (!last && frames_.size() > 1)
        frameTimer_->start(playedDelayMs(frame.delayMs));
    emit frameShown(current_);
}

} // namespace ui
