// The tree build: the root, then one node per record of the node list "Nodes.lst".
#include "directory/NodeList.h"

#include "directory/DirectoryModel.h"
#include "directory/DirectoryWindows.h"
#include "directory/TreeNodes.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/ListInputReader.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/StandardErrors.h"
#include "platform/TextFiles.h"
#include "ui/ImageList.h"

#include <optional>
#include <utility>

using platform::RuntimeError;

namespace {

// One record of the node list: four values, not bound to one line. The values of a
// record read from the list are the list's own bytes (valid while its reader lives):
// whatever keeps one beyond the build copies it.
struct NodeRecord {
    QByteArray parentKey;
    QByteArray key;
    QByteArray text;
    QByteArray imageKey;
};

const NodeRecord kRoot{{}, "Top", "Internet", "Closed"};

bool isTopic(const NodeRecord& record)
{
    return record.parentKey == "Top" || record.parentKey == "ArtTop";
}

// The deepest level below the root a node may stand at. Real lists are a few levels
// deep; the tree's own layout recurses once per level (expanding all of it, say), so a
// far deeper chain would overflow the stack.
constexpr int kDeepestLevel = 64;

int levelOf(const TreeNode& node)
{
    int level = 0;
    for (const TreeNode* above = node.parentNode(); above && level <= kDeepestLevel; above = above->parentNode())
        ++level;
    return level;
}

// A failing record as its report shows it: the error, then the four values, each of
// the last three after three blanks. A long record is cut after its first
// kShownRecordLength characters, and the report says how long it was: a megabyte-long
// value would otherwise fill the box and the log, and take seconds to lay out.
constexpr qsizetype kShownRecordLength = 200;

QByteArray failureText(const platform::Failure& error, const NodeRecord& record)
{
    QByteArray shown = record.parentKey + "   " + record.key + "   " + record.text + "   " + record.imageKey;
    if (shown.size() > kShownRecordLength)
        shown = shown.first(kShownRecordLength) + "... (the record has " + QByteArray::number(shown.size())
            + " characters)";
    return ' ' + QByteArray::number(error.number) + "  = " + platform::toCp1252(error.description) + shown;
}

// The failing steps of one build. The first gets a box. The next ones go to the status
// log with the same text, up to kLoggedLimit of them (their lines stay well within the
// log's capacity), and one line counts them all at the end: a bad list can neither
// bury the user in boxes nor hold the build up with its log.
class FailureReport {
public:
    static constexpr qsizetype kLoggedLimit = 1000;

    FailureReport(const std::function<void(const QByteArray&)>& logLine, std::function<void(const QString&)> showBox)
        : logLine_(logLine), showBox_(std::move(showBox))
    {
    }
    FailureReport(const FailureReport&) = delete;
    FailureReport& operator=(const FailureReport&) = delete;

    ~FailureReport()
    {
        if (later_ == 0)
            return;
        QByteArray count = "Nodes.lst: " + QByteArray::number(later_) + " more failing records, ";
        count += later_ <= kLoggedLimit ? QByteArray("logged above")
                                        : "the first " + QByteArray::number(kLoggedLimit) + " logged above";
        logLine_(count);
    }

    void operator()(const RuntimeError& error, const NodeRecord& record)
    {
        (*this)(platform::Failure{error.number(), error.description()}, record);
    }

