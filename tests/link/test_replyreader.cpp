// The replies read out of chunks in clear, without a socket, a window or a file: what
// each sequence of chunks gives, in the order the session handles it.
#include "link/ReplyReader.h"

#include <QTest>

using Chunks = QList<QByteArray>;
using Replies = QList<Reply>;
using Kind = Reply::Kind;

namespace {

// Two CR LF-separated records between "/WC/" and "/EndTran/". The three-chunk row below cuts this
// text at offsets 30 and 70.
const QByteArray kWebCamReply = "/WC/1,http://a,,Beach Cam,N,,Paris,IEStream\r\n"
                                "2,rtsp://b,,Harbour,Y,pw,Paris,RealPlay\r\n/EndTran/";

const Reply kAnswered{Kind::ReflectorAnswered};
const Reply kNodeData{Kind::NodeData};
const Reply kRetrieved{Kind::DataRetrieved};
const Reply kNodeDataEnd{Kind::NodeDataEnd};
const Reply kFound{Kind::WebCamsFound};

Reply webCamReply(const QByteArray& reply)
{
    return {Kind::WebCamReply, reply};
}

// Builds a locator reply: entries, the count as text and the listsLaterEntries flag. The text and
// second fields are left empty.
Reply locator(Kind kind, QList<QByteArray> entries, const QByteArray& count, bool listsLaterEntries = false)
{
    return {kind, {}, {}, {std::move(entries), count, listsLaterEntries}};
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a Reply when a comparison fails. The kind is printed as a number, followed
// by both texts, the count and the entries joined by "|". QTest frees the returned string with
// delete[], hence qstrdup.
template <>
char* toString(const Reply& reply)
{
    const QByteArray text = QByteArray::number(int(reply.kind)) + " \"" + reply.text + "\" \"" + reply.second + "\" "
        + reply.locator.count + ":" + reply.locator.entries.join('|');
    return qstrdup(text.constData());
}
} // namespace QTest

class ReplyReaderTest : public QObject {
    Q_OBJECT

private slots:
    void replies_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<Replies>("replies");
        const auto row = [](const char* name, Chunks chunks, Replies replies) {
            QTest::newRow(name) << chunks << replies;
        };

        // The login: the early reply comes first, then the answer's own.
        row("login accepted", {"/Login Successful/, 123 \\"},
            {{Kind::EarlyLoginAccepted, "123"}, kAnswered, {Kind::LoginAccepted, "123"}});
        // With nothing after the comma, both login replies carry empty text.
        row("login accepted without an ID", {"/Login Successful/,"},
            {{Kind::EarlyLoginAccepted}, kAnswered, {Kind::LoginAccepted}});
        // The CR LF inside the ID is kept, while the trailing blank and backslash are dropped.
        row("line break inside the ID is kept", {"/Login Successful/,12\r\n3 \\"},
            {{Kind::EarlyLoginAccepted, "12\r\n3"}, kAnswered, {Kind::LoginAccepted, "12\r\n3"}});
        // The early login reply still comes first, but the count takes the text "5/Login
        // Successful/" up to the next comma. Neither the answered reply nor LoginAccepted follows.
        row("count before the login in one chunk ends the chunk", {"/Count/,5/Login Successful/,77\\"},
            {{Kind::EarlyLoginAccepted, "77"}, {Kind::WebCamsOnLine, "5/Login Successful/"}});
        row("login rejected", {"/Login Failed/"}, {kAnswered, {Kind::LoginRejected}});
        // Tags are matched with their exact letter case. Lowercase text falls through to the node
        // data replies.
        row("tags in other letter case are node data", {"/login failed/"},
            {kAnswered, kNodeData, kRetrieved, kNodeDataEnd});
        row("logged in elsewhere", {"/Multi Login/"}, {{Kind::MultiLogin}});

