#pragma once
// A window's decoder of the pictures it fetched: it hands each picture to a decoder
// process of the window kit's (PictureDecoding.h), and the window takes the result
// from its event loop through decoded() or animationDecoded(). The window's thread never
// waits for a decode, and the program never decodes a picture from outside itself.
//
// One picture at a time per decoder. A newer picture replaces the older one: a decoder
// process still at work on the older one is killed at once, and one still waiting for
// its turn is replaced without ever being decoded. drop() and the decoder's end kill
// its decoder process likewise. A decoder process that crashes, is ended by a limit,
// or sends anything but an answer within the picture's bounds gives a failure: a null
// image, as a picture that is refused or damaged gives.
#include "ui/DecodedPicture.h"
#include "ui/PictureDecoderWire.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <optional>

namespace ui {

class PictureDecoding;

class PictureDecoder : public QObject {
    Q_OBJECT
public:
    // A window that deletes itself later may outlive the decoding: its decoder then
    // decodes nothing more.
    explicit PictureDecoder(PictureDecoding& decoding, QObject* parent = nullptr);
    ~PictureDecoder() override;

    // Decodes a still picture as readBoundedPicture does (BoundedPicture.h); decoded()
    // gives the result, unless a newer picture or drop() comes first.
    void decode(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);
    // Decodes an animation within its bound as readBoundedAnimation does, its frames at
    // the shown size, and gives them through animationDecoded(); any other picture as
    // decode() does, through decoded().
    void decodeMoving(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);
    // Drops the picture on its way: neither a running nor a waiting one gives a result.
    void drop();
    // True from decode() until its result is given or dropped.
    bool busy() const;
    // True while a picture waits for its turn (PictureDecoding::mostAtOnce).
    bool waiting() const;
    // The decoder process at work on the picture; -1 while none is.
    qint64 processId() const;

signals:
    // The image of the latest picture, null when it was refused, is damaged, or its
    // decoder process failed.
    void decoded(const QImage& image);
    // The frames of the latest picture, an animation (decodeMoving).
    void animationDecoded(const ui::DecodedPicture& animation);

private:
    friend class PictureDecoding;
    void start(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting, DecodeKind kind);
    void finished(const std::optional<DecodedPicture>& picture);

    QPointer<PictureDecoding> decoding_;
};

} // namespace ui