    void operator()(const platform::Failure& error, const NodeRecord& record)
    {
        if (!boxShown_) {
            boxShown_ = true;
            showBox_(platform::fromCp1252(failureText(error, record)));
        } else if (++later_ <= kLoggedLimit) {
            logLine_(failureText(error, record));
        }
    }

private:
    const std::function<void(const QByteArray&)>& logLine_;
    const std::function<void(const QString&)> showBox_;
    bool boxShown_ = false;
    qsizetype later_ = 0; // the failures after the boxed one
};

// The largest node list read: 17 times the shipped list (241 KiB), room for the node
// limit's 32,767 records at 128 bytes each. A larger file is refused before it is read,
// as is anything but a regular file (a FIFO would hold the window, a link to a device
// that never ends would fill the memory).
constexpr qint64 kNodeListLimit = 4 * 1024 * 1024;

enum class Read { Record, End, Incomplete };

// The next four values. A list that ends inside a record leaves the values it had
// in `record` and the missing ones empty.
Read readRecord(platform::ListInputReader& reader, NodeRecord& record)
{
    if (reader.atEnd())
        return Read::End;
    record = {};
    for (QByteArray* value : {&record.parentKey, &record.key, &record.text, &record.imageKey}) {
        if (reader.atEnd())
            return Read::Incomplete;
        const QByteArrayView view = reader.nextView();
        *value = QByteArray::fromRawData(view.data(), view.size());
    }
    return Read::Record;
}

// The parent of a record. Most records follow a sibling, so the parent found last is
// kept with its key as that record spelt it, and a record that spells its parent's key
// the same needs no lookup. Only a node that was found is kept: a key that no node has
// now may be added later in the list.
class ParentLookup {
public:
    explicit ParentLookup(const TreeNodes& nodes) : nodes_(nodes) {}

    TreeNode* operator()(const QByteArray& key)
    {
        if (last_ && key == lastKey_)
            return last_;
        TreeNode* found = nodes_.byKey(key);
        if (found) {
            lastKey_ = key;
            last_ = found;
        }
        return found;
    }

    // After anything else may have changed the tree.
    void forget() { last_ = nullptr; }

private:
    const TreeNodes& nodes_;
    QByteArray lastKey_;
    TreeNode* last_ = nullptr;
};

} // namespace

void buildNodesInto(QTreeWidget& tree, const ui::ImageList& images, DirectoryModel& model,
                    const std::function<void(const QByteArray&)>& logLine)
{
    TreeNodes& nodes = TreeNodes::of(tree);
    // The nodes wait outside the tree and go in together at the end, except while the
    // first failure's box is up: its own event loop runs then, so the tree shows what
    // was built so far, and whatever runs meanwhile finds every node in it.
    std::optional<TreeNodes::Batch> batch(std::in_place, nodes);
    ParentLookup parentOf(nodes);
    FailureReport report(logLine, [&batch, &nodes, &parentOf](const QString& text) {
        batch.reset();
        platform::dialogs().messageBox(text);
        parentOf.forget();
        batch.emplace(nodes);
    });
    if (const platform::Expected<TreeNode*> root = nodes.tryAddTopLevel(kRoot.key, kRoot.text, kRoot.imageKey, &images);
        !root)
        report(root.failure(), kRoot);

    // Cleared first, so the locator never offers a topic of an earlier, longer list.
    model.clearTopics();
    const QString path = platform::programFile(QStringLiteral("Nodes.lst"));
    platform::Expected<QByteArray> content = platform::readRegularFile(path, kNodeListLimit);
    if (!content) {
        report(RuntimeError(content.failure().number, content.failure().description), {});
        return;
    }
    platform::ListInputReader reader(std::move(content.value()));

    const ui::ImageList* pictures = model.noIcons ? nullptr : &images;
    NodeRecord record;
    for (Read read; (read = readRecord(reader, record)) != Read::End;) {
        if (read == Read::Incomplete) {
            report(platform::standardError(platform::errors::kInputPastEndOfFile), record);
            break;
        }
        if (isTopic(record) && !model.addTopic(QByteArray(record.text.constData(), record.text.size())))
            report(platform::standardError(platform::errors::kSubscriptOutOfRange), record);
        // A failing record is reported and the build goes on with the next one.
        TreeNode* parent = parentOf(record.parentKey);
        if (parent && levelOf(*parent) >= kDeepestLevel) {
            report(platform::Failure{platform::errors::kInvalidProcedureCall,
                                     QStringLiteral("Node nested deeper than %1 levels").arg(kDeepestLevel)},
                   record);
            continue;
        }
        if (const platform::Expected<TreeNode*> node =
                nodes.tryAddChild(parent, record.key, record.text, record.imageKey, pictures);
            !node)
            report(node.failure(), record);
    }
}

void buildTopicTree(DirectoryWindows& windows)
{
    MainWindow& main = windows.main();
    main.buildTopicTree([&windows](const QByteArray& line) { windows.link.status().appendLogLine(line); });
    windows.tools.locator().setTopics(main.directoryModel().topics());
}
