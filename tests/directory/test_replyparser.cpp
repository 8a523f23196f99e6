// The reply handling without sockets: chunks in clear handed to the reflector
// connection one by one, as the data arrival hands them, and what each sequence
// leaves in the windows, the settings, ServerSettings.txt and the session's state.
#include "Control.h"
#include "FakeReflector.h"
#include "FileContent.h"
#include "FrameWorld.h"
#include "ScriptedDialogs.h"
#include "SessionSettled.h"
#include "SessionStateForTests.h"

#include "TestWindows.h"
#include "Wait.h"
#include "directory/MainWindow.h"
#include "link/LocatorResults.h"
#include "link/ReflectorSession.h"
#include "link/UserSettingsFile.h"
#include "link/WebCamReplyCollector.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/Codec.h"
#include "platform/OneShotTimer.h"
#include "platform/SocketControl.h"
#include "tools/LocatorWindow.h"
#include "ui/PanelStatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <optional>

using Chunks = QList<QByteArray>;
using Lines = QList<QByteArray>;

namespace {

// What a sequence of chunks must leave; a field left empty is not checked.
struct Effects {
    std::optional<QByteArray> status = std::nullopt; // main status panel 1
    std::optional<QByteArray> onLine = std::nullopt; // main status panel 2
    // Text of the user settings window's txtUserID box.
    std::optional<QByteArray> userId = std::nullopt;
    // Text of the user settings window's txtPassword box.
    std::optional<QByteArray> password = std::nullopt;
    std::optional<QByteArray> outsideAddress = std::nullopt; // user settings' box
    std::optional<QByteArray> addressLabel = std::nullopt;   // the status window's label
    std::optional<QByteArray> serverSettings = std::nullopt; // ServerSettings.txt
    // Entries of the locator's List1, in row order.
    std::optional<Lines> locatorList = std::nullopt;
    // Text of the locator's Label2 sentence.
    std::optional<QByteArray> locatorSentence = std::nullopt;
    // Panel 1 of the locator's StatusBar1.
    std::optional<QByteArray> locatorStatus = std::nullopt;
    // What locator.summaryHasEntries() reports.
    std::optional<bool> hasEntries = std::nullopt;
    // The session's collected webcam reply.
    std::optional<QByteArray> nodeBuffer = std::nullopt;
    std::optional<QStringList> boxes = std::nullopt; // message box texts, in order
    std::optional<QByteArray> advert = std::nullopt; // the advert address
    // The session state's loginFailed flag.
    std::optional<bool> loginFailed = std::nullopt;
    std::optional<Lines> log = std::nullopt;          // the log lines the chunks added
    std::optional<bool> ended = std::nullopt;         // the program was ended
    std::optional<bool> settingsShown = std::nullopt; // the user settings window is visible
};

// What the session asked the reflector before the chunks came: the reflector sends new
// addresses only with an answer, and the new password only as the answer to a password
// change.
enum class Asked { Nothing, Query, PasswordChange };

// ServerSettings.txt as init writes it: the primary line, then the backup line. Rows that expect
// the file unchanged compare against this.
const QByteArray kOldSettings = "old.primary\r\nold.backup\r\n";
// A complete two-record reply, from the /WC/ start tag to the /EndTran/ end tag, that several rows
// split at different points.
const QByteArray kWebCamReply = "/WC/1,http://a,,Beach Cam,N,,Paris,IEStream\r\n"
                                "2,rtsp://b,,Harbour,Y,pw,Paris,RealPlay\r\n/EndTran/";
// Text of the box that rows expect after three no-data replies in a row.
const QByteArray kHint = "Please use Cam Locator to help you find Webcams. Click the YES button to use Cam Locator.";
// Text of the box that rows expect for a second login.
const QByteArray kMultiLogin = "The same User is Logged in from Different Locations....\r\n"
                               "Disconnecting from the Server...\r\nSystem Shutdown...";
// Main panel 1 text that rows expect after a webcam reply, an outside address, and chunks whose
// tag is not matched in its letter case.
const QByteArray kLoaded = "Webcam Locations load complete...!!!";
// Log line that goes with kLoaded; its leading space is part of the line.
const QByteArray kRetrieved = " Data Retrieved Successfully";
// Log line for a password answer that is refused.
const QByteArray kPasswordNotTaken = "Password change answer not taken: no password change waits for it";
// Log line for reflector addresses that are refused.
const QByteArray kAddressesNotTaken =
    "New reflector addresses not taken: they came before any request on the connection";

// Builds the locator sentence for the "Animals" topic that init puts in cmbTopics; for example,
// "3" gives "... there are 3 webcams ...".
QByteArray topicSentence(const QByteArray& count)
{
    return "For the Topic = Animals there are " + count + " webcams located at these nodes. ";
}

// Each log line ends in "\r\n". Splitting on '\n' leaves an empty last piece, which is removed,
// and a '\r' on each line, which chop drops. For example, "a\r\nb\r\n" gives {"a", "b"}, and an
// empty log gives no lines.
Lines logLines(const QByteArray& log)
{
    Lines lines = log.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

// Converts widget text to Windows-1252 bytes so it can be compared with the byte literals in the
// rows.
QByteArray text(const QString& widgetText)
{
    return platform::toCp1252(widgetText);
}

// Reads the list's entries from the first row to the last.
Lines listEntries(const QListWidget& list)
{
    Lines entries;
    for (int row = 0; row < list.count(); ++row)
        entries << text(list.item(row)->text());
    return entries;
}

// A locator topic result of many entries, as one chunk of about 40 KB.
QByteArray largeTopicResult(Lines& entries)
{
    // The count before the semicolon matches the 4000 entries. Each entry is followed by a comma,
    // so there is a trailing comma, and the 4000 entries of about ten bytes each come to the 40
    // KB.
    QByteArray chunk = "/SumReqRet/ 4000;";
    for (int i = 0; i < 4000; ++i) {
        entries << "Node " + QByteArray::number(i);
        chunk += entries.last() + ",";
    }
    return chunk;
}

} // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Effects)
Q_DECLARE_METATYPE(Asked)

class ReplyParserTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this before every test function and before every data row, so each row starts from
    // a new world.
    void init()
    {
        // Builds a new FrameWorld; cleanup destroys it after the row.
        world_.emplace();
        // The start-up choice may show the user settings window when its step comes,
        // which on a slow machine is inside a row: these rows look at the replies alone.
        control<platform::OneShotTimer>(testWindows().main(), "Timer9")->stop();
        world_->keepStatusTexts();
        // Rows about reflector addresses start from these two old lines.
        world_->writeProgramFile("ServerSettings.txt", kOldSettings);
        UserSettingsWindow& user = testWindows().link.userSettings();
        control<QLineEdit>(user, "txtUserID")->setText("42");
        control<QLineEdit>(user, "txtPassword")->setText("secret");
        control<QLineEdit>(user, "txtIPAddress")->setText("9.9.9.9");
        control<QLabel>(testWindows().link.status(), "lblDBServerIPAddr")->setText("9.9.9.9");
        LocatorWindow& locator = testWindows().tools.locator();
        // The topic that topicSentence names; the search rows quote the search string "beach" set
        // next.
        control<QComboBox>(locator, "cmbTopics")->addItem("Animals");
        control<QLineEdit>(locator, "Text1")->setText("beach");
    }

