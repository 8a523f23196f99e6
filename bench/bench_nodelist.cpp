// How long the tree build takes, each list beside a plain batched QTreeWidget fill of
// the same records in the same run (PairedTiming.h): the shipped Nodes.lst (3321
// records), a generated list of 20 000 records (100 topics of 199 places each) and the
// largest list the program allows (32 766 records, the 16-bit Index's limit), each into
// a fresh tree that is not shown; the largest one also into the shown main window's
// tree with the layout and paint that follow before the window answers again (what
// blocks the window at Connect). The build should stay within 1.15 times the plain
// fill. Beside them two hostile lists of a megabyte, with their failures reported as
// the program reports them (the box laid out, the status log written), set against a
// plain loop that cuts the same records and reports the same failures: one record
// whose quote never closes, and 262 144 records that all fail (these within twice the
// plain loop).
//
// The plain fill reads the same file, cuts its lines into four quoted values with a
// byte loop, makes one QTreeWidgetItem per record with its text and its picture's
// icon (one icon per picture), finds parents in a QHash by key, adds every item to its
// parent while the root is still outside the tree, and puts the root in last. Its keys
// are found without regard to case, as the program's are: the hash holds each key in
// lower case and a parent key is looked up in lower case. The hash lives as long as
// the tree, as the program's node collection does, and goes when the tree is cleared.
//
// Beside the build: the heap the largest list's tree takes (glibc's count of bytes in
// use after the build less before it), program and plain, and the time a tree of the
// largest list takes to clear (as Disconnect and a reconnect clear it), beside the
// plain tree's clear.
#include "OwnRegistration.h"
#include "PairedTiming.h"
#include "TempProgramFolder.h"
#include "WidgetBenchmarkMain.h"
#include "directory/DirectoryModel.h"
#include "directory/NodeList.h"
#include "directory/TreeNodes.h"
#include "link/ReflectorSession.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Codec.h"
#include "ui/ImageList.h"
#include "ui/TreePictures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <malloc.h>