        // The password change.
        row("password changed", {"/PasswordUpdated/,n3w\r\n"}, {kAnswered, {Kind::PasswordUpdated, "n3w"}});
        // The trailing CR LF is dropped in the row above, but blanks around the password are kept
        // here.
        row("password changed, blanks kept", {"/PasswordUpdated/, n3w "},
            {kAnswered, {Kind::PasswordUpdated, " n3w "}});
        // PasswordUpdatedFailed is recognised even though "PasswordUpdated" is a prefix of it.
        row("password refused", {"/PasswordUpdatedFailed/,x"}, {kAnswered, {Kind::PasswordNotUpdated}});

        // Addresses.
        row("outside address", {"xx/IP/5.6.7.8\r\n"},
            {{Kind::EarlyOutsideAddress, "5.6.7.8"},
             kAnswered,
             kNodeData,
             kRetrieved,
             {Kind::OutsideAddress, "5.6.7.8"},
             kNodeDataEnd});
        // With no address after "/IP/", the replies carry empty text and DataRetrieved is not
        // among them.
        row("short outside address", {"/IP/"},
            {{Kind::EarlyOutsideAddress}, kAnswered, kNodeData, {Kind::OutsideAddress}, kNodeDataEnd});
        row("new reflector addresses, then the answer", {"\\LoadIP\\ [ 10.0.\r\n0.1 ] { 10.0.0.2 }"},
            {{Kind::ServerAddresses, "10.0.0.1", "10.0.0.2"}, kAnswered, kNodeData, kRetrieved, kNodeDataEnd});
        row("address pairs missing", {"\\LoadIP\\"}, {{Kind::ServerAddresses}, kAnswered, kNodeData, kNodeDataEnd});

        // Counts and the locator.
        row("webcams on line", {"/Count/,57"}, {{Kind::WebCamsOnLine, "57"}});
        row("webcams on line without a number", {"/Count/"}, {{Kind::WebCamsOnLine}});
        // The count "3" comes before ";", and the entries are split at commas with "/NDF/" left
        // out. That "/NDF/" also produces an EarlyNoData first and sets listsLaterEntries.
        row("topic result", {"/SumReqRet/ 3;a,b,/NDF/,c"},
            {{Kind::EarlyNoData}, locator(Kind::LocatorTopicResult, {"a", "b", "c"}, "3", true)});
        // The entries are taken between slashes. The count passed on is "10", as this row expects.
        row("search result", {"/SumReqRetText/ 12;/a/b/"}, {locator(Kind::LocatorSearchResult, {"a", "b"}, "10")});
        row("no webcams for the topic", {"/SumReqNDF/"},
            {{Kind::LocatorNoTopicResult}, kAnswered, kNodeData, kRetrieved, kNodeDataEnd});
        row("no webcams for the search", {"/SumReqNDFText/"},
            {{Kind::LocatorNoSearchResult}, kAnswered, kNodeData, kRetrieved, kNodeDataEnd});

        // The two tags share the slash between them, and each is still recognised.
        row("tags sharing a slash", {"/SumReqNDF/SumReqNDFText/"},
            {{Kind::LocatorNoTopicResult},
             {Kind::LocatorNoSearchResult},
             kAnswered,
             kNodeData,
             kRetrieved,
             kNodeDataEnd});

        // Places without webcams.
        row("no data", {"/NDF/"}, {{Kind::EarlyNoData}, kAnswered, kNodeData, {Kind::NoData}});
        // An address after "/NDF/" adds DataRetrieved but produces no outside address reply.
        row("no data, an address after it", {"/NDF/IP/9.9.9.9"},
            {{Kind::EarlyNoData}, kAnswered, kNodeData, kRetrieved, {Kind::NoData}});