    // Destroys the world so nothing is left over for the next row.
    void cleanup() { world_.reset(); }

    // Each row gives the chunks to feed in order, the effects to check afterwards, and what was
    // asked of the reflector first.
    void chunks_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<Effects>("effects");
        QTest::addColumn<Asked>("asked");
        // Rows that leave asked out behave as if nothing was asked.
        auto row = [](const char* name, Chunks chunks, Effects effects, Asked asked = Asked::Nothing) {
            QTest::newRow(name) << chunks << effects << asked;
        };
        const Asked change = Asked::PasswordChange;

        // The login's outcomes.
        row("login accepted", {"/Login Successful/, 123 \\"},
            {.status = "Login Successful...",
             .userId = "123",
             .loginFailed = false,
             .log = Lines{"Login Successful...", "Login Successful..."},
             .settingsShown = false});
        // The ID is taken from after the tag's comma; with nothing there, the box keeps the "42"
        // that init wrote.
        row("login accepted without an ID keeps the stored one", {"/Login Successful/,"},
            {.userId = "42", .loginFailed = false});
        // The login tag is found after an earlier /Count/ reply in the same chunk, and the ID ends
        // at the backslash, giving "77".
        row("login accepted after another reply in the chunk", {"/Count/,5/Login Successful/,77\\"}, {.userId = "77"});
        // A refused login sets loginFailed and leaves the user settings window showing.
        row("login rejected", {"/Login Failed/"},
            {.loginFailed = true, .log = Lines{"Login Failed..."}, .settingsShown = true});
        // Tags match only in their own letter case, so this chunk gives the same status and log
        // line as node data and counts as no failed login.
        row("login tag in other letter case", {"/login failed/"},
            {.status = kLoaded, .loginFailed = false, .log = Lines{kRetrieved}});

        // The password change.
        row("password changed", {"/PasswordUpdated/,n3w"},
            {.status = "Password Update was successful...",
             .password = "n3w",
             .log = Lines{"Password Update was successful..."}},
            change);
        // With no password after the tag, the box keeps "secret" even though the status reports
        // success.
        row("password changed without the password keeps it", {"/PasswordUpdated/"},
            {.status = "Password Update was successful...", .password = "secret"}, change);
        // The "\r\n" after the new password is removed before it is stored.
        row("password changed, line end removed", {"/PasswordUpdated/,n3w\r\n"}, {.password = "n3w"}, change);
        // The box takes a twelve-character password from the reply even though the user could not
        // type one that long.
        row("password changed to one longer than can be typed", {"/PasswordUpdated/,twelve-chars"},
            {.password = "twelve-chars"}, change);
        // A refusal leaves the password unchanged, whatever follows the comma.
        row("password refused", {"/PasswordUpdatedFailed/,x"},
            {.status = "Password Update was NOT successful...",
             .password = "secret",
             .log = Lines{"Password Update was NOT successful..."}},
            change);
        // A password change takes only one answer: the first is taken, and the second is refused
        // with kPasswordNotTaken.
        row("one answer to a password change", {"/PasswordUpdated/,n3w", "/PasswordUpdated/,evil"},
            {.password = "n3w", .log = Lines{"Password Update was successful...", kPasswordNotTaken}}, change);
        // With no password change sent, the answer is refused.
        row("password change nobody asked for", {"/PasswordUpdated/,evil"},
            {.password = "secret", .log = Lines{kPasswordNotTaken}});
        // A refusal that nobody asked for is refused as well and leaves main panel 1 empty.
        row("password refusal nobody asked for", {"/PasswordUpdatedFailed/"},
            {.status = "", .password = "secret", .log = Lines{kPasswordNotTaken}});
        // An answer to a query does not count as an answer to a password change.
        row("password change as the answer to a query", {"/PasswordUpdated/,evil"},
            {.password = "secret", .log = Lines{kPasswordNotTaken}}, Asked::Query);

