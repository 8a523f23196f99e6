#include "directory/TreeNodes.h"

#include "platform/Codec.h"
#include "platform/RuntimeError.h"
#include "ui/ImageList.h"

#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// A key folded to one letter case as the text's case folding folds it: a key of ASCII
// characters to its ASCII lower case, any other folded as text and held in UTF-8, an
// encoding that keeps different folds apart and agrees with the ASCII form where a
// fold is ASCII. A key that is its own fold is given back as it is, sharing its bytes.
QByteArray foldOf(const QByteArray& key)
{
    bool hasCapital = false;
    for (const char c : key) {
        if (uchar(c) >= 0x80)
            return platform::fromCp1252(key).toCaseFolded().toUtf8();
        hasCapital = hasCapital || (c >= 'A' && c <= 'Z');
    }
    return hasCapital ? key.toLower() : key;
}

// The key and its fold in one array: the key, then its fold where that differs from
// it (`foldAt` then says where the fold begins, else it is 0). A key that is its own
// fold is given back as it is, sharing its bytes, unless they are not its own (bytes
// that are not the array's own have no capacity): the nodes hold their keys.
QByteArray keyWithFold(const QByteArray& key, qsizetype& foldAt)
{
    foldAt = 0;
    bool hasCapital = false;
    for (const char c : key) {
        if (uchar(c) >= 0x80) {
            foldAt = key.size();
            return key + foldOf(key);
        }
        hasCapital = hasCapital || (c >= 'A' && c <= 'Z');
    }
    if (!hasCapital)
        return key.capacity() > 0 ? key : QByteArray(key.constData(), key.size());
    const qsizetype size = key.size();
    QByteArray both(2 * size, Qt::Uninitialized);
    char* const out = both.data();
    std::copy_n(key.constData(), size, out);
    std::transform(key.cbegin(), key.cend(), out + size,
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    foldAt = size;
    return both;
}

platform::Failure failure(int number, QString description)
{
    return {number, std::move(description)};
}

// Text order without regard to case, as the tree sorts.
bool textBefore(const QString& text, const QString& other)
{
    return text.compare(other, Qt::CaseInsensitive) < 0;
}

// Where a node with `text` goes among `count` children (textAt(i) gives the text of
// child i): after the last one, or at its alphabetical place (after the ones it
// equals) when their holder keeps its children sorted.
template <class TextAt>
int placeAmong(int count, TextAt textAt, const QString& text, bool sorted)
{
    if (!sorted)
        return count;
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (textBefore(text, textAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// A holder whose children the tree's model shows: the top level, or a node in the tree.
bool isInTree(const QTreeWidget& tree, const QTreeWidgetItem& holder)
{
    return &holder == tree.invisibleRootItem() || holder.treeWidget();
}

} // namespace

TreeNode::TreeNode(TreeNodes& owner, QByteArray keys, qsizetype keySize, qint16 index, const QByteArray& text,
                   const QByteArray& image)
    : QTreeWidgetItem(kType), owner_(&owner), keys_(std::move(keys)), image_(image), keySize_(int(keySize)),
      index_(index)
{
    setText(0, platform::fromCp1252(text));
}

QByteArray TreeNode::fold() const
{
    const qsizetype foldAt = keySize_ == keys_.size() ? 0 : keySize_;
    return QByteArray::fromRawData(keys_.constData() + foldAt, keys_.size() - foldAt);
}

TreeNode::~TreeNode()
{
    if (owner_)
        owner_->forgetWithDescendants(*this);
}

QByteArray TreeNode::nodeText() const
{
    return platform::toCp1252(text(0));
}

TreeNode* TreeNode::parentNode() const
{
    QTreeWidgetItem* holder = parent();
    return holder && holder->type() == kType ? static_cast<TreeNode*>(holder) : nullptr;
}

QByteArray TreeNode::fullPath() const
{
    QByteArray path = nodeText();
    for (const TreeNode* above = parentNode(); above; above = above->parentNode())
        path = above->nodeText() + '\\' + path;
    return path;
}

void TreeNode::setSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted)
        sortChildren(0, Qt::AscendingOrder);
}

bool TreeNode::operator<(const QTreeWidgetItem& other) const
{
    return textBefore(text(0), other.text(0));
}

TreeNodes::TreeNodes(QTreeWidget& tree) : QObject(&tree), tree_(tree)
{
}

TreeNodes::~TreeNodes()
{
    for (TreeNode* node : byIndex_)
        if (node)
            node->owner_ = nullptr;
}

TreeNodes& TreeNodes::of(QTreeWidget& tree)
{
    if (auto* nodes = tree.findChild<TreeNodes*>(QString(), Qt::FindDirectChildrenOnly))
        return *nodes;
    return *new TreeNodes(tree);
}

platform::Expected<TreeNode*> TreeNodes::create(const QByteArray& key, const QByteArray& text,
                                                const QByteArray& imageKey, const ui::ImageList* images)
{
    if (key.isEmpty())
        return failure(kInvalidKey, QStringLiteral("Invalid key"));
    // The node holds its key and fold in bytes of its own (a caller may give a key that
    // only refers to bytes it keeps, a value of a list being read), and the collection
    // refers to the fold there: moving the array into the node keeps its bytes.
    qsizetype foldAt = 0;
    QByteArray keys = keyWithFold(key, foldAt);
    const QByteArray fold = QByteArray::fromRawData(keys.constData() + foldAt, keys.size() - foldAt);
    // The key is looked up once: a new key's slot is made empty here and filled with
    // the node, or taken out again when the node cannot be made.
    TreeNode*& slot = byKey_[fold];
    if (slot)
        return failure(kKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    const QByteArray* heldImageKey = nullptr;
    const QIcon* picture = images ? images->findIcon(imageKey, &heldImageKey) : nullptr;
    const bool pictureMissing = images && !picture;
    if (pictureMissing || lastIndex_ == kMaxNodes) {
        byKey_.remove(fold);
        return pictureMissing ? failure(kElementNotFound, QStringLiteral("Element not found"))
                              : failure(kOverflow, QStringLiteral("Overflow"));
    }

    auto* node =
        new TreeNode(*this, std::move(keys), key.size(), ++lastIndex_, text, picture ? *heldImageKey : QByteArray());
    if (picture)
        node->setIcon(0, *picture);
    slot = node;
    byIndex_.push_back(node);
    ++count_;
    return node;
}

platform::Expected<TreeNode*> TreeNodes::tryAddTopLevel(const QByteArray& key, const QByteArray& text,
                                                        const QByteArray& imageKey, const ui::ImageList* images)
{
    platform::Expected<TreeNode*> node = create(key, text, imageKey, images);
    if (node)
        place(*tree_.invisibleRootItem(), **node, sorted_);
    return node;
}

platform::Expected<TreeNode*> TreeNodes::tryAddChild(TreeNode* parent, const QByteArray& key, const QByteArray& text,
                                                     const QByteArray& imageKey, const ui::ImageList* images)
{
    if (!parent)
        return failure(kElementNotFound, QStringLiteral("Element not found"));
    platform::Expected<TreeNode*> node = create(key, text, imageKey, images);
    if (node)
        place(*parent, **node, parent->isSorted());
    return node;
}

namespace {

TreeNode& addedOrRaised(const platform::Expected<TreeNode*>& node)
{
    if (!node)
        throw platform::RuntimeError(node.failure().number, node.failure().description);
    return **node;
}

} // namespace

TreeNode& TreeNodes::addTopLevel(const QByteArray& key, const QByteArray& text, const QByteArray& imageKey,
                                 const ui::ImageList* images)
{
    return addedOrRaised(tryAddTopLevel(key, text, imageKey, images));
}

TreeNode& TreeNodes::addChild(const QByteArray& parentKey, const QByteArray& key, const QByteArray& text,
                              const QByteArray& imageKey, const ui::ImageList* images)
{
    return addedOrRaised(tryAddChild(byKey(parentKey), key, text, imageKey, images));
}

TreeNode& TreeNodes::addChild(TreeNode* parent, const QByteArray& key, const QByteArray& text,
                              const QByteArray& imageKey, const ui::ImageList* images)
{
    return addedOrRaised(tryAddChild(parent, key, text, imageKey, images));
}

void TreeNodes::place(QTreeWidgetItem& holder, TreeNode& node, bool sorted)
{
    // Only a sorted place compares texts.
    const QString text = sorted ? node.text(0) : QString();
    if (openBatches_ == 0 || !isInTree(tree_, holder)) {
        const auto textAt = [&holder](int i) { return holder.child(i)->text(0); };
        holder.insertChild(placeAmong(holder.childCount(), textAt, text, sorted), &node);
        return;
    }
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                [&holder](const WaitingChildren& entry) { return entry.holder == &holder; });
    if (waiting == waiting_.end()) {
        waiting = waiting_.insert(waiting_.end(), {&holder, {}});
        for (int i = 0; i < holder.childCount(); ++i)
            waiting->children.push_back({holder.child(i), sorted ? holder.child(i)->text(0) : QString()});
    }
    std::vector<WaitingChildren::Child>& children = waiting->children;
    const auto textAt = [&children](int i) -> const QString& { return children[size_t(i)].text; };
    children.insert(children.begin() + placeAmong(int(children.size()), textAt, text, sorted), {&node, text});
}

// Puts each holder's waiting nodes in, every run of them between two of its earlier
// children in one insertion. The earlier children are in the tree and keep their
// order, so each run's place in the final list is its place now.
void TreeNodes::insertWaiting()
{
    const auto isWaiting = [](const WaitingChildren::Child& child) { return !child.item->treeWidget(); };
    for (const WaitingChildren& entry : std::exchange(waiting_, {})) {
        const std::vector<WaitingChildren::Child>& children = entry.children;
        auto run = std::find_if(children.begin(), children.end(), isWaiting);
        while (run != children.end()) {
            const auto runEnd = std::find_if_not(run, children.end(), isWaiting);
            QList<QTreeWidgetItem*> items;
            items.reserve(runEnd - run);
            for (auto child = run; child != runEnd; ++child)
                items.append(child->item);
            entry.holder->insertChildren(int(run - children.begin()), items);
            run = std::find_if(runEnd, children.end(), isWaiting);
        }
    }
}

TreeNodes::Batch::Batch(TreeNodes& nodes) : nodes_(nodes)
{
    ++nodes_.openBatches_;
}

TreeNodes::Batch::~Batch()
{
    if (--nodes_.openBatches_ == 0)
        nodes_.insertWaiting();
}

TreeNode* TreeNodes::byKey(const QByteArray& key) const
{
    return byKey_.value(foldOf(key));
}

TreeNode* TreeNodes::byIndex(qint16 index) const
{
    return index >= 1 && index <= qsizetype(byIndex_.size()) ? byIndex_[size_t(index - 1)] : nullptr;
}

TreeNode* TreeNodes::lastAdded() const
{
    return byIndex(lastIndex_);
}

void TreeNodes::setSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted)
        tree_.invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
}

