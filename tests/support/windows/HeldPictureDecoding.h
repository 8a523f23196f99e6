#pragma once
// Holds a pool where pictures are decoded (ui/PictureDecoder.h; the windows' is the
// window kit's, testKit().pictureDecoding): while it is held, every decode handed to it waits, as a decode
// that takes long would, whatever the machine's speed. The pool runs one task at a time
// meanwhile; release() (or the end of the hold) lets the decodes run, and the hold's
// end waits for them and gives the pool back its threads.
#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

class HeldPictureDecoding {
public:
    explicit HeldPictureDecoding(QThreadPool& pool) : pool_(pool), threads_(pool_.maxThreadCount())
    {
        pool_.setMaxThreadCount(1);
        pool_.start([this] {
            started_.release();
            released_.acquire();
        });
        started_.acquire();
    }
    HeldPictureDecoding(const HeldPictureDecoding&) = delete;
    HeldPictureDecoding& operator=(const HeldPictureDecoding&) = delete;

    ~HeldPictureDecoding()
    {
        release();
        pool_.waitForDone();
        pool_.setMaxThreadCount(threads_);
    }

    void release()
    {
        if (held_)
            released_.release();
        held_ = false;
    }

    // Releases the decodes, waits until each has run, and hands their results (posted
    // to the windows' thread) to their decoders, also those of the decodes that waited
    // for their decoder's turn.
    void finishDecodes()
    {
        release();
        do {
            pool_.waitForDone();
            QCoreApplication::sendPostedEvents();
        } while (!pool_.waitForDone(0));
    }

private:
    QThreadPool& pool_;
    int threads_;
    bool held_ = true;
    QSemaphore started_;
    QSemaphore released_;
};
