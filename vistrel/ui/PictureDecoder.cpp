/*
 * Forwards each of a window's decode requests to the shared PictureDecoding, which owns the
 * decoder processes, and turns the result it hands back through finished() into one of two
 * signals. Every call first checks the QPointer, so once the decoding is gone this decoder
 * requests, cancels and reports nothing.
 */
#include "ui/PictureDecoder.h"

#include "ui/DecoderProcess.h"
#include "ui/PictureDecoding.h"

namespace ui {

PictureDecoder::PictureDecoder(PictureDecoding& decoding, QObject* parent) : QObject(parent), decoding_(&decoding)
{
}

PictureDecoder::~PictureDecoder()
{
    // Cancels a running or waiting picture so no decoder process stays at work for a decoder that
    // is gone.
    drop();
}

void PictureDecoder::decode(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting)
{
    start(picture, shown, fitting, DecodeKind::Still);
}

void PictureDecoder::decodeMoving(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting)
{
    start(picture, shown, fitting, DecodeKind::Moving);
}

void PictureDecoder::start(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting, DecodeKind kind)
{
    if (decoding_)
        decoding_->request(*this, {picture, shown, fitting, kind});
}

void PictureDecoder::drop()
{
    if (decoding_)
        decoding_->cancel(*this);
}

bool PictureDecoder::busy() const
{
    return waiting() || (decoding_ && decoding_->runningOf(*this));
}

bool PictureDecoder::waiting() const
{
    return decoding_ && decoding_->waits(*this);
}

qint64 PictureDecoder::processId() const
{
    const PictureDecoding::Running* running = decoding_ ? decoding_->runningOf(*this) : nullptr;
    return running ? running->process->pid() : -1;
}

void PictureDecoder::finished(const std::optional<DecodedPicture>& picture)
{
    // An animation is given only with at least one frame; a still answer, a refused picture (no
    // frames) or a failure (nullopt) goes to decoded(), an animated answer of no frames as a null
    // image.
    if (picture && picture->animated && !picture->frames.isEmpty())
        emit animationDecoded(*picture);
    else
        emit decoded(picture && !picture->frames.isEmpty() ? picture->frames.first().image : QImage());
}

} // namespace ui