namespace {

constexpr double kBuildTarget = 1.15;
constexpr int kLargestList = TreeNodes::kMaxNodes - 1; // the root takes one Index

QByteArray shippedNodeList()
{
    QFile file(QStringLiteral(VISTREL_SHIPPED_DATA "/Nodes.lst"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray generatedNodeList(int records)
{
    constexpr int kPlacesPerTopic = 199;
    QByteArray list;
    QByteArray topic;
    for (int i = 0; i < records; ++i) {
        if (i % (kPlacesPerTopic + 1) == 0) {
            topic = "Topic" + QByteArray::number(i);
            list += "\"Top\",\"" + topic + "\",\"" + topic + "\",\"Closed\"\r\n";
        } else {
            list += "\"" + topic + "\",\"" + topic + "/" + QByteArray::number(i) + "\",\"Place " + QByteArray::number(i)
                + "\",\"VideoLink\"\r\n";
        }
    }
    return list;
}

constexpr qsizetype kMegabyte = 1024 * 1024;

bool writeNodeList(TempProgramFolder& folder, const QByteArray& nodeList)
{
    QFile file(folder.filePath(QStringLiteral("Nodes.lst")));
    return !nodeList.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(nodeList) == nodeList.size();
}

QByteArray readNodeList(TempProgramFolder& folder)
{
    QFile file(folder.filePath(QStringLiteral("Nodes.lst")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using PlainRecord = std::array<QByteArray, 4>;

// The records of the list cut by a plain byte loop: lines at CR LF, values at commas,
// a quoted value running to its closing quote. `handle` gets each record of four
// values, which point into the list; a line with fewer is dropped.
template <class Handle>
void forEachPlainRecord(const QByteArray& list, Handle&& handle)
{
    PlainRecord record;
    size_t value = 0;
    const char* at = list.constData();
    const char* const end = at + list.size();
    while (at < end) {
        const char* valueEnd = at;
        const char* next = at;
        if (*at == '"') {
            ++at;
            valueEnd = std::find(at, end, '"');
            next = std::find_if(valueEnd, end, [](char c) { return c == ',' || c == '\r' || c == '\n'; });
        } else {
            valueEnd = next = std::find_if(at, end, [](char c) { return c == ',' || c == '\r' || c == '\n'; });
        }
        if (value < record.size())
            record[value++] = QByteArray::fromRawData(at, valueEnd - at);
        if (next < end && *next == ',') {
            at = next + 1;
            continue;
        }
        if (value == record.size())
            handle(record);
        value = 0;
        at = next + (next + 1 < end && next[0] == '\r' && next[1] == '\n' ? 2 : 1);
    }
}

// The items of a plain tree by their keys in lower case. It lives as long as the tree,
// as the program's node collection does, for the lookups that come after the build.
using PlainKeys = QHash<QByteArray, QTreeWidgetItem*>;

// The plain batched fill of the same records into `tree`.
PlainKeys plainFill(QTreeWidget& tree, const QByteArray& list, const ui::ImageList& images)
{
    QHash<QByteArray, QIcon> icons;
    for (const QByteArray& key : ui::builtInPictureKeys())
        icons.insert(key, images.icon(key));
    auto* root = new QTreeWidgetItem;
    root->setText(0, QStringLiteral("Internet"));
    root->setIcon(0, icons.value("Closed"));
    PlainKeys byKey{{"top", root}};
    forEachPlainRecord(list, [&](const PlainRecord& record) {
        QTreeWidgetItem* parent = byKey.value(record[0].toLower());
        if (!parent)
            return;
        QTreeWidgetItem*& item = byKey[record[1].toLower()];
        if (item)
            return;
        item = new QTreeWidgetItem;
        item->setText(0, platform::fromCp1252(record[2]));
        item->setIcon(0, icons.value(record[3]));
        parent->addChild(item);
    });
    tree.addTopLevelItem(root);
    return byKey;
}

int itemCount(QTreeWidget& tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator item(&tree); *item; ++item)
        ++count;
    return count;
}

// Where the trees of one benchmark go: hidden, or in a shown window whose layout and
// paint run before the time is taken.
struct TreeHolder {
    std::unique_ptr<QWidget> window;
    QTreeWidget* tree = nullptr;

    explicit TreeHolder(bool shown)
    {
        window = std::make_unique<QWidget>();
        tree = new QTreeWidget(window.get());
        tree->setHeaderHidden(true);
        tree->setIconSize({48, 48});
        window->resize(640, 480);
        tree->resize(640, 480);
        if (shown) {
            window->show();
            QApplication::processEvents();
        }
    }

    // The events that follow a change before the window answers the user again.
    void settle() const
    {
        if (window->isVisible())
            QApplication::processEvents();
    }
};

// What building a tree of a list takes: the list written in a program folder (false
// when it could not be), the tree's pictures and the program's model.
struct NodeListWorld {
    explicit NodeListWorld(const QByteArray& nodeList) : written(writeNodeList(folder, nodeList))
    {
        ui::addBuiltInPictures(images);
    }

    TempProgramFolder folder;
    bool written;
    ui::ImageList images{QSize(48, 48)};
    DirectoryModel model;
};

void buildFrom(benchmark::State& state, const QByteArray& nodeList, bool shown = false)
{
    NodeListWorld world(nodeList);
    if (!world.written) {
        state.SkipWithError("no node list");
        return;
    }
    TreeHolder holder(shown);
    int programNodes = 0;
    int plainNodes = 0;
    PlainKeys plainKeys;

    PairedTiming timing;
    for (auto _ : state) {
        timing.run(
            state,
            [&] {
                holder.tree->clear();
                holder.settle();
                const double seconds = secondsOf([&] {
                    buildNodesInto(*holder.tree, world.images, world.model, [](const QByteArray&) {});
                    holder.settle();
                });
                programNodes = itemCount(*holder.tree);
                return seconds;
            },
            [&] {
                holder.tree->clear();
                plainKeys.clear();
                holder.settle();
                const double seconds = secondsOf([&] {
                    plainKeys = plainFill(*holder.tree, readNodeList(world.folder), world.images);
                    holder.settle();
                });
                plainNodes = itemCount(*holder.tree);
                return seconds;
            });
    }
    holder.tree->clear();
    if (!world.folder.dialogs().messageBoxes().isEmpty())
        state.SkipWithError("the build reported failures");
    if (programNodes != nodeList.count('\n') + 1 || plainNodes != programNodes)
        state.SkipWithError("the two ways built different trees");
    timing.report(state, kBuildTarget);
    state.counters["records"] = double(nodeList.count('\n'));
}

// The bytes the heap holds in use now.
double heapBytesInUse()
{
    return double(mallinfo2().uordblks);
}

// The heap a tree of the list takes once built, in megabytes, the program's way and
// the plain way.
void reportHeap(benchmark::State& state, const QByteArray& nodeList)
{
    NodeListWorld world(nodeList);
    if (!world.written)
        return;
    QTreeWidget tree;
    buildNodesInto(tree, world.images, world.model, [](const QByteArray&) {});
    tree.clear();
    double before = heapBytesInUse();
    buildNodesInto(tree, world.images, world.model, [](const QByteArray&) {});
    const double program = heapBytesInUse() - before;
    tree.clear();
    before = heapBytesInUse();
    PlainKeys plainKeys = plainFill(tree, readNodeList(world.folder), world.images);
    const double plain = heapBytesInUse() - before;
    tree.clear();
    plainKeys.clear();
    state.counters["program_heap_MB"] = program / 1e6;
    state.counters["plain_heap_MB"] = plain / 1e6;
    state.counters["heap_ratio"] = plain > 0 ? program / plain : 0;
}

void BM_BuildNodesShipped(benchmark::State& state)
{
    buildFrom(state, shippedNodeList());
}

void BM_BuildNodesGenerated20000(benchmark::State& state)
{
    buildFrom(state, generatedNodeList(20000));
}

void BM_BuildNodesLargest(benchmark::State& state)
{
    buildFrom(state, generatedNodeList(kLargestList));
    reportHeap(state, generatedNodeList(kLargestList));
}

// Clearing a tree of the largest list, the program's (its node collection with it) and
// the plain one (its keys with it).
void BM_ClearNodesLargest(benchmark::State& state)
{
    const QByteArray nodeList = generatedNodeList(kLargestList);
    NodeListWorld world(nodeList);
    if (!world.written) {
        state.SkipWithError("no node list");
        return;
    }
    TreeHolder holder(false);
    PairedTiming timing;
    for (auto _ : state) {
        timing.run(
            state,
            [&] {
                buildNodesInto(*holder.tree, world.images, world.model, [](const QByteArray&) {});
                return secondsOf([&] { holder.tree->clear(); });
            },
            [&] {
                PlainKeys plainKeys = plainFill(*holder.tree, readNodeList(world.folder), world.images);
                return secondsOf([&] {
                    holder.tree->clear();
                    plainKeys.clear();
                });
            });
    }
    if (TreeNodes::of(*holder.tree).count() != 0)
        state.SkipWithError("the cleared tree left nodes in its collection");
    timing.report(state, kBuildTarget);
}

void BM_BuildNodesLargestIntoShownTree(benchmark::State& state)
{
    buildFrom(state, generatedNodeList(kLargestList), true);
}

// The failures' reports as the program shows them: the first one's box shown and laid
// out, the later ones' lines already written to the status window's log.
void showBoxes(const QStringList& texts)
{
    for (const QString& text : texts) {
        QMessageBox box;
        box.setText(text);
        box.show();
        QApplication::processEvents();
    }
}

// The plain way of a failing list: the records cut by the plain loop, each with an
// empty key or no parent failing, the first failure's text in a box, the next 1000 as
// lines of the status log and one line counting the rest.
void plainFailures(const QByteArray& list, StatusWindow& status)
{
    qsizetype failures = 0;
    QByteArray incomplete;
    const auto fail = [&](const QByteArray& text) {
        if (++failures == 1)
            showBoxes({platform::fromCp1252(text)});
        else if (failures <= 1001)
            status.appendLogLine(text);
    };
    QHash<QByteArray, bool> keys{{"Top", true}};
    forEachPlainRecord(list, [&](const PlainRecord& record) {
        if (record[1].isEmpty() || !keys.contains(record[0]))
            fail(" 35601  = Element not found" + record[0] + "   " + record[1] + "   " + record[2] + "   " + record[3]);
        else
            keys.insert(record[1], true);
    });
    if (!list.endsWith('\n'))
        fail(" 62  = Input past end of file" + list.left(200));
    if (failures > 1)
        status.appendLogLine("Nodes.lst: " + QByteArray::number(failures - 1) + " more failing records");
}

void buildFailingFrom(benchmark::State& state, const QByteArray& nodeList, std::optional<double> target = std::nullopt)
{
    NodeListWorld world(nodeList);
    if (!world.written) {
        state.SkipWithError("no node list");
        return;
    }
    ReflectorSession session;
    ui::WindowKit kit;

    PairedTiming timing;
    for (auto _ : state) {
        timing.run(
            state,
            [&] {
                auto tree = std::make_unique<QTreeWidget>();
                auto status = std::make_unique<StatusWindow>(kit, session);
                const qsizetype boxesBefore = world.folder.dialogs().messageBoxes().size();
                return secondsOf([&] {
                    buildNodesInto(*tree, world.images, world.model,
                                   [&status](const QByteArray& line) { status->appendLogLine(line); });
                    showBoxes(world.folder.dialogs().messageTexts().mid(boxesBefore));
                });
            },
            [&] {
                auto status = std::make_unique<StatusWindow>(kit, session);
                return secondsOf([&] { plainFailures(readNodeList(world.folder), *status); });
            });
    }
    if (world.folder.dialogs().messageBoxes().isEmpty())
        state.SkipWithError("the build reported no failure");
    timing.report(state, target);
    state.counters["bytes"] = double(nodeList.size());
}

void BM_BuildNodesMegabyteRecord(benchmark::State& state)
{
    buildFailingFrom(state, "\"Top\",\"A\",\"" + QByteArray(kMegabyte, 'x'));
}

void BM_BuildNodesMegabyteOfFailingRecords(benchmark::State& state)
{
    constexpr double kFailingRecordsTarget = 2.0;
    buildFailingFrom(state, QByteArray(",,,\n").repeated(kMegabyte / 4), kFailingRecordsTarget);
}

BENCHMARK(BM_BuildNodesShipped)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildNodesGenerated20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildNodesLargest)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ClearNodesLargest)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildNodesLargestIntoShownTree)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildNodesMegabyteRecord)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildNodesMegabyteOfFailingRecords)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const OwnRegistration registration;
    return runWidgetBenchmarks(argc, argv);
}
