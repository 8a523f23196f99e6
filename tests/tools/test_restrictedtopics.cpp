/*
 * Tests the restricted topics store: the fixed list of topic choices, whole-text matching in
 * isRestrictedTopic, and the topic file vr.dat and password file rapc.dat, where each line holds a
 * gLexmara cipher text followed by CR LF. The store functions take no path; each test first
 * creates a TempProgramFolder and then finds the files inside it. The helpers encipher with the
 * same key and build the expected bytes, so most tests compare files byte for byte. A brute-force
 * helper finds plain texts whose cipher holds an awkward byte. FileSizeLimit and folders put in
 * the files' places check that failed writes leave both the files and the in-memory values
 * unchanged.
 */
#include "FileContent.h"
#include "FilePermissions.h"
#include "FileSizeLimit.h"
#include "TempProgramFolder.h"
#include "common/Lexmara.h"
#include "tools/RestrictedTopicChoices.h"
#include "tools/RestrictedTopicsStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// File names the store uses inside the program folder.
constexpr char kTopicsFile[] = "vr.dat";
constexpr char kPasswordFile[] = "rapc.dat";

// Enciphers with the store's key by default, so the result can be compared with what the store
// writes.
QByteArray cipherOf(const QByteArray& plain, const QByteArray& key = kRestrictedTopicsKey)
{
    return gLexmara.StringEncrypt(plain, key);
}

// CR, LF or NUL in a cipher text would break the one-entry-per-line layout if written raw. The
// tests expect the raw plainFormat bytes only when none of these is present.
bool holdsEscapedByte(const QByteArray& cipher)
{
    return cipher.contains('\r') || cipher.contains('\n') || cipher.contains('\0');
}

// A two-character text (codes 1 to 254, so the cipher brings it back) whose cipher text
// holds the wanted byte where `where` says.
enum class Where { Anywhere, First, Last };
// Tries the 254 × 254 pairs in order and returns the first match, or empty bytes if none is found;
// the test that uses it checks for empty.
QByteArray plainWithCipherByte(char wanted, Where where = Where::Anywhere)
{
    for (int first = 1; first < 255; ++first) {
        for (int second = 1; second < 255; ++second) {
            const QByteArray plain{char(first), char(second)};
            const QByteArray cipher = cipherOf(plain);
            if ((where == Where::Anywhere && cipher.contains(wanted))
                || (where == Where::First && cipher.front() == wanted)
                || (where == Where::Last && cipher.back() == wanted))
                return plain;
        }
    }
    return {};
}

// Writes raw bytes, replacing any existing file, and checks that every byte was written.
void putFile(const TempProgramFolder& folder, const char* name, const QByteArray& content)
{
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The file as the program has always written it: each cipher text raw, then CR LF.
QByteArray plainFormat(const QList<QByteArray>& texts, const QByteArray& key = kRestrictedTopicsKey)
{
    // An empty list gives an empty file.
    QByteArray content;
    for (const QByteArray& text : texts)
        content += cipherOf(text, key) + "\r\n";
    return content;
}

} // namespace

class RestrictedTopicsTest : public QObject {
    Q_OBJECT

private slots:
    // Exactly 100 choices, with fixed entries at 0, 14, 94 and the end, and no name appearing
    // twice.
    void choicesAreTheHundredTopicsInOrder()
    {
        const QList<QByteArray>& choices = restrictedTopicChoices();
        QCOMPARE(choices.size(), 100);
        QCOMPARE(choices.first(), QByteArray("Animals"));
        QCOMPARE(choices[14], QByteArray("Black and WhiteTop"));
        QCOMPARE(choices[94], QByteArray("TechTVTop"));
        QCOMPARE(choices.last(), QByteArray("Parks"));
        for (const QByteArray& choice : choices)
            QCOMPARE(choices.count(choice), 1);
    }

