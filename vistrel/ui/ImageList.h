#pragma once
// An image list: pictures of one size, in order, each with a key and a tag. Windows
// hand it to the controls that show the pictures (the topic tree, the toolbar) and
// find pictures by key. Positions count from 1. A picture drawn in code can be added
// as its drawing, made when it is first shown or asked for: a window that holds
// pictures for a tree that is still empty does not draw them as it opens.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <functional>
#include <memory>

namespace ui {

class ImageList {
public:
    explicit ImageList(QSize imageSize = {16, 16});

    QSize imageSize() const { return imageSize_; }
    // A list that holds pictures keeps its size; false then, unless the size is the same.
    bool setImageSize(QSize size);

    // Pixels of this colour are see-through in the pictures added from now on.
    void setMaskColour(QColor colour) { maskColour_ = colour; }

    int count() const { return int(entries_.size()); }

    // Inserts before position (count() + 1 appends). A key already present, an empty
    // key or a position out of range is refused: false.
    bool insert(int position, const QByteArray& key, const QByteArray& tag, const QPixmap& picture);
    bool add(const QByteArray& key, const QByteArray& tag, const QPixmap& picture);
    // Appends the picture that draw() returns, drawn on its first use; copies of the
    // list share the drawing.
    bool addDrawn(const QByteArray& key, const QByteArray& tag, std::function<QPixmap()> draw);

    // 0 when no picture has the key.
    int indexOfKey(const QByteArray& key) const;
    // The icon of the key's picture, or null when no picture has the key. With
    // `heldKey`, that is also set to the key as the list holds it, whose bytes a copy
    // shares (a tree's thousands of nodes keep one copy of each picture's key).
    const QIcon* findIcon(const QByteArray& key, const QByteArray** heldKey = nullptr) const;
    QByteArray key(int position) const;
    QByteArray tag(int position) const;
    // A null picture for a position out of range.
    QPixmap picture(int position) const;
    // The picture of the key, or a null icon.
    QIcon icon(const QByteArray& key) const;

private:
    class Picture;
    struct Entry {
        QByteArray key;
        QByteArray tag;
        std::shared_ptr<Picture> picture;
    };

    bool canInsert(int position, const QByteArray& key) const;
    bool insertEntry(int position, const QByteArray& key, const QByteArray& tag, std::shared_ptr<Picture> picture,
                     const QIcon& icon);

    QSize imageSize_;
    QColor maskColour_;
    QList<Entry> entries_;
    // Each picture's icon by its key, made once: a tree of thousands of nodes finds it
    // without walking the list, and every node that shows it shares it.
    QHash<QByteArray, QIcon> icons_;
};

} // namespace ui
