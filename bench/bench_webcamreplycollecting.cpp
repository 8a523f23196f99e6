// How fast the session collects a webcam reply that arrives in pieces: a reply of
// 1000 records in 20 chunks, handed to the reflector connection one by one as their
// arrival hands them, until the reply is complete. No window observes the session (the
// program links none), so only the session's reply handling is measured
// (bench_webcamloading measures the loading into the tree), beside a plain collecting
// of the same chunks in the same run (PairedTiming.h): each appended to the reply so
// far until one holds the end marker. A whole reply should take far less than the
// second in which a user notices a wait.
#include "PairedTiming.h"
#include "TempProgramFolder.h"
#include "link/ReflectorSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int kRecords = 1000;
constexpr int kChunks = 20;

QByteArray thousandRecordReply()
{
    QByteArray reply = "/WC/";
    for (int i = 0; i < kRecords; ++i)
        reply += QByteArray::number(i) + ",http://cam.example/" + QByteArray::number(i) + ",,Cam,N,,Paris,IEStream\r\n";
    return reply + "/EndTran/";
}

QList<QByteArray> chunksOf(const QByteArray& reply, int count)
{
    QList<QByteArray> chunks;
    const qsizetype size = reply.size() / count + 1;
    for (qsizetype start = 0; start < reply.size(); start += size)
        chunks.append(reply.mid(start, size));
    return chunks;
}

// The plain way: each chunk appended to the reply so far, which is complete once a
// chunk holds the end marker.
QByteArray plainCollect(const QList<QByteArray>& chunks)
{
    QByteArray collected;
    for (const QByteArray& chunk : chunks) {
        collected += chunk;
        if (chunk.contains("/EndTran/"))
            break;
    }
    return collected;
}

void BM_WebCamReplyInTwentyChunks(benchmark::State& state)
{
    const TempProgramFolder world;
    const QByteArray reply = thousandRecordReply();
    const QList<QByteArray> chunks = chunksOf(reply, kChunks);
    ReflectorSession session;
    ReflectorConnection& connection = session.connection();

    QByteArray plainReply;
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    for (const QByteArray& chunk : chunks)
                        connection.receiveChunk(chunk);
                });
            },
            [&] { return secondsOf([&] { plainReply = plainCollect(chunks); }); });

    if (session.collectedWebCamReply() != reply || plainReply != reply)
        state.SkipWithError("the reply was not collected whole");
    timing.report(state);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
    state.counters["chunks"] = double(chunks.size());
}

BENCHMARK(BM_WebCamReplyInTwentyChunks)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
