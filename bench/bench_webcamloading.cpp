// How long a 1000-record webcam reply takes from its first chunk to the last webcam
// node in the tree, beside a plain fill of the same reply in the same run
// (PairedTiming.h): the reply in one chunk and in 20 chunks, each time into a place
// without webcams and with the seen-replies cache deleted, cache write included, in
// the program folder on its own disk. The loading should stay within 1.5 times the
// plain fill.
//
// The chunks are joined here as the session collects them ("/WC/" to "/EndTran/")
// and the joined reply is handed to loadWebCams, so that the loading is measured
// apart from the collecting (bench_webcamreplycollecting measures that).
//
// The plain fill joins the same chunks, looks the reply's first line up among the
// replies seen, cuts the reply's lines and fields with a byte loop, makes one
// QTreeWidgetItem per webcam of the place with its node text and its kind's icon,
// sorts them by text as the tree shows them and adds them under the place node in one
// insertion; then it remembers the first line and appends the reply and CR LF to the
// same cache file the same way the program does (made readable by its owner only, no
// flush to disk).
#include "FrameWorld.h"
#include "OwnRegistration.h"
#include "PairedTiming.h"
#include "PlaceTree.h"
#include "TestWindows.h"
#include "WidgetBenchmarkMain.h"
#include "common/SeenRepliesCache.h"
#include "directory/WebCamLoading.h"
#include "directory/WebCamReply.h"
#include "platform/Codec.h"

#include <benchmark/benchmark.h>

#include <QByteArrayView>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

constexpr int kRecords = 1000;
constexpr double kLoadingTarget = 1.5;

QByteArray thousandRecordReply()
{
    QByteArrayList lines;
    for (int i = 1; i <= kRecords; ++i)
        lines.append(webCamLine("Camera number " + QByteArray::number(i),
                                "http://cams.example.net:8080/live/" + QByteArray::number(i) + ".rm", "France",
                                i % 2 ? "RealPlay" : "NoStream", i % 10 ? "" : "Y", "pw"));
    return webCamReply(lines);
}

QList<QByteArray> chunksOf(const QByteArray& reply, int count)
{
    QList<QByteArray> chunks;
    const qsizetype size = (reply.size() + count - 1) / count;
    for (qsizetype start = 0; start < reply.size(); start += size)
        chunks.append(reply.mid(start, size));
    return chunks;
}

// The pieces of `text` between separators.
QList<QByteArrayView> piecesOf(QByteArrayView text, QByteArrayView separator)
{
    QList<QByteArrayView> pieces;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(separator, start);
        pieces.append(text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (end < 0)
            return pieces;
        start = end + separator.size();
    }
}

// The plain fill of the joined reply under `place`, with the seen replies' first lines
// in `seen`, and the cache written.
void plainFill(QTreeWidgetItem& place, const QByteArray& reply, const ui::ImageList& pictures, QSet<QByteArray>& seen)
{
    const qsizetype start = reply.indexOf("/WC/") + 4;
    const QByteArray firstLine = reply.mid(start - 4, reply.indexOf("\r\n", start) - start + 4).toUpper();
    if (seen.contains(firstLine))
        return;
    const QByteArrayView body = QByteArrayView(reply).sliced(start, reply.indexOf("/EndTran/", start) - start);
    const QByteArray placeText = platform::toCp1252(place.text(0));
    QList<QTreeWidgetItem*> items;
    for (const QByteArrayView line : piecesOf(body, "\r\n")) {
        std::array<QByteArrayView, 8> fields;
        size_t field = 0;
        for (const QByteArrayView value : piecesOf(line, ","))
            if (field < fields.size())
                fields[field++] = value;
        if (fields[0].isEmpty() || fields[6].compare(placeText, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray kind = fields[7].toByteArray();
        QByteArray text = fields[3].toByteArray();
        if (kind == "NoStream")
            text += " NoStream ";
        auto* item = new QTreeWidgetItem;
        item->setText(0, platform::fromCp1252(text));
        item->setIcon(0, pictures.icon(webCamPicture(kind).tag));
        items.append(item);
    }
    // The tree shows a place's webcams in text order without regard to case.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    place.addChildren(items);

    seen.insert(firstLine);
    QFile cache(seenRepliesCachePath());
    if (cache.open(QIODevice::Append | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && cache.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        cache.write(reply.mid(start - 4) + "\r\n");
}

void loadInChunks(benchmark::State& state, int chunkCount)
{
    FrameWorld world;
    PlaceTree tree;
    const QList<QByteArray> chunks = chunksOf(thousandRecordReply(), chunkCount);
    MainWindow& main = testWindows().main();
    int plainNodes = 0;

    PairedTiming timing;
    for (auto _ : state) {
        timing.run(
            state,
            [&] {
                // A fresh tree each time: the node Index count goes on until the tree is empty.
                main.emptyTree();
                tree = PlaceTree::build();
                main.directoryModel().seenReplies.deleteAll();
                main.directoryModel().selectedNodeIndex = tree.france->index();
                return secondsOf([&] {
                    QByteArray collected;
                    for (const QByteArray& chunk : chunks) {
                        collected += chunk;
                        if (chunk.contains("/EndTran/"))
                            loadWebCams(main, collected);
                    }
                });
            },
            [&] {
                main.emptyTree();
                const PlaceTree plainTree = PlaceTree::build();
                QFile::remove(seenRepliesCachePath());
                QSet<QByteArray> seen;
                const double seconds = secondsOf([&] {
                    QByteArray collected;
                    for (const QByteArray& chunk : chunks) {
                        collected += chunk;
                        if (chunk.contains("/EndTran/"))
                            plainFill(*plainTree.france, collected, main.remoteIcons(), seen);
                    }
                });
                plainNodes = plainTree.france->childCount();
                return seconds;
            });
    }
    main.emptyTree();
    tree = PlaceTree::build();
    main.directoryModel().seenReplies.deleteAll();
    main.directoryModel().selectedNodeIndex = tree.france->index();
    loadWebCams(main, chunksOf(thousandRecordReply(), 1).first());
    if (tree.france->childCount() != kRecords || plainNodes != kRecords)
        state.SkipWithError("not every webcam was hung");
    timing.report(state, kLoadingTarget);
    state.counters["chunks"] = double(chunks.size());
}

void BM_WebCamReplyInOneChunk(benchmark::State& state)
{
    loadInChunks(state, 1);
}

void BM_WebCamReplyInTwentyChunks(benchmark::State& state)
{
    loadInChunks(state, 20);
}

BENCHMARK(BM_WebCamReplyInOneChunk)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WebCamReplyInTwentyChunks)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const OwnRegistration registration;
    return runWidgetBenchmarks(argc, argv);
}
