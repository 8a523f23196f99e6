#pragma once
// A picture panel of the chat window: the support side names a picture address, the
// panel fetches it in the background and shows it (animated where it is), fitted into
// the panel when it is larger. Only http and https addresses are fetched, within a
// time limit and a size cap, and only pictures within the bound of ui/BoundedPicture.h
// are shown; a fetch that fails leaves the panel empty, without a message. A still
// picture is decoded off the window's thread (ui/PictureDecoder.h); a new address drops
// the picture still on its way. The panel
// remembers the address as its tag, which a click on the panel uses.
#include <QByteArray>
#include <QLabel>

#include <memory>

class QBuffer;
class QThreadPool;
class QMovie;

namespace platform {
class HttpTransfer;
}

namespace ui {
class PictureDecoder;
}

namespace chat {

class PicturePanel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kFetchLimitMs = 15000;
    static constexpr qint64 kSizeCap = 4 * 1024 * 1024;

    // The panel decodes its still pictures in the pool (ui/PictureDecoder.h).
    explicit PicturePanel(QThreadPool& pictureDecoding, QWidget* parent = nullptr);
    ~PicturePanel() override;

    // Stores the address as the tag and starts fetching it; an earlier fetch is dropped.
    void load(const QByteArray& address);
    const QByteArray& tag() const { return tag_; }
    // True while a picture is shown.
    bool showsPicture() const;

signals:
    void clicked();
    void rightPressed();
    // A fetch ended, and the decoding of what it fetched: shown or not.
    void loadFinished(bool shown);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Plays the picture, or hands it to the decoder: true when it went to the decoder,
    // which reports the end.
    bool show(const QByteArray& picture);
    void clearPicture();

    QByteArray tag_;
    platform::HttpTransfer* transfer_ = nullptr;
    ui::PictureDecoder* decoder_ = nullptr;
    std::unique_ptr<QBuffer> pictureData_;
    std::unique_ptr<QMovie> movie_;
};

// True for the addresses a panel fetches: http and https with a host.
bool isFetchablePicture(const QByteArray& address);

} // namespace chat
