#pragma once
// A picture panel of the chat window: the support side names a picture address, the
// panel fetches it in the background and shows it (animated where it is), fitted into
// the panel when it is larger. Only http and https addresses are fetched, within a
// time limit and a size cap, and only pictures within the bound of ui/BoundedPicture.h
// are shown; a fetch that fails leaves the panel empty, without a message. The picture,
// an animation's frames too, is decoded in a decoder process (ui/PictureDecoder.h); a
// new address drops the picture still on its way and kills its decoder. The panel
// remembers the address as its tag, which a click on the panel uses.
#include <QByteArray>
#include <QLabel>

namespace platform {
class HttpTransfer;
}

namespace ui {
class AnimationPlayer;
class PictureDecoder;
class PictureDecoding;
} // namespace ui

namespace chat {

class PicturePanel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kFetchLimitMs = 15000;
    static constexpr qint64 kSizeCap = 4 * 1024 * 1024;

    // The panel decodes its pictures there (ui/PictureDecoding.h).
    explicit PicturePanel(ui::PictureDecoding& pictureDecoding, QWidget* parent = nullptr);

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
    void clearPicture();

    QByteArray tag_;
    platform::HttpTransfer* transfer_ = nullptr;
    ui::PictureDecoder* decoder_ = nullptr;
    ui::AnimationPlayer* player_ = nullptr;
};

// True for the addresses a panel fetches: http and https with a host.
bool isFetchablePicture(const QByteArray& address);

} // namespace chat