        // Addresses.
        row("outside address", {"/IP/1.2.3.4"},
            {.status = kLoaded,
             .outsideAddress = "1.2.3.4",
             .addressLabel = "1.2.3.4",
             .nodeBuffer = "",
             .log = Lines{kRetrieved}});
        // The /IP/ tag is found after leading text, and the address ends before the line end.
        row("outside address after other text", {"xx/IP/5.6.7.8\r\n"},
            {.outsideAddress = "5.6.7.8", .addressLabel = "5.6.7.8"});
        row("empty outside address keeps the stored one", {"/IP/"},
            {.outsideAddress = "9.9.9.9", .addressLabel = "9.9.9.9"});
        // The address rows below send a query first, so new addresses count as an answer.
        const Asked query = Asked::Query;
        // The primary address is in square brackets and the backup in braces, with the spaces
        // around them dropped. The file is written as the primary line, then the backup line, each
        // ending in "\r\n".
        row("new reflector addresses", {"\\LoadIP\\ [ 10.0.0.1 ] { 10.0.0.2 }"},
            {.serverSettings = "10.0.0.1\r\n10.0.0.2\r\n"}, query);
        // Only the pair that is present replaces its line.
        row("new primary address alone keeps the backup line", {"\\LoadIP\\[10.0.0.1]"},
            {.serverSettings = "10.0.0.1\r\nold.backup\r\n"}, query);
        // Braces alone replace only the second line.
        row("new backup address alone keeps the primary line", {"\\LoadIP\\{10.0.0.2}"},
            {.serverSettings = "old.primary\r\n10.0.0.2\r\n"}, query);
        // Without any brackets, the file stays as init wrote it.
        row("address pairs missing change nothing", {"\\LoadIP\\"}, {.serverSettings = kOldSettings}, query);
        row("line break inside an address is removed", {"\\LoadIP\\[10.0.\r\n0.1]{b}"},
            {.serverSettings = "10.0.0.1\r\nb\r\n"}, query);
        // A lowercase tag leaves the file untouched.
        row("address tag in other letter case", {"\\loadip\\[10.0.0.1]"}, {.serverSettings = kOldSettings}, query);
        // With no request made on the connection, the addresses are refused. The log shows the
        // refusal first, then kRetrieved.
        row("new reflector addresses before any request", {"\\LoadIP\\[6.6.6.6]{7.7.7.7}"},
            {.serverSettings = kOldSettings, .log = Lines{kAddressesNotTaken, kRetrieved}});

        // Counts and the locator.
        row("webcams on line", {"/Count/,57"}, {.onLine = "Total # of Webcams on Line = 57", .log = Lines{}});
        // /Count/ with no number leaves panel 2 empty and adds no log line.
        row("webcams on line without a number", {"/Count/"}, {.onLine = "", .log = Lines{}});
        // The number before the semicolon is the count that the sentence shows; the entries after
        // it are separated by commas.
        row("topic result", {"/SumReqRet/ 3;a,b,c"},
            {.locatorList = Lines{"a", "b", "c"},
             .locatorSentence = topicSentence("3"),
             .locatorStatus = "Webcam Data returned OK ...",
             .hasEntries = true});
        // Only entries from the second on mark the locator as showing entries.
        row("topic result with a placeholder", {"/SumReqRet/ 2;a,/NDF/"},
            {.locatorList = Lines{"a"}, .locatorSentence = topicSentence("2"), .hasEntries = false});
        // A single entry with no comma is still listed.
        row("topic result without a comma", {"/SumReqRet/ 1;a"},
            {.locatorList = Lines{"a"}, .locatorSentence = topicSentence("1"), .hasEntries = false});
        // A trailing comma does not make an empty second entry.
        row("topic result with a trailing comma lists its entry once", {"/SumReqRet/ 1;a,"},
            {.locatorList = Lines{"a"}, .locatorSentence = topicSentence("1"), .hasEntries = false});
        // With no count and no entries, the list is empty and the sentence shows 0.
        row("topic result without entries", {"/SumReqRet/ "},
            {.locatorList = Lines{}, .locatorSentence = topicSentence("0"), .hasEntries = false});
        // Search entries are separated by slashes, and the leading slash makes no empty entry. The
        // sentence does not show the count as given: 12 shows as 10.
        row("search result", {"/SumReqRetText/ 12;/a/b"},
            {.locatorList = Lines{"a", "b"},
             .locatorSentence = "For the Search String = \"beach\" there are 10 "
                                "webcams located at these nodes. ",
             .locatorStatus = "Webcam Data returned OK ..."});
        // A closing slash does not add an empty last entry.
        row("search result with a closing slash lists no empty entry", {"/SumReqRetText/ 12;/a/b/"},
            {.locatorList = Lines{"a", "b"}});
        // A count of 1 shows as 0, but its entry is still listed.
        row("search result count below 2 shows 0", {"/SumReqRetText/ 1;/a"},
            {.locatorList = Lines{"a"},
             .locatorSentence = "For the Search String = \"beach\" there are 0 "
                                "webcams located at these nodes. "});
        // A count that is not a number shows as 0.
        row("search result garbled count shows 0", {"/SumReqRetText/ x;/a"},
            {.locatorSentence = "For the Search String = \"beach\" there are 0 webcams located at these nodes. "});
        // A topic with no webcams writes the topic sentence with 0. The main status and the log
        // are the same as for node data, and the collected reply stays empty.
        row("no webcams for the topic", {"/SumReqNDF/"},
            {.status = kLoaded,
             .locatorSentence = topicSentence("0"),
             .locatorStatus = "No Webcams for this Topic ...",
             .nodeBuffer = "",
             .log = Lines{kRetrieved}});
        // This sentence quotes the search string without the double quotes that the search result
        // sentence uses.
        row("no webcams for the search", {"/SumReqNDFText/"},
            {.locatorSentence = "For the Search String beach there are 0 webcams located at these nodes. ",
             .locatorStatus = "No Webcams Descriptions contain the Search String ..."});
        // A lowercase tag lists nothing.
        row("locator tag in other letter case", {"/sumreqret/ 3;a,b"}, {.locatorList = Lines{}});

