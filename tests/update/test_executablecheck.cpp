// The check that a file is a whole executable for this computer, on this test
// program's own executable, on copies of it changed or cut short, on hand-made
// programs and on the string component. Each case runs on the bytes in memory and
// on the same bytes written to a file.
#include "ElfSamples.h"
#include "update/ExecutableCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <elf.h>

using namespace updater;
using namespace elfsamples;

namespace {

// bytes with the file range of its last segment reaching one byte past the end.
QByteArray withLastSegmentPastTheEnd(const QByteArray& bytes)
{
    // The callback sets p_filesz so that p_offset + p_filesz is size + 1: for a 10000-byte file
    // whose last table entry starts at 9000, p_filesz becomes 1001 and the range ends at byte
    // 10001, one byte too far.
    return withProgramHeaders(bytes, [&bytes](QList<Phdr>& table) {
        table.last().p_filesz = bytes.size() - qsizetype(table.last().p_offset) + 1;
    });
}

// Takes bytes by value, so the caller's array stays as it was and only the copy gets the changed
// e_ident byte; index must lie inside bytes.
QByteArray withIdent(QByteArray bytes, int index, char value)
{
    bytes[index] = value;
    return bytes;
}

// The expected text comes from ExecutableCheck itself for the given fault, so rows pin down which
// fault is found, not its wording; the interpreter is passed because that fault's text can name
// the path.
QString describe(ExecutableFault fault, const std::string& interpreter = {})
{
    return QString::fromLocal8Bit(ExecutableCheck{fault, 0, interpreter}.description());
}

} // namespace

// Lets ExecutableFault, and so QList<ExecutableFault>, be stored in a QTest data column.
Q_DECLARE_METATYPE(updater::ExecutableFault)

class ExecutableCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Every row writes into folder_ and many rows read and cut this executable's header, so both
    // must be there before any row runs.
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(ownExecutable().size() > qsizetype(sizeof(Ehdr)));
    }

    void checksTheWholeExecutable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The fault the check must find; a cut executable may show either table or
        // a segment first past the end, as the build lays it out.
        QTest::addColumn<QList<ExecutableFault>>("faults");
        // The unchanged header decides which byte order and which machine count as the other ones
        // below.
        const QByteArray real = ownExecutable();
        const qsizetype size = real.size();
        const Ehdr header = headerOf(real);

        QTest::newRow("this test's executable") << real << QList{ExecutableFault::None};
        // The zeros after the four magic bytes leave the class byte 0; with 1004 bytes the header
        // is whole, so WrongClass is reported before anything past the header.
        QTest::newRow("magic and 1000 zeros")
            << QByteArray(ELFMAG) + QByteArray(1000, '\0') << QList{ExecutableFault::WrongClass};
        QTest::newRow("first half") << real.left(size / 2)
                                    << QList{ExecutableFault::SegmentPastEnd, ExecutableFault::SectionHeadersPastEnd};
        // Expecting SectionHeadersPastEnd means this build's section header table reaches the
        // file's last byte.
        QTest::newRow("all but the last byte") << real.chopped(1) << QList{ExecutableFault::SectionHeadersPastEnd};
        // The header is whole, but the program header table it points to lies beyond these bytes.
        QTest::newRow("ELF header only") << real.left(sizeof(Ehdr)) << QList{ExecutableFault::ProgramHeadersPastEnd};
        // The class is flipped against this build's pointer size: an 8-byte build gets ELFCLASS32.
        QTest::newRow("wrong class") << withIdent(real, EI_CLASS, sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64)
                                     << QList{ExecutableFault::WrongClass};
        QTest::newRow("wrong byte order")
            << withIdent(real, EI_DATA, header.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB)
            << QList{ExecutableFault::WrongByteOrder};
        QTest::newRow("wrong ident version") << withIdent(real, EI_VERSION, 2) << QList{ExecutableFault::WrongVersion};
        // A machine that this build is not.
        const auto otherMachine = header.e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
        QTest::newRow("wrong machine") << withHeader(real, [otherMachine](Ehdr& h) { h.e_machine = otherMachine; })
                                       << QList{ExecutableFault::WrongMachine};
        QTest::newRow("relocatable object")
            << withHeader(real, [](Ehdr& h) { h.e_type = ET_REL; }) << QList{ExecutableFault::WrongType};
        QTest::newRow("core dump") << withHeader(real, [](Ehdr& h) { h.e_type = ET_CORE; })
                                   << QList{ExecutableFault::WrongType};
        // The table's end lands one byte past the file: with a 100000-byte file and 13 entries of
        // 56 bytes, e_phoff is 99273 and the table ends at byte 100001.
        QTest::newRow("program header table past the end")
            << withHeader(real, [size](Ehdr& h) { h.e_phoff = size - h.e_phentsize * h.e_phnum + 1; })
            << QList{ExecutableFault::ProgramHeadersPastEnd};
        // An all-ones offset would wrap around when the table size is added; the row expects it
        // still reported as past the end.
        QTest::newRow("program header table far past the end")
            << withHeader(real, [](Ehdr& h) { h.e_phoff = ~decltype(h.e_phoff)(0); })
            << QList{ExecutableFault::ProgramHeadersPastEnd};
        QTest::newRow("program header entries too small")
            << withHeader(real, [](Ehdr& h) { h.e_phentsize = 1; }) << QList{ExecutableFault::BadProgramHeaderSize};
        QTest::newRow("no program headers")
            << withHeader(real, [](Ehdr& h) { h.e_phnum = 0; }) << QList{ExecutableFault::NoProgramHeaders};
        QTest::newRow("a segment past the end")
            << withLastSegmentPastTheEnd(real) << QList{ExecutableFault::SegmentPastEnd};
        // The same one-byte overrun as for the program header table, through e_shoff.
        QTest::newRow("section header table past the end")
            << withHeader(real, [size](Ehdr& h) { h.e_shoff = size - h.e_shentsize * h.e_shnum + 1; })
            << QList{ExecutableFault::SectionHeadersPastEnd};
        // On a 64-bit build 65535 entries of 64 bytes need almost 4 MiB, far more than the file
        // holds.
        QTest::newRow("section count far too large")
            << withHeader(real, [](Ehdr& h) { h.e_shnum = 0xffff; }) << QList{ExecutableFault::SectionHeadersPastEnd};
        QTest::newRow("section header entries of no size")
            << withHeader(real, [](Ehdr& h) { h.e_shentsize = 0; }) << QList{ExecutableFault::BadSectionHeaderSize};
        QTest::newRow("the string component, a shared library")
            << contentOf(QStringLiteral(LEXMARA_LIBRARY)) << QList{ExecutableFault::NotAProgram};
        // Clearing DF_1_PIE in the dynamic flags makes this executable look like a shared library,
        // and the row expects NotAProgram for it.
        QTest::newRow("without the PIE flag")
            << withDynamicFlags(real, [](quint64& flags) { flags &= ~quint64(DF_1_PIE); })
            << QList{ExecutableFault::NotAProgram};
        QTest::newRow("a hand-made program") << tinyProgram(QByteArray(64, '\x90')) << QList{ExecutableFault::None};
        QTest::newRow("a hand-made program whose entry point is 0")
            << tinyProgram(QByteArray(64, '\0'), 0) << QList{ExecutableFault::EntryOutsideLoads};
        // The first segment's file bytes now end after the ELF header and one program header, 120
        // bytes on a 64-bit build; the row expects the entry point beyond them to count as
        // outside.
        QTest::newRow("the entry point past the bytes from the file")
            << withProgramHeaders(tinyProgram(QByteArray(64, '\0')),
                                  [](QList<Phdr>& table) { table[0].p_filesz = sizeof(Ehdr) + sizeof(Phdr); })
            << QList{ExecutableFault::EntryOutsideLoads};
        // Only PF_R is left, so the entry point lies in a segment without PF_X.
        QTest::newRow("the entry point in a segment that is not executable")
            << withProgramHeaders(tinyProgram(QByteArray(64, '\0')),
                                  [](QList<Phdr>& table) { table[0].p_flags = PF_R; })
            << QList{ExecutableFault::EntryOutsideLoads};
        // The row expects OverlappingLoads though the entry point also lies outside the loads, so
        // overlaps are reported first.
        QTest::newRow("overlapping loads, the entry point outside them")
            << withOverlappingLoads(real) << QList{ExecutableFault::OverlappingLoads};
        // Two PT_LOAD entries are swapped, so their addresses no longer rise; loads out of order
        // are reported as overlapping.
        QTest::newRow("loads out of order") << withProgramHeaders(real, [](QList<Phdr>& table) {
            std::swap(table[indexOfType(table, PT_LOAD)], table[indexOfType(table, PT_LOAD, 1)]);
        }) << QList{ExecutableFault::OverlappingLoads};
        QTest::newRow("a missing program interpreter")
            << withMissingInterpreter(real) << QList{ExecutableFault::InterpreterMissing};
        // Shortening PT_INTERP by one byte drops the terminating NUL of its path.
        QTest::newRow("a program interpreter's path without its end")
            << withProgramHeaders(real, [](QList<Phdr>& table) { table[indexOfType(table, PT_INTERP)].p_filesz -= 1; })
            << QList{ExecutableFault::BadInterpreter};
        // The kernel reads at most 64 KiB of program headers.
        QTest::newRow("65534 program headers")
            << tinyProgram(QByteArray(64, '\x90'), {}, 65534) << QList{ExecutableFault::ProgramHeadersTooLarge};
        // 65536 / 56 is 1170 entries on a 64-bit build, 65520 bytes, which still passes.
        QTest::newRow("program headers just within 64 KiB")
            << tinyProgram(QByteArray(64, '\x90'), {}, 65536 / sizeof(Phdr)) << QList{ExecutableFault::None};
        // Moving the count into the first section header when no large count needs it is refused;
        // the large-count test below shows the accepted case.
        QTest::newRow("the section count in the first section header")
            << withSectionCountInFirstSection(real) << QList{ExecutableFault::BadSectionCount};
        // A stored count of 0 is refused too.
        QTest::newRow("no section count in the first section header")
            << withSectionCountInFirstSection(real, 0) << QList{ExecutableFault::BadSectionCount};
        QTest::newRow("empty file") << QByteArray() << QList{ExecutableFault::Empty};
        // The literal is split so that E is not read as a further hex digit of the first escape;
        // three bytes that match the magic so far read as a cut header, while three other bytes
        // are not ELF at all.
        QTest::newRow("3 bytes of the magic") << QByteArray("\x7f"
                                                            "EL")
                                              << QList{ExecutableFault::HeaderCutShort};
        QTest::newRow("3 other bytes") << QByteArray("MZ\x90") << QList{ExecutableFault::NotElf};
        QTest::newRow("a script") << QByteArray("#!/bin/sh\nexit 0\n") << QList{ExecutableFault::NotElf};
    }

    void checksTheWholeExecutable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<ExecutableFault>, faults);
        const ExecutableCheck inMemory = checkExecutable(bytes.constData(), std::size_t(bytes.size()));
        // A fault outside the row's list is replaced by the row's first one, so the comparison
        // below fails and prints both texts.
        const ExecutableFault fault = faults.contains(inMemory.fault) ? inMemory.fault : faults.first();
        // The check's own interpreter is passed on, so only the fault decides whether the texts
        // match.
        QCOMPARE(QString::fromLocal8Bit(inMemory.description()), describe(fault, inMemory.interpreter));
        // passed() must hold exactly when no fault is found.
        QCOMPARE(inMemory.passed(), fault == ExecutableFault::None);

        const QString path = folder_.filePath(QStringLiteral("candidate"));
        QFile file(path);
        // Truncate keeps no tail of an earlier, longer row in this reused file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        // The file check must give the same fault as the in-memory one, even on rows that allow
        // two.
        const ExecutableCheck onDisk = checkExecutableFile(QFile::encodeName(path).constData());
        QCOMPARE(QString::fromLocal8Bit(onDisk.description()), describe(fault, inMemory.interpreter));
    }

    // A count of sections too large for e_shnum, SHN_LORESERVE or more, stands in the
    // first section header.
    void aLargeSectionCountIsReadFromTheFirstSection()
    {
        const QByteArray real = ownExecutable();
        const Ehdr header = headerOf(real);
        // The table moves to the end, grown to SHN_LORESERVE entries.
        QByteArray large = withHeader(real, [&real](Ehdr& h) { h.e_shoff = real.size(); })
            + real.mid(qsizetype(header.e_shoff), sizeof(Shdr)) + QByteArray((SHN_LORESERVE - 1) * sizeof(Shdr), '\0');
        // The table now holds the original first entry plus SHN_LORESERVE - 1 zero entries, 65280
        // in all, about 4 MiB at 64 bytes each, so a count of exactly that many passes.
        large = withSectionCountInFirstSection(large, SHN_LORESERVE);
        QVERIFY(checkExecutable(large.constData(), std::size_t(large.size())).passed());

        // One entry more than the table holds puts its end past the file.
        large = withSectionCountInFirstSection(large, SHN_LORESERVE + 1);
        QCOMPARE(checkExecutable(large.constData(), std::size_t(large.size())).fault,
                 ExecutableFault::SectionHeadersPastEnd);
    }

    // The interpreter's path is named, so that the user can see what is missing.
    void aMissingInterpreterIsNamed()
    {
        const QByteArray missing = withMissingInterpreter(ownExecutable());
        const ExecutableCheck check = checkExecutable(missing.constData(), std::size_t(missing.size()));
        // The check hands back the path read from the interpreter segment, and its description
        // quotes it.
        QCOMPARE(check.interpreter, std::string("/nonexistent/ld.so"));
        QCOMPARE(QString::fromStdString(check.description()),
                 QStringLiteral("its program interpreter /nonexistent/ld.so is not on this computer"));
    }

    void aMissingFileCannotBeRead()
    {
        const ExecutableCheck check =
            checkExecutableFile(QFile::encodeName(folder_.filePath(QStringLiteral("missing"))).constData());
        // A file that cannot be opened is a fault of its own, with the errno of the failed access
        // kept in systemError, here ENOENT.
        QCOMPARE(check.fault, ExecutableFault::Unreadable);
        QCOMPARE(check.systemError, ENOENT);
        // The exact text is not fixed, only that there is one.
        QVERIFY(!check.description().empty());
    }

private:
    // One temporary directory for the whole test, removed with the test object; each row's file
    // goes there.
    QTemporaryDir folder_;
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ExecutableCheckTest)
#include "test_executablecheck.moc"
