#pragma once
// Executables for the tests of what the update check hands over and the updater
// installs: hand-made programs of a few bytes, and copies of a real executable changed
// in one place. Each has this computer's ELF class, byte order and machine, taken
// from the running test's own executable.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <optional>
#include <type_traits>

namespace elfsamples {

using Ehdr = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;
using Shdr = std::conditional_t<sizeof(void*) == 8, Elf64_Shdr, Elf32_Shdr>;
using Dyn = std::conditional_t<sizeof(void*) == 8, Elf64_Dyn, Elf32_Dyn>;

// Where the hand-made programs are loaded.
inline constexpr quint64 kLoadAddress = 0x400000;

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tests' stand-in for a new version of the program (answeringprogram/), which
// answers --version with version ("Vistrel <version>"), or without one with 9.9.9.
inline QByteArray answeringProgram(const QByteArray& version = {})
{
    const QByteArray program = contentOf(QStringLiteral(ANSWERING_PROGRAM));
    return version.isEmpty() || program.isEmpty() ? program : program + "\nanswers " + version + '\n';
}

inline QByteArray ownExecutable()
{
    return contentOf(QCoreApplication::applicationFilePath());
}

inline Ehdr headerOf(const QByteArray& bytes)
{
    Ehdr header{};
    std::memcpy(&header, bytes.constData(), std::min(sizeof header, std::size_t(bytes.size())));
    return header;
}

// bytes with its ELF header changed by change.
template <typename Change>
QByteArray withHeader(QByteArray bytes, Change change)
{
    Ehdr header = headerOf(bytes);
    change(header);
    if (bytes.size() >= qsizetype(sizeof header))
        std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

inline QList<Phdr> programHeadersOf(const QByteArray& bytes)
{
    const Ehdr header = headerOf(bytes);
    QList<Phdr> table(header.e_phnum);
    std::memcpy(table.data(), bytes.constData() + header.e_phoff, table.size() * sizeof(Phdr));
    return table;
}

// bytes with its program headers changed by change (a QList<Phdr>&).
template <typename Change>
QByteArray withProgramHeaders(QByteArray bytes, Change change)
{
    QList<Phdr> table = programHeadersOf(bytes);
    change(table);
    std::memcpy(bytes.data() + headerOf(bytes).e_phoff, table.constData(), table.size() * sizeof(Phdr));
    return bytes;
}

inline qsizetype indexOfType(const QList<Phdr>& table, quint32 type, int nth = 0)
{
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table[i].p_type == type && nth-- == 0)
            return i;
    }
    return -1;
}

// A program without interpreter, dynamic section or sections: the ELF header, count
// program headers (the first loads the whole file readable and executable at
// kLoadAddress, the others are PT_NULL), then code. Its entry point is the first byte
// of code unless entry says otherwise. With one program header and 64 bytes of code
// it has 184 bytes (64-bit).
inline QByteArray tinyProgram(const QByteArray& code, std::optional<quint64> entry = {}, int count = 1)
{
    Ehdr header = headerOf(ownExecutable());
    const quint64 codeOffset = sizeof(Ehdr) + quint64(count) * sizeof(Phdr);
    header.e_type = ET_EXEC;
    header.e_entry = decltype(header.e_entry)(entry.value_or(kLoadAddress + codeOffset));
    header.e_phoff = sizeof(Ehdr);
    header.e_shoff = 0;
    header.e_flags = 0;
    header.e_phentsize = sizeof(Phdr);
    header.e_phnum = decltype(header.e_phnum)(count);
    header.e_shentsize = 0;
    header.e_shnum = 0;
    header.e_shstrndx = 0;
    QList<Phdr> table(count);
    Phdr& load = table[0];
    load.p_type = PT_LOAD;
    load.p_flags = PF_R | PF_X;
    load.p_offset = 0;
    load.p_vaddr = load.p_paddr = decltype(load.p_vaddr)(kLoadAddress);
    load.p_filesz = load.p_memsz = decltype(load.p_filesz)(codeOffset + quint64(code.size()));
    load.p_align = 0x1000;
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += QByteArray(reinterpret_cast<const char*>(table.constData()), table.size() * qsizetype(sizeof(Phdr)));
    return bytes + code;
}

// Code that loops for ever where this computer's processor has one that fits in two
// bytes ("jmp ." on x86); empty elsewhere.
inline QByteArray endlessLoop()
{
#if defined(__x86_64__) || defined(__i386__)
    return QByteArray("\xeb\xfe", 2);
#else
    return {};
#endif
}

// real with its second loadable segment moved onto its first, and its entry point
// past all of them.
inline QByteArray withOverlappingLoads(const QByteArray& real)
{
    quint64 end = 0;
    QByteArray changed = withProgramHeaders(real, [&end](QList<Phdr>& table) {
        for (const Phdr& segment : table) {
            if (segment.p_type == PT_LOAD)
                end = std::max<quint64>(end, segment.p_vaddr + segment.p_memsz);
        }
        table[indexOfType(table, PT_LOAD, 1)].p_vaddr = table[indexOfType(table, PT_LOAD)].p_vaddr;
    });
    return withHeader(changed, [end](Ehdr& header) { header.e_entry = decltype(header.e_entry)(end + 0x1000); });
}

// real with its program interpreter's path replaced by one that exists nowhere.
inline QByteArray withMissingInterpreter(QByteArray real)
{
    const QList<Phdr> table = programHeadersOf(real);
    const Phdr& interpreter = table[indexOfType(table, PT_INTERP)];
    const QByteArray missing = "/nonexistent/ld.so";
    QByteArray path = missing + QByteArray(qsizetype(interpreter.p_filesz) - missing.size(), '\0');
    real.replace(qsizetype(interpreter.p_offset), path.size(), path);
    return real;
}

// real with DT_FLAGS_1 of its dynamic section changed by change (a quint64&).
template <typename Change>
QByteArray withDynamicFlags(QByteArray real, Change change)
{
    const QList<Phdr> table = programHeadersOf(real);
    const Phdr& dynamic = table[indexOfType(table, PT_DYNAMIC)];
    for (quint64 at = dynamic.p_offset; at + sizeof(Dyn) <= dynamic.p_offset + dynamic.p_filesz; at += sizeof(Dyn)) {
        Dyn entry{};
        std::memcpy(&entry, real.constData() + at, sizeof entry);
        if (entry.d_tag == DT_FLAGS_1) {
            quint64 flags = entry.d_un.d_val;
            change(flags);
            entry.d_un.d_val = decltype(entry.d_un.d_val)(flags);
            std::memcpy(real.data() + at, &entry, sizeof entry);
        }
    }
    return real;
}

// real with its section count (count, or e_shnum as it is) in the size field of the
// first section header and 0 in e_shnum.
inline QByteArray withSectionCountInFirstSection(QByteArray real, std::optional<quint64> count = {})
{
    const Ehdr header = headerOf(real);
    Shdr first{};
    std::memcpy(&first, real.constData() + header.e_shoff, sizeof first);
    first.sh_size = decltype(first.sh_size)(count.value_or(header.e_shnum));
    std::memcpy(real.data() + header.e_shoff, &first, sizeof first);
    return withHeader(real, [](Ehdr& h) { h.e_shnum = 0; });
}

} // namespace elfsamples