    // A match needs the whole text, letter case and blanks included; a topic listed twice still
    // matches, and an empty list matches nothing, not even empty text.
    void restrictedCheck_data()
    {
        QTest::addColumn<QByteArray>("nodeText");
        QTest::addColumn<QList<QByteArray>>("topics");
        QTest::addColumn<bool>("restricted");
        const QList<QByteArray> listed{"Sports", "Art", "Sports"};
        QTest::newRow("listed") << QByteArray("Art") << listed << true;
        QTest::newRow("listed twice") << QByteArray("Sports") << listed << true;
        QTest::newRow("not listed") << QByteArray("Travel") << listed << false;
        QTest::newRow("letter case counts") << QByteArray("art") << listed << false;
        QTest::newRow("blank counts") << QByteArray("Art ") << listed << false;
        QTest::newRow("part of a name") << QByteArray("Spo") << listed << false;
        QTest::newRow("empty list") << QByteArray("Art") << QList<QByteArray>{} << false;
        QTest::newRow("empty text, empty list") << QByteArray() << QList<QByteArray>{} << false;
    }
    void restrictedCheck()
    {
        QFETCH(QByteArray, nodeText);
        QFETCH(QList<QByteArray>, topics);
        QFETCH(bool, restricted);
        QCOMPARE(isRestrictedTopic(nodeText, topics), restricted);
    }

