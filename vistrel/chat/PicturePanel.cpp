/*
 * Drives a label through fetch, decode and show. load cancels any transfer in flight, clears the
 * shown picture and drops the decoder's pending work, then starts an HttpTransfer. When that
 * transfer finishes, its bytes go to the decoder, which answers with either a still image or an
 * animation. Each path ends by emitting loadFinished with whether a pixmap is now set: a rejected
 * address, a failed transfer and a null image all end there too.
 */
#include "chat/PicturePanel.h"

#include "platform/Codec.h"
#include "platform/HttpTransfer.h"
#include "ui/AnimationPlayer.h"
#include "ui/PictureDecoder.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

namespace chat {

bool isFetchablePicture(const QByteArray& address)
{
    const QUrl url(platform::fromCp1252(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

PicturePanel::PicturePanel(ui::PictureDecoding& pictureDecoding, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    decoder_ = new ui::PictureDecoder(pictureDecoding, this);
    connect(decoder_, &ui::PictureDecoder::decoded, this, [this](const QImage& image) {
        if (!image.isNull())
            setPixmap(QPixmap::fromImage(image));
        emit loadFinished(showsPicture());
    });
    player_ = new ui::AnimationPlayer(*this);
    connect(decoder_, &ui::PictureDecoder::animationDecoded, this, [this](const ui::DecodedPicture& animation) {
        player_->play(animation);
        emit loadFinished(showsPicture());
    });
}

void PicturePanel::load(const QByteArray& address)
{
    tag_ = address;
    if (transfer_) {
        // Disconnecting before deleteLater keeps a late finished signal of the old transfer from
        // clearing transfer_ or decoding a picture for an address that is no longer the tag.
        transfer_->disconnect(this);
        transfer_->deleteLater();
        transfer_ = nullptr;
    }
    clearPicture();
    decoder_->drop();
    if (!isFetchablePicture(address)) {
        emit loadFinished(false);
        return;
    }
    transfer_ = new platform::HttpTransfer(this);
    transfer_->setTimeLimitMs(kFetchLimitMs);
    transfer_->setSizeCap(kSizeCap);
    platform::HttpTransfer* transfer = transfer_;
    connect(transfer, &platform::HttpTransfer::finished, this,
            [this, transfer](const platform::HttpTransfer::Result& result) {
                // The lambda deletes the transfer it captured, so it frees exactly the object that
                // finished.
                transfer_ = nullptr;
                transfer->deleteLater();
                if (!result.ok()) {
                    emit loadFinished(showsPicture());
                    return;
                }
                // One larger than the panel is fitted into it, and only that is kept.
                decoder_->decodeMoving(result.value(), contentsRect().size(), Qt::KeepAspectRatio);
            });
    transfer->start(QString::fromLatin1(QUrl(platform::fromCp1252(address)).toEncoded()));
}

bool PicturePanel::showsPicture() const
{
    return !pixmap().isNull();
}

void PicturePanel::clearPicture()
{
    player_->stop();
    clear();
}

void PicturePanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    else if (event->button() == Qt::RightButton)
        emit rightPressed();
    else
        QLabel::mousePressEvent(event);
}

} // namespace chat