// The nodes below a deleted node are deleted after it, each forgetting itself. Here they
// are forgotten with it instead: all at once when they are the whole collection (a
// cleared tree), else one by one; either way the walk marks them forgotten.
void TreeNodes::forgetWithDescendants(TreeNode& node)
{
    std::vector<TreeNode*> going{&node};
    for (size_t next = 0; next < going.size(); ++next) {
        const QTreeWidgetItem* holder = going[next];
        for (int i = 0; i < holder->childCount(); ++i) {
            QTreeWidgetItem* child = holder->child(i);
            if (child->type() == TreeNode::kType && static_cast<TreeNode*>(child)->owner_ == this)
                going.push_back(static_cast<TreeNode*>(child));
        }
    }
    if (qsizetype(going.size()) == count_ && byIndex(node.index()) == &node) {
        for (TreeNode* gone : going)
            gone->owner_ = nullptr;
        byKey_.clear();
        byIndex_.clear();
        count_ = 0;
        lastIndex_ = 0;
        return;
    }
    for (TreeNode* gone : going) {
        forget(*gone);
        gone->owner_ = nullptr;
    }
}

void TreeNodes::forget(TreeNode& node)
{
    if (byIndex(node.index()) == &node) {
        byIndex_[size_t(node.index() - 1)] = nullptr;
        --count_;
    }
    const auto entry = byKey_.constFind(node.fold());
    if (entry != byKey_.cend() && *entry == &node)
        byKey_.erase(entry);
    if (count_ == 0) {
        byIndex_.clear();
        lastIndex_ = 0;
    }
}