    void topicsRoundTripByteExact()
    {
        TempProgramFolder folder;
        const QList<QByteArray> topics{"Sports", "Animals", "Sports", "Art"};
        for (const QByteArray& topic : topics)
            QVERIFY2(!holdsEscapedByte(cipherOf(topic)), topic.constData());
        QVERIFY(writeRestrictedTopicsFile(topics));
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)), plainFormat(topics));
        QCOMPARE(readRestrictedTopicsFile(), topics);
        // The file is written readable and writable by its owner only.
        QCOMPARE(permissionBits(folder.filePath(kTopicsFile)), 0600);

        // Writing an empty list leaves an empty file that reads back as no topics.
        QVERIFY(writeRestrictedTopicsFile({}));
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)), QByteArray());
        QCOMPARE(readRestrictedTopicsFile(), QList<QByteArray>{});
    }

    void passwordRoundTripByteExact()
    {
        TempProgramFolder folder;
        QByteArray inUse;
        // Blanks around the password are trimmed ("  Secret 1 " becomes "Secret 1"), and inUse
        // takes the trimmed value only after the write.
        QVERIFY(changeRestrictedPassword("  Secret 1 ", inUse));
        QCOMPARE(inUse, QByteArray("Secret 1"));
        QCOMPARE(fileContent(folder.filePath(kPasswordFile)), plainFormat({"Secret 1"}));
        QCOMPARE(readRestrictedPasswordFile(), std::optional<QByteArray>("Secret 1"));
        QCOMPARE(permissionBits(folder.filePath(kPasswordFile)), 0600);

        // An empty password is an empty line, which reads as no password.
        QVERIFY(changeRestrictedPassword("   ", inUse));
        QCOMPARE(inUse, QByteArray());
        QCOMPARE(fileContent(folder.filePath(kPasswordFile)), QByteArray("\r\n"));
        // The empty password reads back as an empty string, not as nullopt.
        QCOMPARE(readRestrictedPasswordFile(), std::optional<QByteArray>(""));
    }

    // An index of -1 or past the end removes nothing, yet the file is still written with the list
    // unchanged; on a duplicate, only the entry at the index goes.
    void deleteTopicStoresWhatRemains_data()
    {
        QTest::addColumn<QList<QByteArray>>("topics");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QByteArray>>("remaining");
        const QList<QByteArray> three{"Art", "Golf", "Art"};
        QTest::newRow("none selected") << three << -1 << three;
        QTest::newRow("past the end") << three << 3 << three;
        QTest::newRow("one of a duplicate") << three << 2 << QList<QByteArray>{"Art", "Golf"};
        QTest::newRow("the first") << three << 0 << QList<QByteArray>{"Golf", "Art"};
        QTest::newRow("the only entry") << QList<QByteArray>{"Zoo"} << 0 << QList<QByteArray>{};
        QTest::newRow("empty list") << QList<QByteArray>{} << -1 << QList<QByteArray>{};
    }
    void deleteTopicStoresWhatRemains()
    {
        QFETCH(QList<QByteArray>, topics);
        QFETCH(int, index);
        QFETCH(QList<QByteArray>, remaining);
        TempProgramFolder folder;
        // Succeeds even when nothing is removed, and the list passed in is changed in place.
        QVERIFY(deleteRestrictedTopic(topics, index));
        QCOMPARE(topics, remaining);
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)), plainFormat(remaining));
        QCOMPARE(readRestrictedTopicsFile(), remaining);
    }

    // Each row asks for a plain text whose cipher holds CR, LF, a comma, a double quote, or a
    // blank, CR or LF at one end; the last row puts NUL bytes in the plain text itself.
    void cipherTextsWithAwkwardBytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("CR") << plainWithCipherByte('\r');
        QTest::newRow("LF") << plainWithCipherByte('\n');
        QTest::newRow("comma") << plainWithCipherByte(',');
        QTest::newRow("double quote") << plainWithCipherByte('"');
        QTest::newRow("blank first") << plainWithCipherByte(' ', Where::First);
        QTest::newRow("blank last") << plainWithCipherByte(' ', Where::Last);
        QTest::newRow("CR first") << plainWithCipherByte('\r', Where::First);
        QTest::newRow("LF last") << plainWithCipherByte('\n', Where::Last);
        QTest::newRow("NUL in the plain text") << QByteArray("a\0b\0", 4);
    }
    void cipherTextsWithAwkwardBytesRoundTrip()
    {
        QFETCH(QByteArray, plain);
        QVERIFY(!plain.isEmpty());
        TempProgramFolder folder;
        const QList<QByteArray> topics{"Art", plain, "Sports"};
        QVERIFY(writeRestrictedTopicsFile(topics));
        QCOMPARE(readRestrictedTopicsFile(), topics);
        // Every entry stays on one line.
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)).count("\r\n"), 3);
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)).count('\n'), 3);

        QVERIFY(writeRestrictedPasswordFile(plain));
        QCOMPARE(readRestrictedPasswordFile(), std::optional(plain));
        // Raw bytes are compared only when the cipher needs none of the escaped bytes.
        if (!holdsEscapedByte(cipherOf(plain)))
            QCOMPARE(fileContent(folder.filePath(kPasswordFile)), plainFormat({plain}));
    }

    void filesReadBackOnlyWithTheirKey()
    {
        TempProgramFolder folder;
        QVERIFY(writeRestrictedTopicsFile({"Sports"}));
        QVERIFY(writeRestrictedPasswordFile("Secret"));
        // chopped(2) drops the closing CR LF, leaving only the cipher text.
        const QByteArray topicLine = fileContent(folder.filePath(kTopicsFile)).chopped(2);
        const QByteArray passwordLine = fileContent(folder.filePath(kPasswordFile)).chopped(2);
        // Both files use kRestrictedTopicsKey; other keys do not give the texts back.
        QCOMPARE(gLexmara.StringDecrypt(topicLine, kRestrictedTopicsKey), QByteArray("Sports"));
        QCOMPARE(gLexmara.StringDecrypt(passwordLine, kRestrictedTopicsKey), QByteArray("Secret"));
        QVERIFY(gLexmara.StringDecrypt(topicLine, "qhastv") != "Sports");
        QVERIFY(gLexmara.StringDecrypt(passwordLine, "zzplern") != "Secret");

        // Files enciphered under another key give other texts.
        putFile(folder, kTopicsFile, plainFormat({"Sports"}, "other1"));
        putFile(folder, kPasswordFile, plainFormat({"Secret"}, "other1"));
        QVERIFY(readRestrictedTopicsFile() != QList<QByteArray>{"Sports"});
        QVERIFY(readRestrictedPasswordFile() != std::optional<QByteArray>("Secret"));
    }

    // Reading stops at the first empty line, so an empty first line gives no topics. A missing
    // final line end is accepted, and LF alone or CR alone also ends a line.
    void topicFilesThatAreMissingEmptyOrDamaged_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("content");
        QTest::addColumn<QList<QByteArray>>("topics");
        const QByteArray art = cipherOf("Art");
        const QByteArray golf = cipherOf("Golf");
        QTest::newRow("missing") << std::optional<QByteArray>() << QList<QByteArray>{};
        QTest::newRow("empty") << std::optional<QByteArray>("") << QList<QByteArray>{};
        QTest::newRow("empty first line") << std::optional(QByteArray("\r\n") + art + "\r\n") << QList<QByteArray>{};
        QTest::newRow("stops at an empty line")
            << std::optional(art + "\r\n\r\n" + golf + "\r\n") << QList<QByteArray>{"Art"};
        QTest::newRow("last line without its end")
            << std::optional(art + "\r\n" + golf) << QList<QByteArray>{"Art", "Golf"};
        QTest::newRow("LF and CR line ends")
            << std::optional(art + "\n" + golf + "\r") << QList<QByteArray>{"Art", "Golf"};
        // The middle entry's expected value is computed by deciphering the lone NUL byte, so the
        // row needs no fixed value for it.
        QTest::newRow("lone escape at a line end")
            << std::optional(art + "\r\n" + QByteArray("\0", 1) + "\r\n" + golf + "\r\n")
            << QList<QByteArray>{"Art", gLexmara.StringDecrypt(QByteArray("\0", 1), kRestrictedTopicsKey), "Golf"};
    }
    void topicFilesThatAreMissingEmptyOrDamaged()
    {
        QFETCH(std::optional<QByteArray>, content);
        QFETCH(QList<QByteArray>, topics);
        TempProgramFolder folder;
        if (content)
            putFile(folder, kTopicsFile, *content);
        QCOMPARE(readRestrictedTopicsFile(), topics);
    }

    void garbageTopicFileKeepsOneEntryPerLine()
    {
        TempProgramFolder folder;
        QByteArray garbage;
        // Every byte but CR and LF, from 255 down to 0, is 254 bytes on one line; with its first 7
        // bytes and "Zoo", three entries are expected.
        for (int code = 255; code >= 0; --code) {
            if (code != '\r' && code != '\n')
                garbage += char(code);
        }
        putFile(folder, kTopicsFile, garbage + "\r\n" + garbage.left(7) + "\r\n" + cipherOf("Zoo") + "\r\n");
        const QList<QByteArray> topics = readRestrictedTopicsFile();
        QCOMPARE(topics.size(), 3);
        QCOMPARE(topics.last(), QByteArray("Zoo"));
    }

    // A missing, empty or empty-line file gives an empty password, and only the first line is
    // read.
    void passwordFilesThatAreMissingEmptyOrDamaged_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("content");
        QTest::addColumn<std::optional<QByteArray>>("password");
        const QByteArray secret = cipherOf("Secret");
        QTest::newRow("missing") << std::optional<QByteArray>() << std::optional<QByteArray>("");
        QTest::newRow("empty") << std::optional<QByteArray>("") << std::optional<QByteArray>("");
        QTest::newRow("empty line") << std::optional<QByteArray>("\r\n") << std::optional<QByteArray>("");
        QTest::newRow("no line end") << std::optional(secret) << std::optional<QByteArray>("Secret");
        QTest::newRow("only the first line counts")
            << std::optional(secret + "\r\n" + cipherOf("Other") + "\r\n") << std::optional<QByteArray>("Secret");
    }
    void passwordFilesThatAreMissingEmptyOrDamaged()
    {
        QFETCH(std::optional<QByteArray>, content);
        QFETCH(std::optional<QByteArray>, password);
        TempProgramFolder folder;
        if (content)
            putFile(folder, kPasswordFile, *content);
        QCOMPARE(readRestrictedPasswordFile(), password);
    }

    void unreadablePasswordFileKeepsThePasswordInUse()
    {
        TempProgramFolder folder;
        // A folder in the file's place cannot be read, giving nullopt, unlike the empty password
        // of a missing file.
        QVERIFY(QDir(folder.path()).mkdir(kPasswordFile));
        QCOMPARE(readRestrictedPasswordFile(), std::nullopt);
    }

    void passwordWithCode255IsRefused()
    {
        TempProgramFolder folder;
        QByteArray inUse = "Secret";
        QVERIFY(writeRestrictedPasswordFile(inUse));
        // A password holding byte 255 is refused with passwordNotStorableMessage, and both inUse
        // and the file keep the old password.
        const platform::Expected<void> result = changeRestrictedPassword("ab\xff", inUse);
        QVERIFY(!result);
        QCOMPARE(result.failure().description, passwordNotStorableMessage());
        QCOMPARE(inUse, QByteArray("Secret"));
        QCOMPARE(fileContent(folder.filePath(kPasswordFile)), plainFormat({"Secret"}));
    }

    void failedWritesKeepTheOldFilesAndTheStateInMemory()
    {
        TempProgramFolder folder;
        QList<QByteArray> topics{"Art", "Golf"};
        QByteArray inUse;
        QVERIFY(writeRestrictedTopicsFile(topics));
        QVERIFY(changeRestrictedPassword("Old", inUse));
        const QByteArray oldTopics = fileContent(folder.filePath(kTopicsFile));
        const QByteArray oldPassword = fileContent(folder.filePath(kPasswordFile));
        {
            // While the limit is in scope, all three writes fail with a description that is not
            // empty; afterwards the list, inUse and both files are still as they were before.
            FileSizeLimit limit(3);
            const platform::Expected<void> saved = writeRestrictedTopicsFile({"Art", "Golf", "Sports"});
            QVERIFY(!saved);
            QVERIFY(!saved.failure().description.isEmpty());
            const platform::Expected<void> deleted = deleteRestrictedTopic(topics, 1);
            QVERIFY(!deleted);
            QVERIFY(!deleted.failure().description.isEmpty());
            const platform::Expected<void> changed = changeRestrictedPassword("Much longer", inUse);
            QVERIFY(!changed);
            QVERIFY(!changed.failure().description.isEmpty());
        }
        QCOMPARE(topics, (QList<QByteArray>{"Art", "Golf"}));
        QCOMPARE(inUse, QByteArray("Old"));
        QCOMPARE(fileContent(folder.filePath(kTopicsFile)), oldTopics);
        QCOMPARE(fileContent(folder.filePath(kPasswordFile)), oldPassword);
        QCOMPARE(readRestrictedTopicsFile(), topics);
        QCOMPARE(readRestrictedPasswordFile(), std::optional(inUse));
    }

    // With folders where both files go, writing, deleting and changing the password all fail, the
    // in-memory values stay the same, and reading topics gives an empty list.
    void folderInTheFilesPlaceIsAFailure()
    {
        TempProgramFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(kTopicsFile));
        QVERIFY(QDir(folder.path()).mkdir(kPasswordFile));
        QList<QByteArray> topics{"Art"};
        QByteArray inUse = "Old";
        QVERIFY(!writeRestrictedTopicsFile(topics));
        QVERIFY(!deleteRestrictedTopic(topics, 0));
        QVERIFY(!changeRestrictedPassword("Secret", inUse));
        QCOMPARE(topics, QList<QByteArray>{"Art"});
        QCOMPARE(inUse, QByteArray("Old"));
        QVERIFY(QFileInfo(folder.filePath(kTopicsFile)).isDir());
        QCOMPARE(readRestrictedTopicsFile(), QList<QByteArray>{});
    }
};

QTEST_GUILESS_MAIN(RestrictedTopicsTest)
#include "test_restrictedtopics.moc"
