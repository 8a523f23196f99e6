/*
 * Tests the platform's text-file layer: how ListInputReader splits file content into values, what
 * writeRawLines, writeRecords and appendToFile put on disk, and how readFile and readRegularFile
 * refuse paths. Each failure is checked by its Failure number and description. FileSizeLimit and
 * runOnAFullDisk make writes fail on purpose, and each is scoped so that the limit is lifted
 * before the file is read back to show that the old content survived.
 */
#include "FilePermissions.h"
#include "FullDisk.h"
#include "platform/ListInputReader.h"
#include "platform/TextFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// Calls next until atEnd, so it collects every value the reader yields; empty content gives an
// empty list.
QList<QByteArray> readAllValues(const QByteArray& content)
{
    ListInputReader reader(content);
    QList<QByteArray> values;
    while (!reader.atEnd())
        values << reader.next();
    return values;
}

// Makes writes beyond a few bytes fail (EFBIG) while it lives, even for root.
class FileSizeLimit {
public:
    // Saves the current limit first so the destructor can restore it. SIGXFSZ is ignored so that
    // going past the limit makes the write fail instead of ending the test process. Only the soft
    // limit is lowered, which lets it be raised back later.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limit and handler, so writes after the scope run without the limit.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

using Values = QList<QByteArray>;

class TextFilesTest : public QObject {
    Q_OBJECT

private slots:
    void listInputReadsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Values>("values");
        // The rows show the reader's rules: an empty line is still a value, leading spaces go but
        // tabs stay, and a comma ends a raw value.
        QTest::newRow("empty file") << QByteArray() << Values{};
        QTest::newRow("one raw line") << QByteArray("host.example\r\n") << Values{"host.example"};
        QTest::newRow("last line without end") << QByteArray("a\r\nb") << Values{"a", "b"};
        QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << Values{"", ""};
        QTest::newRow("LF and CR line ends") << QByteArray("a\nb\rc") << Values{"a", "b", "c"};
        QTest::newRow("leading blanks skipped, trailing kept") << QByteArray("   a b  \r\n") << Values{"a b  "};
        QTest::newRow("tab is not a blank") << QByteArray("\ta\r\n") << Values{"\ta"};
        QTest::newRow("comma ends a raw value")
            << QByteArray("host,port\r\nnext\r\n") << Values{"host", "port", "next"};
        QTest::newRow("missing fields") << QByteArray(",,\r\n") << Values{"", "", ""};
        // A trailing comma yields one more empty value, even with no line end after it.
        QTest::newRow("trailing comma at end of file") << QByteArray("a,") << Values{"a", ""};
        QTest::newRow("records") << QByteArray("\"Ann\"\r\n\"42\"\r\n\"\"\r\n") << Values{"Ann", "42", ""};
        QTest::newRow("comma inside quotes") << QByteArray("\"Smith, Ann\"\r\n") << Values{"Smith, Ann"};
        QTest::newRow("blanks inside quotes kept") << QByteArray("  \"  a  \"  \r\n") << Values{"  a  "};
        QTest::newRow("quoted values on one line") << QByteArray("\"a\",\"b\" , \"c\"\r\n") << Values{"a", "b", "c"};
        // After the closing quote of "ab", the text up to the next comma is dropped, so the line
        // gives ab, then x.
        QTest::newRow("text after closing quote dropped")
            << QByteArray("\"ab\"c\",x\r\n\"next\"\r\n") << Values{"ab", "x", "next"};
        // The unclosed quote runs only to the line end, so the next line is read on its own as d.
        QTest::newRow("unclosed quote ends at line end") << QByteArray("\"abc\r\n\"d\"\r\n") << Values{"abc", "d"};
        QTest::newRow("quote inside raw value kept") << QByteArray("a\"b\r\n") << Values{"a\"b"};
        // The length 7 is given because the literal holds a NUL, and the pointer-only constructor
        // would stop at it.
        QTest::newRow("NUL and high codes")
            << QByteArray("\"\0\x80\xff\"\r\n", 7) << Values{QByteArray("\0\x80\xff", 3)};
    }

