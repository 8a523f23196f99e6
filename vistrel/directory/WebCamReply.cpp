#include "directory/WebCamReply.h"

#include "platform/LetterCase.h"

#include <algorithm>
#include <array>

namespace {

const QByteArray kReplyStart = "/WC/";
const QByteArray kReplyEnd = "/EndTran/";
const QByteArray kLineBreak = "\r\n";

// The lines of the body cut at CR LF the way GetDelimited cuts them: every line after
// the first starts at the LF of the pair before it. Cut in one pass, since asking for
// line n anew would scan the body from its start each time. Stops after the first empty
// line or after kWebCamReplyLines lines.
std::vector<QByteArray> replyLines(const QByteArray& body)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (static_cast<int>(lines.size()) < kWebCamReplyLines) {
        const qsizetype pair = body.indexOf(kLineBreak, start);
        const qsizetype end = pair < 0 ? body.size() : pair;
        lines.push_back(body.mid(start, end - start));
        if (lines.back().isEmpty() || pair < 0)
            break;
        start = pair + 1;
    }
    return lines;
}

bool endsTheRecords(const QByteArray& marker)
{
    return marker.isEmpty() || marker == "\n" || marker.startsWith('\r');
}

constexpr size_t kRecordFields = 8;

// The first eight fields of a line cut at its commas the way GetDelimited cuts them:
// field k runs from just after comma k - 1 to comma k, and a field past the last comma
// is empty. Cut in one pass, since asking for each field anew would go through the
// string component eight times a line and scan the line from its start each time.
std::array<QByteArray, kRecordFields> fieldsOf(const QByteArray& line)
{
    std::array<QByteArray, kRecordFields> fields;
    qsizetype start = 0;
    for (QByteArray& field : fields) {
        const qsizetype comma = line.indexOf(',', start);
        field = line.mid(start, (comma < 0 ? line.size() : comma) - start);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return fields;
}

} // namespace

QByteArray webCamReplyBody(const QByteArray& reply)
{
    const qsizetype tag = reply.indexOf(kReplyStart);
    if (tag < 0)
        return {};
    const qsizetype start = tag + kReplyStart.size();
    const qsizetype end = reply.indexOf(kReplyEnd, start);
    return reply.mid(start, end < 0 ? -1 : end - start);
}

std::vector<WebCamRecord> webCamRecordsOf(const QByteArray& reply)
{
    std::vector<WebCamRecord> records;
    for (const QByteArray& line : replyLines(webCamReplyBody(reply))) {
        std::array<QByteArray, kRecordFields> fields = fieldsOf(line);
        QByteArray& marker = fields[0];
        if (endsTheRecords(marker))
            break;
        if (marker.startsWith('\n'))
            marker.remove(0, 1);
        records.push_back({std::move(marker), std::move(fields[1]), std::move(fields[2]), std::move(fields[3]),
                           std::move(fields[4]), std::move(fields[5]), std::move(fields[6]), std::move(fields[7])});
    }
    return records;
}

std::vector<const WebCamRecord*> webCamsAtPlace(const std::vector<WebCamRecord>& records, const QByteArray& placeText)
{
    std::vector<const WebCamRecord*> atPlace;
    for (const WebCamRecord& record : records)
        if (platform::equalIgnoringCase(record.place, placeText))
            atPlace.push_back(&record);
    return atPlace;
}

WebCamKind webCamKindOf(const QByteArray& kind)
{
    if (kind == "RealPlay")
        return WebCamKind::RealPlay;
    if (kind == "MediaPlay")
        return WebCamKind::MediaPlay;
    if (kind == "NoStream")
        return WebCamKind::NoStream;
    if (kind == "IEStream")
        return WebCamKind::IEStream;
    return WebCamKind::TransmitterCam;
}

QByteArray webCamNodeText(const WebCamRecord& record)
{
    switch (webCamKindOf(record.kind)) {
    case WebCamKind::NoStream: return record.name + " NoStream ";
    case WebCamKind::TransmitterCam: return record.name + " - Transmitter Cam ";
    default: return record.name;
    }
}

WebCamPicture webCamPicture(const QByteArray& kind)
{
    switch (webCamKindOf(kind)) {
    case WebCamKind::RealPlay: return {4, "real"};
    case WebCamKind::MediaPlay: return {5, "MediaPlay"};
    case WebCamKind::NoStream: return {6, "NoStream"};
    case WebCamKind::IEStream: return {7, "IEStream"};
    case WebCamKind::TransmitterCam: break;
    }
    return {3, "VideoLink"};
}
