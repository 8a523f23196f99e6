#include "chat/PicturePanel.h"

#include "platform/Codec.h"
#include "platform/HttpTransfer.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureDecoder.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QUrl>

namespace chat {

bool isFetchablePicture(const QByteArray& address)
{
    const QUrl url(platform::fromCp1252(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

PicturePanel::PicturePanel(QThreadPool& pictureDecoding, QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    decoder_ = new ui::PictureDecoder(pictureDecoding, this);
    connect(decoder_, &ui::PictureDecoder::decoded, this, [this](const QImage& image) {
        if (!image.isNull())
            setPixmap(QPixmap::fromImage(image));
        emit loadFinished(showsPicture());
    });
}

PicturePanel::~PicturePanel() = default;

void PicturePanel::load(const QByteArray& address)
{
    tag_ = address;
    if (transfer_) {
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
                transfer_ = nullptr;
                transfer->deleteLater();
                if (!result.ok() || !show(result.value()))
                    emit loadFinished(showsPicture());
            });
    transfer->start(QString::fromLatin1(QUrl(platform::fromCp1252(address)).toEncoded()));
}

bool PicturePanel::showsPicture() const
{
    return movie_ != nullptr || !pixmap().isNull();
}

bool PicturePanel::show(const QByteArray& picture)
{
    if (ui::isAnimationWithinBound(picture)) {
        pictureData_ = std::make_unique<QBuffer>();
        pictureData_->setData(picture);
        movie_ = std::make_unique<QMovie>(pictureData_.get());
        if (movie_->isValid() && movie_->frameCount() > 1) {
            setMovie(movie_.get());
            movie_->start();
            return false;
        }
        movie_.reset();
        pictureData_.reset();
    }
    // A still picture, or an animation too large to play shown still, decoded off the
    // window's thread: one larger than the panel is fitted into it, and only that is kept.
    decoder_->decode(picture, contentsRect().size(), Qt::KeepAspectRatio);
    return true;
}

void PicturePanel::clearPicture()
{
    setMovie(nullptr);
    clear();
    movie_.reset();
    pictureData_.reset();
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
