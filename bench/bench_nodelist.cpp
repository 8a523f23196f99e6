// How long the tree build takes: the shipped Nodes.lst (3321 records) and a generated
// list of 20 000 records (100 topics of 199 places each), into a fresh tree each time;
// beside them two hostile lists of a megabyte, with their failures reported as the
// program reports them (the box laid out, the status log written): one record whose
// quote never closes, and 262 144 records that all fail.
#include "TempProgramFolder.h"
#include "WidgetBenchmarkMain.h"
#include "directory/DirectoryModel.h"
#include "directory/NodeList.h"
#include "directory/TreeNodes.h"
#include "linkwindows/StatusWindow.h"
#include "ui/ImageList.h"
#include "ui/TreePictures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTreeWidget>

namespace {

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

void buildFrom(benchmark::State& state, const QByteArray& nodeList)
{
    TempProgramFolder folder;
    if (!writeNodeList(folder, nodeList)) {
        state.SkipWithError("no node list");
        return;
    }
    ImageList images({48, 48});
    addBuiltInPictures(images);
    DirectoryModel model;

    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        state.ResumeTiming();
        buildNodesInto(*tree, images, model, [](const QByteArray&) {});
        benchmark::DoNotOptimize(TreeNodes::of(*tree).count());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    if (!folder.dialogs().messageBoxes().isEmpty())
        state.SkipWithError("the build reported failures");
    state.counters["records"] = double(nodeList.count('\n'));
}

void BM_BuildNodesShipped(benchmark::State& state)
{
    buildFrom(state, shippedNodeList());
}

void BM_BuildNodesGenerated20000(benchmark::State& state)
{
    buildFrom(state, generatedNodeList(20000));
}

// The build of a list that fails, with its first failure's box shown and laid out and
// the later ones written to a status window's log.
void buildFailingFrom(benchmark::State& state, const QByteArray& nodeList)
{
    TempProgramFolder folder;
    if (!writeNodeList(folder, nodeList)) {
        state.SkipWithError("no node list");
        return;
    }
    ImageList images({48, 48});
    addBuiltInPictures(images);
    DirectoryModel model;

    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        auto status = std::make_unique<StatusWindow>();
        const qsizetype boxesBefore = folder.dialogs().messageBoxes().size();
        state.ResumeTiming();
        buildNodesInto(*tree, images, model, [&status](const QByteArray& line) { status->appendLogLine(line); });
        for (const QString& text : folder.dialogs().messageTexts().mid(boxesBefore)) {
            QMessageBox box;
            box.setText(text);
            box.show();
            QApplication::processEvents();
        }
        state.PauseTiming();
        tree.reset();
        status.reset();
        state.ResumeTiming();
    }
    if (folder.dialogs().messageBoxes().isEmpty())
        state.SkipWithError("the build reported no failure");
    state.counters["bytes"] = double(nodeList.size());
}

void BM_BuildNodesMegabyteRecord(benchmark::State& state)
{
    buildFailingFrom(state, "\"Top\",\"A\",\"" + QByteArray(kMegabyte, 'x'));
}

void BM_BuildNodesMegabyteOfFailingRecords(benchmark::State& state)
{
    buildFailingFrom(state, QByteArray(",,,\n").repeated(kMegabyte / 4));
}

BENCHMARK(BM_BuildNodesShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNodesGenerated20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNodesMegabyteRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNodesMegabyteOfFailingRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
