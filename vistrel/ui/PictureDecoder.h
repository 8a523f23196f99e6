#pragma once
// Decodes pictures off the window's thread. A window hands the bytes it downloaded to
// its decoder; a worker of the application's thread pool makes the image
// (readBoundedPicture, BoundedPicture.h), and the window takes the result from its
// event loop through `decoded`. The window's thread never waits for a decode.
//
// One decode runs at a time per decoder. A newer picture replaces the older one: the
// result of a decode still running is dropped, and a picture still waiting for its
// turn is replaced without ever being decoded. A decode that has started cannot be
// stopped; the decoder drops its result instead, also when the decoder goes with its
// window while the worker still runs.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>
#include <optional>

class QThreadPool;

namespace ui {

class PictureDecoder : public QObject {
    Q_OBJECT
public:
    // The pool outlives the decoder; it waits for its running decodes when it goes.
    explicit PictureDecoder(QThreadPool& pool, QObject* parent = nullptr);
    ~PictureDecoder() override;

    // Decodes the picture as readBoundedPicture does; `decoded` gives the result,
    // unless a newer picture or drop() comes first.
    void decode(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);
    // Drops the picture on its way: neither a running nor a waiting one gives a result.
    void drop();
    // True from decode() until its result is given or dropped.
    bool busy() const { return pending_.has_value() || (running_ && runningWanted_); }
    // True while a picture waits for the running decode to end.
    bool waiting() const { return pending_.has_value(); }

signals:
    // The image of the latest picture, null when it was refused or is damaged.
    void decoded(const QImage& image);

private:
    struct Request {
        QByteArray picture;
        QSize shown;
        Qt::AspectRatioMode fitting = Qt::IgnoreAspectRatio;
    };
    struct Channel;

    void start(Request request);
    void finished(const QImage& image);

    QThreadPool& pool_;
    std::shared_ptr<Channel> channel_;
    bool running_ = false;       // a worker decodes a picture of this decoder
    bool runningWanted_ = false; // and its result is still wanted
    std::optional<Request> pending_;
};

} // namespace ui
