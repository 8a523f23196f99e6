#include "ui/PictureDecoder.h"

#include "ui/BoundedPicture.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

#include <utility>

namespace ui {

// The way back from a worker to its decoder: cleared under the lock when the decoder
// goes, so that a worker that ends later posts nothing to it.
struct PictureDecoder::Channel {
    QMutex lock;
    PictureDecoder* decoder = nullptr;
};

PictureDecoder::PictureDecoder(QThreadPool& pool, QObject* parent)
    : QObject(parent), pool_(pool), channel_(std::make_shared<Channel>())
{
    channel_->decoder = this;
}

PictureDecoder::~PictureDecoder()
{
    // A result already posted goes with the object's posted events.
    const QMutexLocker locked(&channel_->lock);
    channel_->decoder = nullptr;
}

void PictureDecoder::decode(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting)
{
    Request request{picture, shown, fitting};
    if (running_) {
        runningWanted_ = false;
        pending_ = std::move(request);
        return;
    }
    start(std::move(request));
}

void PictureDecoder::drop()
{
    runningWanted_ = false;
    pending_.reset();
}

void PictureDecoder::start(Request request)
{
    running_ = true;
    runningWanted_ = true;
    pool_.start([channel = channel_, request = std::move(request)] {
        const QImage image = readBoundedPicture(request.picture, request.shown, request.fitting);
        const QMutexLocker locked(&channel->lock);
        if (PictureDecoder* decoder = channel->decoder)
            QMetaObject::invokeMethod(
                decoder, [decoder, image] { decoder->finished(image); }, Qt::QueuedConnection);
    });
}

void PictureDecoder::finished(const QImage& image)
{
    running_ = false;
    const bool wanted = std::exchange(runningWanted_, false);
    if (pending_) {
        Request next = std::move(*pending_);
        pending_.reset();
        start(std::move(next));
    }
    if (wanted)
        emit decoded(image);
}

} // namespace ui
