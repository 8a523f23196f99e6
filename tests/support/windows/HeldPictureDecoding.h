#pragma once
// Holds the decoding of pictures (ui/PictureDecoding.h; the windows' is the window
// kit's, testKit().pictureDecoding): while it is held, every picture handed to it waits
// for its turn, as it would behind decoders that take long, whatever the machine's
// speed. release() (or the hold's end) lets them be decoded; finishDecodes() also waits
// until each has given its result to its decoder.
#include "RealTimeWait.h"
#include "ui/PictureDecoding.h"

class HeldPictureDecoding {
public:
    explicit HeldPictureDecoding(ui::PictureDecoding& decoding)
        : decoding_(decoding), mostAtOnce_(decoding.mostAtOnce())
    {
        decoding_.setMostAtOnce(0);
    }
    HeldPictureDecoding(const HeldPictureDecoding&) = delete;
    HeldPictureDecoding& operator=(const HeldPictureDecoding&) = delete;

    ~HeldPictureDecoding() { release(); }

    void release() { decoding_.setMostAtOnce(mostAtOnce_); }

    // True once every picture handed over has given its result.
    [[nodiscard]] bool finishDecodes()
    {
        release();
        return waitRealTime([this] { return decoding_.decoding() == 0 && decoding_.waitingPictures() == 0; }, 30000);
    }

private:
    ui::PictureDecoding& decoding_;
    int mostAtOnce_;
};
