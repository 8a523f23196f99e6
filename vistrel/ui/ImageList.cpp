/*
 * Keeps pictures twice: a list of entries for order, positions and tags, and a hash of icons by
 * key for lookup by key. insertEntry is the only place either is changed, and it adds to both, so
 * they hold the same keys. Given pictures are scaled and masked when inserted. Drawn ones wait in
 * a shared Picture that runs the drawing on its first pixmap() call, whether that comes from
 * picture() or from the icon.
 */
#include "ui/ImageList.h"

#include "ui/DeferredIcon.h"

#include <QBitmap>

#include <utility>

namespace ui {

namespace {

// The picture at the size, see-through where it has the mask colour (if valid).
QPixmap fitted(const QPixmap& picture, QSize size, const QColor& mask)
{
    // Scaling is skipped when the size already matches; IgnoreAspectRatio stretches a 32x16
    // picture to fill 16x16 instead of making it 16x8.
    QPixmap scaled =
        picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The default colour is invalid, so until setMaskColour is called pictures stay opaque.
    if (mask.isValid())
        scaled.setMask(scaled.createMaskFromColor(mask, Qt::MaskInColor));
    return scaled;
}

} // namespace

// A picture as it was given, or as drawn on its first use.
class ImageList::Picture {
public:
    explicit Picture(QPixmap made) : made_(std::move(made)) {}
    explicit Picture(std::function<QPixmap()> draw) : draw_(std::move(draw)) {}

    const QPixmap& pixmap()
    {
        // std::exchange empties draw_ before the call, so the drawing runs once and later calls
        // return made_.
        if (draw_)
            made_ = std::exchange(draw_, nullptr)();
        return made_;
    }

private:
    std::function<QPixmap()> draw_;
    QPixmap made_;
};

ImageList::ImageList(QSize imageSize) : imageSize_(imageSize)
{
}

bool ImageList::setImageSize(QSize size)
{
    if (size == imageSize_)
        return true;
    if (!entries_.isEmpty())
        return false;
    imageSize_ = size;
    return true;
}

bool ImageList::insert(int position, const QByteArray& key, const QByteArray& tag, const QPixmap& picture)
{
    if (!canInsert(position, key))
        return false;
    // Size and mask are applied now, so a later setMaskColour leaves pictures already held as they
    // are.
    const QPixmap made = fitted(picture, imageSize_, maskColour_);
    return insertEntry(position, key, tag, std::make_shared<Picture>(made), QIcon(made));
}

bool ImageList::add(const QByteArray& key, const QByteArray& tag, const QPixmap& picture)
{
    return insert(count() + 1, key, tag, picture);
}

bool ImageList::addDrawn(const QByteArray& key, const QByteArray& tag, std::function<QPixmap()> draw)
{
    // Size and mask are captured here, so a drawn picture uses the values in force when it was
    // added, not when it is first drawn.
    auto picture = std::make_shared<Picture>(
        [draw = std::move(draw), size = imageSize_, mask = maskColour_] { return fitted(draw(), size, mask); });
    // The icon's drawing shares this Picture with the entry, so between them the picture is drawn
    // at most once.
    const QIcon icon = deferredIcon([picture] { return QIcon(picture->pixmap()); });
    return insertEntry(count() + 1, key, tag, std::move(picture), icon);
}

bool ImageList::insertEntry(int position, const QByteArray& key, const QByteArray& tag,
                            std::shared_ptr<Picture> picture, const QIcon& icon)
{
    // insert has checked already, but addDrawn reaches here unchecked; a refused key leaves its
    // drawing never run.
    if (!canInsert(position, key))
        return false;
    // QList counts from 0: position 1 goes to index 0.
    entries_.insert(position - 1, Entry{key, tag, std::move(picture)});
    icons_.insert(key, icon);
    return true;
}

bool ImageList::canInsert(int position, const QByteArray& key) const
{
    // With 3 entries, positions 1 to 4 pass, 4 appending; 0 and 5 are refused.
    return !key.isEmpty() && !icons_.contains(key) && position >= 1 && position <= count() + 1;
}

int ImageList::indexOfKey(const QByteArray& key) const
{
    // A walk over the list in order, unlike the hash lookup of findIcon and icon.
    for (int i = 0; i < count(); ++i)
        if (entries_[i].key == key)
            return i + 1;
    return 0;
}

QByteArray ImageList::key(int position) const
{
    return position >= 1 && position <= count() ? entries_[position - 1].key : QByteArray();
}

QByteArray ImageList::tag(int position) const
{
    return position >= 1 && position <= count() ? entries_[position - 1].tag : QByteArray();
}

QPixmap ImageList::picture(int position) const
{
    // The entry is const, but its Picture sits behind a shared_ptr, so this may still run a
    // pending drawing.
    return position >= 1 && position <= count() ? entries_[position - 1].picture->pixmap() : QPixmap();
}

QIcon ImageList::icon(const QByteArray& key) const
{
    return icons_.value(key);
}

const QIcon* ImageList::findIcon(const QByteArray& key, const QByteArray** heldKey) const
{
    // The pointers returned point into icons_ itself and hold only until the hash changes; a later
    // insert may move its items.
    const auto found = icons_.constFind(key);
    if (found == icons_.cend())
        return nullptr;
    if (heldKey)
        *heldKey = &found.key();
    return &found.value();
}

} // namespace ui