        // Places without webcams, and the hint.
        row("no data", {"/NDF/"},
            {.status = "No Data found at this node..", .hasEntries = false, .boxes = QStringList{}, .log = Lines{}});
        // The third no-data reply in a row brings the hint box.
        row("three no-data replies bring the hint", {"/NDF/", "/NDF/", "/NDF/"}, {.boxes = QStringList{kHint}});
        // The webcam reply resets the count, so two replies and then two more never reach three.
        row("a webcam reply in between starts the count again", {"/NDF/", "/NDF/", kWebCamReply, "/NDF/", "/NDF/"},
            {.boxes = QStringList{}});
        // The count starts again after the hint: five replies bring one box, because the fourth
        // and fifth count only to two.
        row("the count starts again after the hint", {"/NDF/", "/NDF/", "/NDF/", "/NDF/", "/NDF/"},
            {.boxes = QStringList{kHint}});

        // Webcam replies.
        row("webcam reply in one chunk", {kWebCamReply},
            {.status = kLoaded, .nodeBuffer = kWebCamReply, .log = Lines{kRetrieved}});
        // Split at bytes 30 and 70, the reply is still collected whole.
        row("webcam reply in three chunks", {kWebCamReply.left(30), kWebCamReply.mid(30, 40), kWebCamReply.mid(70)},
            {.status = kLoaded, .nodeBuffer = kWebCamReply});
        // A chunk after the end tag is not added to a finished reply.
        row("a later chunk is not added to a complete reply", {kWebCamReply, "late"}, {.nodeBuffer = kWebCamReply});
        // A new /WC/ start throws the earlier reply away.
        row("a new reply replaces the old one", {kWebCamReply, "/WC/3,x/EndTran/"}, {.nodeBuffer = "/WC/3,x/EndTran/"});
        // Without a /WC/ start, a record piece is not collected.
        row("a piece without a reply begun is not collected", {"1,http://a,,Cam,N,,Paris,IEStream"},
            {.status = kLoaded, .nodeBuffer = ""});
        // The lowercase /wc/ starts no reply.
        row("webcam tag in other letter case", {"/wc/1,x/EndTran/"}, {.nodeBuffer = ""});

        // Adverts and the second login.
        row("advert", {"/Adver/http://ads.example/a"}, {.advert = "http://ads.example/a", .log = Lines{}});
        // A later advert replaces the pending address, with the leading space and trailing CR LF
        // removed.
        row("a later advert replaces the address", {"/Adver/http://a.example", "/Adver/ http://b.example\r\n"},
            {.advert = "http://b.example"});
        // An advert with no address leaves the pending one in place.
        row("an advert without an address keeps the one pending", {"/Adver/http://a.example", "/Adver/"},
            {.advert = "http://a.example"});
        // A second login shows its box and ends the program once.
        row("logged in elsewhere", {"/Multi Login/"}, {.boxes = QStringList{kMultiLogin}, .ended = true});
        // A lowercase tag shows no box and does not end the program.
        row("second login tag in other letter case", {"/multi login/"}, {.boxes = QStringList{}, .ended = false});

        // Empty and garbled chunks.
        row("empty chunk", {""}, {.nodeBuffer = "", .log = Lines{}});
        // The explicit length of 5 keeps the zero byte and the two bytes after it, which a plain C
        // string would cut off.
        row("garbled chunk", {QByteArray("\x01\xff\x00/W", 5)}, {.status = kLoaded, .nodeBuffer = "", .log = Lines{}});