        // Webcam replies, collected across chunks.
        row("webcam reply in one chunk", {kWebCamReply},
            {kAnswered, kNodeData, kRetrieved, kFound, webCamReply(kWebCamReply), kNodeDataEnd});
        // Only the chunk holding "/EndTran/" gives the collected webcam reply. WebCamsFound comes
        // from the first chunk alone, and each chunk gets its own round of generic replies.
        row("webcam reply in three chunks", {kWebCamReply.left(30), kWebCamReply.mid(30, 40), kWebCamReply.mid(70)},
            {kAnswered, kNodeData, kRetrieved, kFound, kNodeDataEnd, kAnswered, kNodeData, kRetrieved, kNodeDataEnd,
             kAnswered, kNodeData, kRetrieved, webCamReply(kWebCamReply), kNodeDataEnd});
        // An end tag cut between two chunks still completes the reply, because the pieces are
        // joined before the tag is looked for.
        row("end tag cut between chunks", {"/WC/1,a/End", "Tran/"},
            {kAnswered, kNodeData, kRetrieved, kFound, kNodeDataEnd, kAnswered, kNodeData,
             webCamReply("/WC/1,a/EndTran/"), kNodeDataEnd});
        // Once a reply is complete, a later lone "/EndTran/" adds nothing to it and starts no new
        // one.
        row("a later chunk is not added to a complete reply", {"/WC/1,x/EndTran/", "/EndTran/"},
            {kAnswered, kNodeData, kRetrieved, kFound, webCamReply("/WC/1,x/EndTran/"), kNodeDataEnd, kAnswered,
             kNodeData, kNodeDataEnd});
        // An end tag with no "/WC/" begun produces no webcam reply.
        row("a piece without a reply begun", {"1,a/EndTran/"}, {kAnswered, kNodeData, kRetrieved, kNodeDataEnd});
        // A chunk holding "/IP/" is read as an address and not added to the open reply. The
        // address text runs to the end of the chunk, and the webcam reply is never completed.
        row("a chunk with an address is not collected", {"/WC/1,a", "/IP/1.2.3.4/EndTran/"},
            {kAnswered,
             kNodeData,
             kFound,
             kNodeDataEnd,
             {Kind::EarlyOutsideAddress, "1.2.3.4/EndTran/"},
             kAnswered,
             kNodeData,
             kRetrieved,
             {Kind::OutsideAddress, "1.2.3.4/EndTran/"},
             kNodeDataEnd});

        // Adverts.
        row("advert", {"/Adver/ http://b.example\r\n"}, {{Kind::Advert, "http://b.example"}});
        // "/Adver/" with nothing after it gives an advert with empty text and no other replies.
        row("advert without an address", {"/Adver/"}, {{Kind::Advert}});

        // Empty and garbled chunks.
        row("empty chunk", {""}, {});
        // The explicit length 5 keeps the embedded "\0" and the "/W" after it.
        row("garbled chunk", {QByteArray("\x01\xff\x00/W", 5)}, {kAnswered, kNodeData, kNodeDataEnd});
    }

    void replies()
    {
        QFETCH(Chunks, chunks);
        QFETCH(Replies, replies);
        ReplyReader reader;
        Replies read;
        // One reader takes every chunk in order, so a webcam reply begun in one chunk can be
        // completed by a later one.
        for (const QByteArray& chunk : chunks)
            read += reader.read(chunk);
        QCOMPARE(read, replies);
    }

    // A webcam reply that grows beyond the collector's capacity is dropped whole, and
    // its end tag then completes nothing.
    void anOversizedWebCamReplyIsDropped()
    {
        ReplyReader reader;
        reader.read("/WC/1,a");
        const QByteArray piece(1024 * 1024, 'x');
        bool dropped = false;
        // Up to five 1 MiB pieces are fed after "/WC/1,a". The loop stops at the first read that
        // reports a drop, so the collector must give up within about 5 MiB.
        for (int i = 0; i < 5 && !dropped; ++i)
            dropped = reader.read(piece).contains(Reply{Kind::WebCamReplyDropped});
        QVERIFY(dropped);
        // After the drop nothing is left open, so the end tag completes no webcam reply.
        const Replies afterwards = reader.read("/EndTran/");
        QVERIFY(std::none_of(afterwards.begin(), afterwards.end(),
                             [](const Reply& reply) { return reply.kind == Kind::WebCamReply; }));
    }
};

QTEST_GUILESS_MAIN(ReplyReaderTest)
#include "test_replyreader.moc"
