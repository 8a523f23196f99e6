// How fast the session collects a webcam reply that arrives in pieces: a reply of
// 1000 records in 20 chunks, handed to the reflector connection one by one as their
// arrival hands them, until the reply is complete. No window observes the session (the
// program links none), so only the session's reply handling is measured
// (bench_webcamloading measures the loading into the tree), beside a plain collecting
// of the same chunks in the same run (PairedTiming.h): each chunk read once for the
// reply tags the session recognises, and appended to the reply so far until one holds
// the end marker. A whole reply should take far less than the second in which a user
// notices a wait, and within 3 times the plain collecting.
#include "PairedTiming.h"
#include "TempProgramFolder.h"
#include "link/ReflectorSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr int kRecords = 1000;
constexpr int kChunks = 20;
constexpr double kCollectingTarget = 3.0;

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

// The tags the session recognises in a chunk, the end marker last.
constexpr std::array<std::string_view, 16> kTags = {
    "/Login Successful/",
    "/NDF/",
    "/IP/",
    "/Adver/",
    "/Multi Login/",
    "\\LoadIP\\",
    "/SumReqNDF/",
    "/SumReqNDFText/",
    "/SumReqRet/",
    "/SumReqRetText/",
    "/Count/",
    "/Login Failed/",
    "/PasswordUpdated/",
    "/PasswordUpdatedFailed/",
    "/WC/",
    "/EndTran/",
};
constexpr unsigned kEndMarker = 1u << (kTags.size() - 1);

// The tags in the chunk, one bit each, in a single pass over it: at each slash or
// backslash, the tags that begin with it and its next character are compared there.
unsigned plainTagsOf(const QByteArray& chunk)
{
    const char* const text = chunk.constData();
    const size_t size = size_t(chunk.size());
    unsigned found = 0;
    for (size_t at = 0; at + 1 < size; ++at) {
        if (text[at] != '/' && text[at] != '\\')
            continue;
        for (size_t tag = 0; tag < kTags.size(); ++tag) {
            const std::string_view sought = kTags[tag];
            if (sought[0] == text[at] && sought[1] == text[at + 1] && sought.size() <= size - at
                && std::memcmp(text + at, sought.data(), sought.size()) == 0)
                found |= 1u << tag;
        }
    }
    return found;
}

// The plain way: each chunk's tags recognised, and the chunk appended to the reply so
// far, which is complete once a chunk holds the end marker.
QByteArray plainCollect(const QList<QByteArray>& chunks)
{
    QByteArray collected;
    for (const QByteArray& chunk : chunks) {
        const unsigned tags = plainTagsOf(chunk);
        benchmark::DoNotOptimize(tags);
        collected += chunk;
        if (tags & kEndMarker)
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
    timing.report(state, kCollectingTarget);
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