        // Adds numbered records until the reply reaches 40 KB; each URL is numbered by the reply's
        // size so far.
        QByteArray large = "/WC/";
        while (large.size() < 40 * 1024)
            large += "1,http://cam.example/" + QByteArray::number(large.size()) + ",,Cam,N,,Paris,IEStream\r\n";
        large += "/EndTran/";
        // Even at this size, the reply in one chunk is collected whole.
        row("40 KB webcam reply", {large}, {.status = kLoaded, .nodeBuffer = large});
        // largeTopicResult fills entries with the names it writes, and the row expects them back
        // in the same order.
        Lines entries;
        const QByteArray topics = largeTopicResult(entries);
        row("40 KB topic result", {topics}, {.locatorList = entries, .locatorSentence = topicSentence("4000")});
    }

    void chunks()
    {
        // QFETCH reads the current row's columns by the names that chunks_data gave them.
        QFETCH(Chunks, chunks);
        QFETCH(Effects, effects);
        QFETCH(Asked, asked);
        // A reflector is made in every row, but ask only listens on it when something is asked.
        FakeReflector reflector; // silent: the chunks stand for its answer
        if (asked != Asked::Nothing)
            ask(asked, reflector);
        ReflectorConnection& client = testSession().connection();
        // The log's size is noted first, so the log check sees only the lines the chunks added.
        const qsizetype logBefore = testWindows().link.status().logText().size();

        // Chunks are handed over one at a time, in order, as data arrival would hand them over.
        for (const QByteArray& chunk : chunks)
            client.receiveChunk(chunk);
        // The answers of boxes shown without waiting, and what they start, come from the event loop.
        QCoreApplication::processEvents();

        const UserSettingsWindow& user = testWindows().link.userSettings();
        const LocatorWindow& locator = testWindows().tools.locator();
        const MainWindow& main = testWindows().main();
        // Each effect is checked only when the row sets it.
        if (effects.status)
            QCOMPARE(control<ui::PanelStatusBar>(main, "stsWorld")->panelText(1), *effects.status);
        if (effects.onLine)
            QCOMPARE(control<ui::PanelStatusBar>(main, "stsWorld")->panelText(2), *effects.onLine);
        if (effects.userId)
            QCOMPARE(text(control<QLineEdit>(user, "txtUserID")->text()), *effects.userId);
        if (effects.password)
            QCOMPARE(text(control<QLineEdit>(user, "txtPassword")->text()), *effects.password);
        if (effects.outsideAddress)
            QCOMPARE(text(control<QLineEdit>(user, "txtIPAddress")->text()), *effects.outsideAddress);
        if (effects.addressLabel)
            QCOMPARE(text(control<QLabel>(testWindows().link.status(), "lblDBServerIPAddr")->text()),
                     *effects.addressLabel);
        if (effects.serverSettings)
            QCOMPARE(fileContent(world_->folder().filePath("ServerSettings.txt")), *effects.serverSettings);
        if (effects.locatorList)
            QCOMPARE(listEntries(*control<QListWidget>(locator, "List1")), *effects.locatorList);
        if (effects.locatorSentence)
            QCOMPARE(text(control<QLabel>(locator, "Label2")->text()), *effects.locatorSentence);
        if (effects.locatorStatus)
            QCOMPARE(control<ui::PanelStatusBar>(locator, "StatusBar1")->panelText(1), *effects.locatorStatus);
        if (effects.hasEntries)
            QCOMPARE(locator.summaryHasEntries(), *effects.hasEntries);
        if (effects.nodeBuffer)
            QCOMPARE(testSession().collectedWebCamReply(), *effects.nodeBuffer);
        if (effects.boxes)
            QCOMPARE(world_->folder().dialogs().messageTexts(), *effects.boxes);
        if (effects.advert)
            QCOMPARE(testSession().state().advertUrl, *effects.advert);
        if (effects.loginFailed)
            QCOMPARE(testSession().state().loginFailed, *effects.loginFailed);
        if (effects.log)
            QCOMPARE(logLines(testWindows().link.status().logText().mid(logBefore)), *effects.log);
        // The end comes by way of the event loop, so this retries until the count is 1, or stays 0
        // when no end is expected.
        if (effects.ended)
            QTRY_COMPARE(world_->folder().endProcessCalls().size(), *effects.ended ? 1 : 0);
        if (effects.settingsShown)
            QCOMPARE(user.isVisible(), *effects.settingsShown);
    }

    // The hint's box and its answers: Yes opens the locator with its topic list enabled.
    void theHintOpensTheLocatorOnYes_data()
    {
        // Every answer to the hint box, and whether it opens the locator.
        QTest::addColumn<platform::MessageAnswer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Yes") << platform::MessageAnswer::Yes << true;
        QTest::newRow("No") << platform::MessageAnswer::No << false;
        QTest::newRow("Cancel") << platform::MessageAnswer::Cancel << false;
    }

    void theHintOpensTheLocatorOnYes()
    {
        QFETCH(platform::MessageAnswer, answer);
        QFETCH(bool, opened);
        // The answer is queued before the replies, so the hint box takes it when it comes.
        world_->folder().dialogs().queueAnswer(answer);
        // The locator, once it is up, enables its topics only for a user logged in.
        setLoggedIn(testSession(), true);
        // Three no-data replies in a row bring the hint box.
        for (int i = 0; i < 3; ++i)
            testSession().connection().receiveChunk("/NDF/");
        QCoreApplication::processEvents(); // the box's answer
        // The last box that was recorded is the hint.
        const platform::MessageBoxRequest& box = world_->folder().dialogs().messageBoxes().constLast();
        QCOMPARE(box.title, QStringLiteral("Helpful Hint"));
        QCOMPARE(box.buttons, platform::MessageButtons::YesNoCancel);
        QCOMPARE(box.icon, platform::MessageIcon::None);
        QCOMPARE(testWindows().tools.locator().isVisible(), opened);
        // cmbTopics is enabled only when the locator was opened, for the user that was set as
        // logged in.
        QCOMPARE(control<QComboBox>(testWindows().tools.locator(), "cmbTopics")->isEnabled(), opened);
    }

    // A value that UserSettings.txt could not hold and give back is not taken from a
    // reply: the stored one stays, the log says why, and saving goes on working, for the
    // reply's own save and for the user's next one.
    void aValueTheSettingsFileCannotHoldIsNotTaken_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("logLine");
        // Log line for an ID that holds a double quote, a carriage return or a line feed.
        const QByteArray userId = "User ID from the reflector not taken: it holds a double quote or a line break";
        // Log line for a password that holds byte 255.
        const QByteArray password = "New password from the reflector not taken: it holds code 255, "
                                    "which the settings file cannot give back";
        // The backslash ends the ID, so the ID taken would be 7"8.
        QTest::newRow("double quote in the user ID") << QByteArray("/Login Successful/,7\"8\\") << userId;
        QTest::newRow("carriage return in the user ID") << QByteArray("/Login Successful/,7\r8\\") << userId;
        QTest::newRow("line feed in the user ID") << QByteArray("/Login Successful/,7\n8\\") << userId;
        // The \xFF byte is code 255, which the settings file cannot give back.
        QTest::newRow("code 255 in the new password") << QByteArray("/PasswordUpdated/,n\xFFw") << password;
    }

    void aValueTheSettingsFileCannotHoldIsNotTaken()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, logLine);
        UserSettingsWindow& user = testWindows().link.userSettings();
        FakeReflector reflector;
        // Only the password row sends a password change first; a login reply needs nothing asked.
        if (chunk.startsWith("/PasswordUpdated/"))
            ask(Asked::PasswordChange, reflector);

        testSession().connection().receiveChunk(chunk);

        // Both boxes still hold init's values.
        QCOMPARE(text(control<QLineEdit>(user, "txtUserID")->text()), QByteArray("42"));
        QCOMPARE(text(control<QLineEdit>(user, "txtPassword")->text()), QByteArray("secret"));
        // The log gives the reason the value was refused.
        QVERIFY(logLines(testWindows().link.status().logText()).contains(logLine));
        // Refusing the value shows no message box.
        QCOMPARE(world_->folder().dialogs().messageTexts(), QStringList{});
        // The file, read back after the reply's own save, holds the values that were kept.
        StoredUserSettings stored = readUserSettingsFile();
        QCOMPARE(stored.userId, QByteArray("42"));
        // The password is stored as a code list and turned back into text here.
        QCOMPARE(passwordFromCodeList(stored.passwordCodes), QByteArray("secret"));

        // The user's next save still works and keeps the ID in the file.
        control<QLineEdit>(user, "txtUserName")->setText("alice");
        user.save();
        QCOMPARE(world_->folder().dialogs().messageTexts(), QStringList{});
        stored = readUserSettingsFile();
        QCOMPARE(stored.userName, QByteArray("alice"));
        QCOMPARE(stored.userId, QByteArray("42"));
    }

    // No-data replies that come while the hint is open are handled without a box of
    // their own; after it has closed, the third reply in a row brings it again.
    void oneHintBoxAtATime()
    {
        // Held boxes stay open until answerHeldBox closes them.
        ScriptedDialogs& dialogs = world_->folder().dialogs();
        dialogs.holdBoxesOpen(true);
        ReflectorConnection& client = testSession().connection();
        // Three replies bring the first hint box.
        for (int i = 0; i < 3; ++i)
            client.receiveChunk("/NDF/");
        QCOMPARE(dialogs.messageTexts(), QStringList{kHint});

        // While it is up, replies are handled and open no other box.
        ui::PanelStatusBar* statusBar = control<ui::PanelStatusBar>(testWindows().main(), "stsWorld");
        // Panel 1 is cleared before each reply, so the status check proves that each reply was
        // handled while the box was open.
        for (int i = 0; i < 9; ++i) {
            statusBar->setPanelText(1, {});
            client.receiveChunk("/NDF/");
            QCOMPARE(statusBar->panelText(1), QByteArray("No Data found at this node.."));
        }
        QCOMPARE(dialogs.messageTexts(), QStringList{kHint});

        // Closing the box lets the next three replies in a row bring the hint again.
        dialogs.answerHeldBox(platform::MessageAnswer::Cancel);
        for (int i = 0; i < 3; ++i)
            client.receiveChunk("/NDF/");
        QCOMPARE(dialogs.messageTexts(), QStringList({kHint, kHint}));
    }

    // The program ends once for a second login, however many such replies come while
    // its box is open, and only after the box is closed.
    void oneEndForSecondLogins()
    {
        ScriptedDialogs& dialogs = world_->folder().dialogs();
        // The box stays open, so none of the replies can end the program yet.
        dialogs.holdBoxesOpen(true);
        for (int i = 0; i < 4; ++i)
            testSession().connection().receiveChunk("/Multi Login/");
        QCOMPARE(dialogs.messageTexts(), QStringList{kMultiLogin});
        // Nothing ends while the box is open.
        QCOMPARE(world_->folder().endProcessCalls(), QList<int>{});

        dialogs.answerHeldBox(platform::MessageAnswer::Ok);
        // The end runs by way of the event loop after the answer, so the check retries until it
        // happens.
        QTRY_COMPARE(world_->folder().endProcessCalls(), QList<int>{0});
        // A further reply after the end shows no box and ends nothing again.
        testSession().connection().receiveChunk("/Multi Login/");
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.messageTexts(), QStringList{kMultiLogin});
        QCOMPARE(world_->folder().endProcessCalls(), QList<int>{0});
    }

    // A no-data reply while the locator is open and shows no entries rewrites its sentence.
    void noDataWritesTheOpenLocatorsSentence()
    {
        LocatorWindow& locator = testWindows().tools.locator();
        control<QLabel>(locator, "Label2")->setText("earlier");
        testSession().connection().receiveChunk("/NDF/");
        QCOMPARE(text(control<QLabel>(locator, "Label2")->text()), QByteArray("earlier")); // closed: untouched

        // From here on, the locator counts as open.
        locator.setSummaryOpen(true);
        // With two entries, a and b, the locator counts as showing entries.
        testSession().connection().receiveChunk("/SumReqRet/ 1;a,b");
        QVERIFY(locator.summaryHasEntries());
        testSession().connection().receiveChunk("/NDF/"); // entries shown: the sentence stays
        QCOMPARE(text(control<QLabel>(locator, "Label2")->text()), topicSentence("1"));
        // This no-data reply clears the entries flag, so the next one rewrites the sentence.
        QVERIFY(!locator.summaryHasEntries());
        testSession().connection().receiveChunk("/NDF/");
        // With no entries shown, the sentence is rewritten for 0.
        QCOMPARE(text(control<QLabel>(locator, "Label2")->text()), topicSentence("0"));
    }

    // The status text after a reply is cleared 2 s (no data) or 4 s (node data) later.
    void theStatusTextIsClearedLater()
    {
        MainWindow& main = testWindows().main();
        testSession().connection().receiveChunk("/NDF/");
        const platform::OneShotTimer* statusClear = control<platform::OneShotTimer>(main, "Timer4");
        // The same timer is restarted with each reply's own delay: 2000 ms after no data.
        QCOMPARE(statusClear->interval(), 2000);
        testSession().connection().receiveChunk("/IP/1.2.3.4");
        // After the node data, the delay is 4000 ms.
        QCOMPARE(statusClear->interval(), 4000);
        const ui::PanelStatusBar* statusBar = control<ui::PanelStatusBar>(main, "stsWorld");
        // Waits up to 8 s for panel 1 to clear.
        QVERIFY(waitUntil([&] { return statusBar->panelText(1).isEmpty(); }, 8000));
    }

    // Only the last advert opens, once, as a web page through the launcher; an address
    // that is no web page is never opened.
    void theAdvertOpensTenSecondsLater()
    {
        RecordingLauncher& launcher = world_->folder().launcher();
        ReflectorConnection& client = testSession().connection();
        client.receiveChunk("/Adver/http://a.example/x");
        client.receiveChunk("/Adver/https://b.example/y?z=1");
        // The advert timer waits 10 s before opening the page.
        QCOMPARE(testSession().advertTimer().interval(), 10000);
        // Waits up to 20 s for the first page to open.
        QVERIFY(waitUntil([&] { return !launcher.pages().isEmpty(); }, 20000));
        // The extra wait would catch a second opening.
        QTest::qWait(300);
        // Only the later advert is opened, as a web page.
        QCOMPARE(launcher.pages(), QList<QUrl>{QUrl("https://b.example/y?z=1")});
        // The advert is not started as a program.
        QVERIFY(launcher.starts().isEmpty());

        // Neither of these addresses is a web page.
        client.receiveChunk("/Adver/file:///etc/passwd");
        client.receiveChunk("/Adver/-x http://c.example");
        // Once the timer has stopped, neither address has been opened.
        QVERIFY(waitUntil([&] { return !testSession().advertTimer().isActive(); }, 20000));
        QCOMPARE(launcher.pages().size(), 1);
    }

    // The collection hands a reply over once it is complete, however it is split.
    void collectingWebCamReplies_data()
    {
        QTest::addColumn<Chunks>("starts"); // chunks that hold "/WC/" are started, the others appended
        QTest::addColumn<Chunks>("handedOver");
        const QByteArray reply = kWebCamReply;
        // Position of the nine-character end tag in the reply.
        const qsizetype end = reply.indexOf("/EndTran/");
        QTest::newRow("one chunk") << Chunks{reply} << Chunks{reply};
        QTest::newRow("three chunks") << Chunks{reply.left(10), reply.mid(10, 50), reply.mid(60)} << Chunks{reply};
        // Cuts after 1 to 8 characters split the end tag at every point inside it.
        for (int cut = 1; cut < 9; ++cut) {
            QTest::addRow("end tag cut after %d", cut)
                << Chunks{reply.left(end + cut), reply.mid(end + cut)} << Chunks{reply};
        }
        // The end tag in three pieces of 2, 4 and 3 characters.
        QTest::newRow("end tag cut in three")
            << Chunks{reply.left(end + 2), reply.mid(end + 2, 4), reply.mid(end + 6)} << Chunks{reply};
        // After the reply is complete, the later pieces do not complete another one.
        QTest::newRow("later pieces load nothing again") << Chunks{reply, "x", "/EndTran/"} << Chunks{reply};
        // The start keeps the whole chunk, so the end tag before it is part of the reply.
        QTest::newRow("an end tag before the start tag does not end it")
            << Chunks{"/EndTran//WC/1,a", "/EndTran/"} << Chunks{"/EndTran//WC/1,a/EndTran/"};
        // With no end tag, nothing is handed over.
        QTest::newRow("unfinished") << Chunks{"/WC/1,a", "2,b"} << Chunks{};
        QTest::newRow("the next reply loads again") << Chunks{reply, reply} << Chunks{reply, reply};
        // The end tag without a start completes nothing.
        QTest::newRow("pieces before any reply") << Chunks{"1,a", "/EndTran/"} << Chunks{};
        // The second start throws away "/End", so "Tran/" does not complete "/WC/2,bTran/".
        QTest::newRow("tag split but not across a new reply") << Chunks{"/WC/1,a/End", "/WC/2,b", "Tran/"} << Chunks{};
    }

    void collectingWebCamReplies()
    {
        QFETCH(Chunks, starts);
        QFETCH(Chunks, handedOver);
        WebCamReplyCollector collector;
        Chunks loaded;
        for (const QByteArray& chunk : starts) {
            // The step reports complete only once the end tag is in.
            const WebCamReplyCollector::Step step =
                chunk.contains("/WC/") ? collector.start(chunk) : collector.append(chunk);
            if (step.complete)
                loaded << *step.complete;
        }
        QCOMPARE(loaded, handedOver);
    }

    void anOversizedReplyIsDropped()
    {
        WebCamReplyCollector collector;
        // A start that holds only the tag is not yet complete.
        QVERIFY(!collector.start("/WC/").complete);
        // Pieces of 1 MiB each.
        const QByteArray piece(1024 * 1024, 'x');
        WebCamReplyCollector::Step step;
        // The loop stops at the first dropped step, after at most five pieces.
        for (int i = 0; i < 5 && !step.dropped; ++i)
            step = collector.append(piece);
        QVERIFY(step.dropped);
        // A dropped reply leaves nothing collected.
        QVERIFY(collector.collected().isEmpty());
        // After a drop, an end tag completes nothing.
        QVERIFY(!collector.append("/EndTran/").complete);

        // Also when the first chunk alone is too long.
        const QByteArray tooLong = "/WC/" + QByteArray(WebCamReplyCollector::kCapacityBytes, 'x');
        QVERIFY(collector.start(tooLong).dropped);
        QVERIFY(collector.collected().isEmpty());
        QVERIFY(!collector.append("/EndTran/").complete);
    }

    // A reply of 1000 records in 20 chunks is collected whole (bench_webcamreplycollecting
    // measures how fast).
    void aLongReplyInTwentyChunksIsCollectedWhole()
    {
        QByteArray reply = "/WC/";
        for (int i = 0; i < 1000; ++i)
            reply +=
                QByteArray::number(i) + ",http://cam.example/" + QByteArray::number(i) + ",,Cam,N,,Paris,IEStream\r\n";
        reply += "/EndTran/";
        ReflectorConnection& client = testSession().connection();
        // Adding 1 to the twentieth part means 20 pieces cover the whole reply; the last piece is
        // shorter.
        const qsizetype piece = reply.size() / 20 + 1;
        for (qsizetype at = 0; at < reply.size(); at += piece)
            client.receiveChunk(reply.mid(at, piece));
        QCOMPARE(testSession().collectedWebCamReply(), reply);
    }

private:
    // Sends the request to the reflector and waits until it has left: its connection,
    // which the reflector leaves open, is the one the chunks then come on.
    void ask(Asked asked, FakeReflector& reflector)
    {
        // The reflector has to be listening before the session connects to it.
        QVERIFY(reflector.listen());
        // Points the session at the local reflector, on the port given below.
        writableLinkState(testSession()).reflectorAddress = "127.0.0.1";
        control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QString::number(reflector.port()));
        if (asked == Asked::Query)
            testSession().sendQuery("Travel,France");
        else
            testSession().sendPasswordChange("alice", "n3w", "secret");
        // Waits until the request has left, so the chunks come on that connection.
        QVERIFY(sessionSettled(testSession()));
        // The connection must still be open for the chunks that follow.
        QVERIFY(testSession().connection().socket().state() == platform::SocketControl::State::Connected);
    }

    // Kept optional so init and cleanup can build and destroy it for each row.
    std::optional<FrameWorld> world_;
};

QTEST_MAIN(ReplyParserTest)
#include "test_replyparser.moc"