    void listInputReadsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(Values, values);
        QCOMPARE(readAllValues(content), values);
    }

    void readingPastTheEndGivesEmptyValues()
    {
        ListInputReader reader("\"Ann\"\r\n");
        QCOMPARE(reader.next(), QByteArray("Ann"));
        QVERIFY(reader.atEnd());
        // Once at the end, each further next keeps returning an empty array.
        QCOMPARE(reader.next(), QByteArray());
        QCOMPARE(reader.next(), QByteArray());
        // The temporary folder is removed as soon as the expression ends, so the path is surely
        // missing.
        QVERIFY(!ListInputReader::fromFile(QTemporaryDir().filePath("missing.txt")));
    }

    void writersRoundTrip_data()
    {
        QTest::addColumn<Values>("values");
        QTest::newRow("addresses") << Values{"10.0.0.1", "backup.example"};
        QTest::newRow("empty values") << Values{"", ""};
        QTest::newRow("blanks and high codes") << Values{"  a  ", "\x80\xe9\xff"};
    }

    // The expected bytes are built by hand: raw lines add CRLF, and records also wrap each value
    // in quotes.
    void writersRoundTrip()
    {
        QFETCH(Values, values);
        QTemporaryDir folder;
        const QString raw = folder.filePath("raw.txt");
        const QString records = folder.filePath("records.txt");
        QVERIFY(writeRawLines(raw, values));
        QList<QList<QByteArray>> oneValuePerRecord;
        for (const QByteArray& value : values)
            oneValuePerRecord << QList<QByteArray>{value};
        QVERIFY(writeRecords(records, oneValuePerRecord));

        QByteArray rawContent;
        QByteArray recordContent;
        for (const QByteArray& value : values) {
            rawContent += value + "\r\n";
            recordContent += '"' + value + "\"\r\n";
        }
        QCOMPARE(readFile(raw).value(), rawContent);
        QCOMPARE(readFile(records).value(), recordContent);
        // Raw lines lose leading blanks on the way back; records keep them.
        QCOMPARE(readAllValues(recordContent), values);
    }

    void recordsSeparateValuesByCommasAndKeepQuotesUnescaped()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("records.txt");
        QVERIFY(writeRecords(path, {{"a", "b,c"}, {"say \"hi\""}, {}}));
        // Quotes inside a value are written as they are, not doubled, and an empty record is just
        // CRLF.
        QCOMPARE(readFile(path).value(), QByteArray("\"a\",\"b,c\"\r\n\"say \"hi\"\"\r\n\r\n"));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("ServerSettings.txt");
        QVERIFY(writeRawLines(path, {"old"}));

        Expected<void> result;
        {
            // A 16-byte limit makes the 4096-byte write fail; the block ends before readFile
            // checks the result.
            FileSizeLimit limit(16);
            result = writeRawLines(path, {QByteArray(4096, 'x')});
        }
        QVERIFY(!result.ok());
        // 57 is the number a write stopped by the size limit yields.
        QCOMPARE(result.failure().number, 57);
        QVERIFY(!result.failure().description.isEmpty());
        QCOMPARE(readFile(path).value(), QByteArray("old\r\n"));
        // No other file is left in the folder after the failed replacement.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ServerSettings.txt"});
    }

    // A full disk is said as such, and the file is left as it was.
    void aFullDiskIsSaidAsDiskFull()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("ServerSettings.txt");
        QVERIFY(writeRawLines(path, {"old"}));
        Expected<void> replaced;
        Expected<void> appended;
        // When runOnAFullDisk cannot run the callback on a full disk, it returns false and the
        // test is skipped.
        if (!runOnAFullDisk([&] {
                replaced = writeRawLines(path, {"new"});
                appended = appendToFile(path, "more");
            }))
            QSKIP("No full disk to stand in with here (FullDisk.h)");
        QCOMPARE(replaced.failure().number, 61);
        QCOMPARE(replaced.failure().description, "Disk full: " + path);
        QCOMPARE(appended.failure().number, 61);
        // Both the replacement and the append left the file unchanged.
        QCOMPARE(readFile(path).value(), QByteArray("old\r\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ServerSettings.txt"});
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir folder;
        const Expected<void> result = writeRawLines(folder.filePath("gone/file.txt"), {"x"});
        QVERIFY(!result.ok());
        // A missing parent folder gives 76, the same number an append gets at the end of
        // appendAddsToTheFile.
        QCOMPARE(result.failure().number, 76);
    }

    void ownerOnlyFilesAreNeverReadableByOthers()
    {
        QTemporaryDir folder;
        const QString fresh = folder.filePath("fresh.txt");
        QVERIFY(writeRecords(fresh, {{"secret"}}, FileAccess::OwnerOnly));
        QCOMPARE(permissionBits(fresh), 0600);

        const QString existing = folder.filePath("existing.txt");
        QVERIFY(writeRawLines(existing, {"open"}));
        QVERIFY(QFile::setPermissions(existing,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // OwnerOnly narrows an existing file that others could read, not only a new one.
        QVERIFY(writeRecords(existing, {{"secret"}}, FileAccess::OwnerOnly));
        QCOMPARE(permissionBits(existing), 0600);
        QCOMPARE(readFile(existing).value(), QByteArray("\"secret\"\r\n"));

        // A default write keeps the permissions of the file it replaces.
        QVERIFY(writeRawLines(existing, {"again"}));
        QCOMPARE(permissionBits(existing), 0600);
    }

    // An append adds to what the file holds, makes a missing file, and sets an owner-only
    // file's permissions before it writes; a failing one leaves the file at its length.
    void appendAddsToTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("QS.txt");
        // The first append creates the file, and OwnerOnly gives it 0600.
        QVERIFY(appendToFile(path, "/WC/a\r\n", FileAccess::OwnerOnly));
        QCOMPARE(permissionBits(path), 0600);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(appendToFile(path, "/WC/b\r\n", FileAccess::OwnerOnly));
        QCOMPARE(permissionBits(path), 0600);
        QCOMPARE(readFile(path).value(), QByteArray("/WC/a\r\n/WC/b\r\n"));

        Expected<void> result;
        {
            FileSizeLimit limit(16);
            result = appendToFile(path, QByteArray(4096, 'x'));
        }
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().number, 57);
        // The failed append leaves the file at the length it had before.
        QCOMPARE(readFile(path).value(), QByteArray("/WC/a\r\n/WC/b\r\n"));

        QCOMPARE(appendToFile(folder.filePath("gone/QS.txt"), "x").failure().number, 76);
        // A folder given as the path yields 75, the same number readRegularFile gives for a
        // folder.
        QCOMPARE(appendToFile(folder.path(), "x").failure().number, 75);
    }

    // Every file the program reads back is read only when it is a regular file within
    // the bound: a FIFO with no writer is refused at once instead of holding the reader,
    // a link to a device that never ends is refused instead of read until the memory
    // runs out.
    void onlyRegularFilesAreRead()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath("fifo");
        // Nothing ever opens this FIFO for writing, so a reader that simply opened it would wait
        // forever.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString zero = folder.filePath("zero");
        QVERIFY(QFile::link("/dev/zero", zero));
        // Each failure names the file after its kind.
        for (const QString& path : {fifo, zero, folder.path()}) {
            QVERIFY(!readFile(path));
            // The bound of 16 bytes does not matter here, because these paths are refused by their
            // kind before any size check.
            const platform::Failure refused = readRegularFile(path, 16).failure();
            QCOMPARE(refused.number, 75);
            QCOMPARE(refused.description, "Path/File access error: " + path);
        }
        for (const QString& path : {folder.filePath("missing"), folder.filePath("missing/below")}) {
            // Both a missing file and a path below a missing name are reported as not found.
            const platform::Failure missing = readRegularFile(path, 16).failure();
            QCOMPARE(missing.number, 53);
            QCOMPARE(missing.description, "File not found: " + path);
        }

        const QString sixteen = folder.filePath("sixteen.txt");
        QVERIFY(writeFileAtomically(sixteen, QByteArray(16, 'x')));
        // The bound is inclusive: a 16-byte file is read under a 16-byte bound and refused under
        // 15.
        QCOMPARE(readRegularFile(sixteen, 16).value(), QByteArray(16, 'x'));
        const Expected<QByteArray> tooLarge = readRegularFile(sixteen, 15);
        QCOMPARE(tooLarge.failure().number, 75);
        QCOMPARE(tooLarge.failure().description, "File larger than 15 bytes: " + sixteen);
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "test_textfiles.moc"
