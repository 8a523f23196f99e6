#pragma once
// The topic tree's nodes as the program addresses them. Every node has a key that is
// unique in its tree without regard to case, an Index (16-bit, from 1, in the order the
// nodes were added; it stays with the node until the tree is emptied), a Tag, the key
// of its picture, and whether its children are kept in alphabetical order. The node
// collection of a tree finds nodes by key and by Index, so a reply that arrives later
// can hang its nodes under the place the user clicked.
#include "directory/WebCamRecord.h"
#include "platform/Expected.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

class QTreeWidget;
class TreeNodes;

namespace ui {
class ImageList;
} // namespace ui

class TreeNode final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    ~TreeNode() override;

    QByteArray key() const { return keySize_ == keys_.size() ? keys_ : keys_.first(keySize_); }
    qint16 index() const { return index_; }
    const QByteArray& imageKey() const { return image_; }
    QByteArray nodeText() const;
    // The texts of the nodes from the root down to this one, joined by "\".
    QByteArray fullPath() const;
    // The node that holds this one, or null at the top level.
    TreeNode* parentNode() const;

    // Sorts the children now and keeps the ones added later in order.
    bool isSorted() const { return sorted_; }
    void setSorted(bool sorted);

    // The webcam a webcam node was made from; a click on the node opens this webcam.
    // Held apart from the node: most nodes are places and hold none.
    std::unique_ptr<WebCamRecord> webCam;
    // The node's Tag: a webcam node's stream address, empty for any other node.
    QByteArray tag() const { return webCam ? webCam->streamAddress : QByteArray(); }

    // Text order without regard to case, as the tree sorts.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class TreeNodes;
    TreeNode(TreeNodes& owner, QByteArray keys, qsizetype keySize, qint16 index, const QByteArray& text,
             const QByteArray& image);
    // The key's fold to one letter case: the bytes of `keys_` after the key, or the key
    // itself when it is its own fold.
    QByteArray fold() const;

    TreeNodes* owner_; // null once the collection has gone before the node (or forgot it)
    // The key as given, then its fold where that differs: one array for both.
    QByteArray keys_;
    QByteArray image_;
    int keySize_;
    qint16 index_;
    bool sorted_ = false;
};

// The node collection of one tree. It lives as long as its tree; nodes leave it when
// they are deleted (a cleared tree leaves it empty and starts the Index count again).
class TreeNodes final : public QObject {
    Q_OBJECT
public:
    // Failures of an add, with these numbers; the tree is unchanged then.
    static constexpr int kOverflow = 6;            // more nodes than a 16-bit Index counts
    static constexpr int kElementNotFound = 35601; // no node has the parent key, no picture has the image key
    static constexpr int kKeyNotUnique = 35602;    // a node already has the key
    static constexpr int kInvalidKey = 35603;      // an empty key
    static constexpr int kMaxNodes = 32767;

    // The collection of a tree, made on first use.
    static TreeNodes& of(QTreeWidget& tree);

    // Adds a node at the top level, or as the last child (the sorted place when the
    // parent keeps its children sorted) of the node with parentKey. With images the
    // image key must name one of their pictures, which the node shows; without images
    // the node has no picture. A failure is returned: a list of many failing records
    // is read at the pace of a list of good ones.
    platform::Expected<TreeNode*> tryAddTopLevel(const QByteArray& key, const QByteArray& text,
                                                 const QByteArray& imageKey, const ui::ImageList* images);
    // The same under a parent already found; a null parent fails as a missing key does.
    platform::Expected<TreeNode*> tryAddChild(TreeNode* parent, const QByteArray& key, const QByteArray& text,
                                              const QByteArray& imageKey, const ui::ImageList* images);

    // The same adds, their failures raised as platform::RuntimeError with the number and
    // description.
    TreeNode& addTopLevel(const QByteArray& key, const QByteArray& text, const QByteArray& imageKey,
                          const ui::ImageList* images);
    TreeNode& addChild(const QByteArray& parentKey, const QByteArray& key, const QByteArray& text,
                       const QByteArray& imageKey, const ui::ImageList* images);
    TreeNode& addChild(TreeNode* parent, const QByteArray& key, const QByteArray& text, const QByteArray& imageKey,
                       const ui::ImageList* images);

    TreeNode* byKey(const QByteArray& key) const;
    TreeNode* byIndex(qint16 index) const;
    int count() const { return count_; }
    // The node added last, or null when it is gone.
    TreeNode* lastAdded() const;

    // The tree's own sorting: the top-level nodes in alphabetical order, now and later.
    bool isSorted() const { return sorted_; }
    void setSorted(bool sorted);

    // While a batch is open, a node added under a holder that is in the tree (the tree's
    // top level or a node shown in it) waits outside the tree, and when the batch closes
    // the nodes waiting under each holder go in together, at the places that adding
    // them one by one would have given them. The tree's model then reports one
    // insertion per run of new nodes instead of one per node, and its view lays out
    // once. A node added under a waiting node goes straight in: it is outside the tree
    // too. Meanwhile the collection finds every node by key and Index;
    // the tree shows them once the last open batch closes. Only adding runs during a
    // batch.
    class Batch {
    public:
        explicit Batch(TreeNodes& nodes);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TreeNodes& nodes_;
    };

private:
    // The children a holder in the tree will have once the batch closes: the ones it
    // had, with the waiting nodes among them, each with its text for the sorted places.
    struct WaitingChildren {
        struct Child {
            QTreeWidgetItem* item;
            QString text;
        };
        QTreeWidgetItem* holder;
        std::vector<Child> children;
    };

    explicit TreeNodes(QTreeWidget& tree);
    ~TreeNodes() override;

    platform::Expected<TreeNode*> create(const QByteArray& key, const QByteArray& text, const QByteArray& imageKey,
                                         const ui::ImageList* images);
    void place(QTreeWidgetItem& holder, TreeNode& node, bool sorted);
    void insertWaiting();
    // A node and the nodes below it, which go with it.
    void forgetWithDescendants(TreeNode& node);
    void forget(TreeNode& node);

    QTreeWidget& tree_;
    // The nodes by the fold of their keys to one letter case, made once when a node is
    // added and once per lookup, so that hashing and comparing are plain byte
    // operations. Each fold refers to the bytes its node holds (TreeNode::fold), which
    // last until the node is forgotten.
    QHash<QByteArray, TreeNode*> byKey_;
    std::vector<TreeNode*> byIndex_; // Index 1 first; null where a node was deleted
    int count_ = 0;
    qint16 lastIndex_ = 0;
    bool sorted_ = false;
    int openBatches_ = 0;
    std::vector<WaitingChildren> waiting_;

    friend class TreeNode;
};
