/*
 * Decides whether a file, or a buffer in memory, is an ELF program that this machine can load and
 * run. The same checks read through a Bytes source: MemoryBytes copies from the buffer, and
 * FileBytes preads an open descriptor. check tests the identification bytes and the header, then
 * checkProgramHeaders and finally checkSectionHeaders. The first check that fails ends the run.
 * The ExecutableCheck it returns names the fault, carries errno for a read error, and carries the
 * path of a missing interpreter. description turns that result into a sentence.
 */
#include "update/ExecutableCheck.h"
#include "update/FileDescriptor.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace updater {
namespace {

// The ELF flavour this build runs.
#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
using Dyn = Elf64_Dyn;
constexpr unsigned char kClass = ELFCLASS64;
#elif __SIZEOF_POINTER__ == 4
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
using Dyn = Elf32_Dyn;
constexpr unsigned char kClass = ELFCLASS32;
#else
#error "no ELF class for this pointer size"
#endif

// Header fields are read by copying raw bytes into host structs, so they only make sense when the
// file's byte order is this one; check refuses a mismatch before the full header is copied.
constexpr unsigned char kByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// The most program headers, in bytes, that the kernel reads; it refuses a larger table.
constexpr std::uint64_t kProgramHeadersLimit = 64 * 1024;
// The longest program interpreter path the kernel takes, its closing NUL included.
constexpr std::uint64_t kInterpreterPathLimit = PATH_MAX;
// Dynamic entries read at a time.
constexpr std::size_t kDynamicChunk = 64;

#if defined(__x86_64__)
// Compared with e_machine in check; a processor not listed here stops the build instead of passing
// every file.
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr unsigned kMachine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned kMachine = EM_PPC64;
#elif defined(__powerpc__)
constexpr unsigned kMachine = EM_PPC;
#elif defined(__s390x__) || defined(__s390__)
constexpr unsigned kMachine = EM_S390;
#elif defined(__loongarch__)
constexpr unsigned kMachine = EM_LOONGARCH;
#elif defined(__mips__)
constexpr unsigned kMachine = EM_MIPS;
#elif defined(__sparc__)
constexpr unsigned kMachine = EM_SPARCV9;
#else
#error "no ELF machine for this processor"
#endif

// The bytes under check: in memory or in an open file. A read is only asked for
// once its range is known to lie inside; it fails only on an I/O error.
class Bytes {
public:
    virtual ~Bytes() = default;
    virtual std::uint64_t size() const = 0;
    virtual bool read(std::uint64_t offset, void* out, std::size_t length) const = 0;
};

class MemoryBytes final : public Bytes {
public:
    MemoryBytes(const char* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, void* out, std::size_t length) const override
    {
        // Callers have already checked the range against size_, so this copies straight from
        // data_; a zero-length read leaves data_ untouched.
        if (length > 0)
            std::memcpy(out, data_ + offset, length);
        return true;
    }

private:
    const char* data_;
    std::size_t size_;
};

class FileBytes final : public Bytes {
public:
    FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, void* out, std::size_t length) const override
    {
        auto* target = static_cast<char*>(out);
        // pread may return fewer bytes than asked, so the loop continues from where it got to; an
        // interrupted call is retried rather than reported.
        while (length > 0) {
            const ssize_t got = ::pread(fd_, target, length, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0) {
                // The file shrank while it was checked.
                errno = EIO;
                return false;
            }
            target += got;
            offset += std::uint64_t(got);
            length -= std::size_t(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

// Whether count entries of entrySize bytes from offset on lie inside size bytes,
// without overflow for any values a header may hold.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize, std::uint64_t size)
{
    // Divides instead of multiplying, so count * entrySize can never overflow. For example, offset
    // 64, count 3, entrySize 56 and size 200 give room 136, and 136 / 56 = 2 < 3, so the entries
    // do not fit. An entrySize of 0 always fits.
    if (offset > size)
        return false;
    const std::uint64_t room = size - offset;
    return entrySize == 0 || count <= room / entrySize;
}

ExecutableCheck refused(ExecutableFault fault)
{
    // Neither an errno nor an interpreter path goes with a plain refusal.
    return {fault, 0, {}};
}

ExecutableCheck unreadable()
{
    // Takes errno as it is now, so it must be called straight after the call that failed, before
    // anything else can change errno.
    return {ExecutableFault::Unreadable, errno, {}};
}

// The section count: e_shnum, or, when that is 0 with a table present, the size
// field of the first entry. That form is the ELF rule for SHN_LORESERVE sections or
// more, which e_shnum cannot hold; a smaller count there is no count at all.
ExecutableCheck checkSectionHeaders(const Bytes& bytes, const Ehdr& header)
{
    if (header.e_shoff == 0 && header.e_shnum == 0)
        return {}; // no section table, as a stripped-down executable may have
    if (header.e_shentsize != sizeof(Shdr))
        return refused(ExecutableFault::BadSectionHeaderSize);
    // An e_shnum of 0 with a nonzero e_shoff falls through to the extended count in the first
    // entry.
    std::uint64_t count = header.e_shnum;
    if (count == 0) {
        if (!inside(header.e_shoff, 1, sizeof(Shdr), bytes.size()))
            return refused(ExecutableFault::SectionHeadersPastEnd);
        Shdr first{};
        if (!bytes.read(header.e_shoff, &first, sizeof first))
            return unreadable();
        count = first.sh_size;
        if (count < SHN_LORESERVE)
            return refused(ExecutableFault::BadSectionCount);
    }
    // On a 64-bit build, 70000 sections of 64 bytes each must fit in 4480000 bytes from e_shoff
    // onward.
    if (!inside(header.e_shoff, count, sizeof(Shdr), bytes.size()))
        return refused(ExecutableFault::SectionHeadersPastEnd);
    return {};
}

// Whether the segment is loaded executable and holds the entry point within the bytes
// it takes from the file (past them lie zeros).
bool holdsEntry(const Phdr& segment, std::uint64_t entry)
{
    // The subtraction comes after the comparison, so it cannot wrap; it is measured against
    // p_filesz, not p_memsz.
    return (segment.p_flags & PF_X) != 0 && entry >= segment.p_vaddr && entry - segment.p_vaddr < segment.p_filesz;
}

// The loadable segments in ascending order of their addresses, none reaching into
// the next or past the end of the address space, and one holding the entry point.
ExecutableCheck checkLoads(const std::vector<Phdr>& table, std::uint64_t entry)
{
    // Holds the end of the last loadable segment seen. A segment that starts exactly there passes:
    // after 0x0 with memsz 0x1000, a segment at 0x1000 is accepted and one at 0x800 is refused.
    std::uint64_t loadedUpTo = 0;
    bool entryHeld = false;
    for (const Phdr& segment : table) {
        if (segment.p_type != PT_LOAD)
            continue;
        // The second test refuses a segment whose end would wrap past the largest address of this
        // ELF class, so the sum below cannot overflow.
        if (segment.p_vaddr < loadedUpTo
            || segment.p_memsz > std::numeric_limits<decltype(segment.p_vaddr)>::max() - segment.p_vaddr)
            return refused(ExecutableFault::OverlappingLoads);
        loadedUpTo = segment.p_vaddr + segment.p_memsz;
        entryHeld = entryHeld || holdsEntry(segment, entry);
    }
    return entryHeld ? ExecutableCheck{} : refused(ExecutableFault::EntryOutsideLoads);
}

// The program interpreter that the segment names must be a file this computer can
// run, as the kernel opens it before the program.
ExecutableCheck checkInterpreter(const Bytes& bytes, const Phdr& segment)
{
    // At least one character plus its closing NUL, and no longer than the kernel takes; the range
    // in the file was already checked by checkProgramHeaders.
    if (segment.p_filesz < 2 || segment.p_filesz > kInterpreterPathLimit)
        return refused(ExecutableFault::BadInterpreter);
    std::string path(std::size_t(segment.p_filesz), '\0');
    if (!bytes.read(segment.p_offset, path.data(), path.size()))
        return unreadable();
    if (path.back() != '\0')
        return refused(ExecutableFault::BadInterpreter);
    // Cuts at the first NUL, so an embedded NUL shortens the path, and a NUL at the start leaves
    // it empty, which is refused.
    path.resize(path.find('\0'));
    if (path.empty())
        return refused(ExecutableFault::BadInterpreter);
    struct stat status {};
    // stat follows links, so a link to a regular file passes; the path is returned so that
    // description can name it.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return {ExecutableFault::InterpreterMissing, 0, path};
    return {};
}

// Whether a dynamic section marks the file a program (DF_1_PIE in DT_FLAGS_1), which
// is what sets a position-independent program apart from a shared library.
ExecutableCheck checkPieFlag(const Bytes& bytes, const std::vector<Phdr>& table)
{
    for (const Phdr& segment : table) {
        if (segment.p_type != PT_DYNAMIC)
            continue;
        // A partial entry left at the end of p_filesz is not counted. Reads stay inside the
        // segment, whose range was checked earlier.
        const std::uint64_t count = segment.p_filesz / sizeof(Dyn);
        std::vector<Dyn> entries;
        bool ended = false; // by DT_NULL
        // Reads at most kDynamicChunk entries at a time, so a huge dynamic segment needs no large
        // buffer; first advances by the chunk just read. ended is declared per segment, so the
        // next PT_DYNAMIC segment is scanned afresh.
        for (std::uint64_t first = 0; first < count && !ended; first += entries.size()) {
            entries.resize(std::size_t(std::min<std::uint64_t>(kDynamicChunk, count - first)));
            if (!bytes.read(segment.p_offset + first * sizeof(Dyn), entries.data(), entries.size() * sizeof(Dyn)))
                return unreadable();
            for (const Dyn& entry : entries) {
                ended = entry.d_tag == DT_NULL;
                if (ended)
                    break;
                if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_PIE) != 0)
                    return {};
            }
        }
    }
    // Reached when no dynamic segment exists, or none has DF_1_PIE before its DT_NULL.
    return refused(ExecutableFault::NotAProgram);
}

ExecutableCheck checkProgramHeaders(const Bytes& bytes, const Ehdr& header)
{
    if (header.e_phnum == 0)
        return refused(ExecutableFault::NoProgramHeaders);
    if (header.e_phentsize != sizeof(Phdr))
        return refused(ExecutableFault::BadProgramHeaderSize);
    // With 56-byte 64-bit entries, 1170 entries (65520 bytes) pass and 1171 (65576 bytes) are
    // refused.
    if (std::uint64_t(header.e_phnum) * sizeof(Phdr) > kProgramHeadersLimit)
        return refused(ExecutableFault::ProgramHeadersTooLarge);
    if (!inside(header.e_phoff, header.e_phnum, sizeof(Phdr), bytes.size()))
        return refused(ExecutableFault::ProgramHeadersPastEnd);
    std::vector<Phdr> table(header.e_phnum);
    if (!bytes.read(header.e_phoff, table.data(), table.size() * sizeof(Phdr)))
        return unreadable();
    // Every segment's file range is checked here, before checkPieFlag and checkInterpreter read
    // through those ranges.
    for (const Phdr& segment : table) {
        if (!inside(segment.p_offset, segment.p_filesz, 1, bytes.size()))
            return refused(ExecutableFault::SegmentPastEnd);
    }
    // Only ET_DYN needs the flag; ET_EXEC skips it. The interpreter check comes last because it is
    // the only one that touches the file system.
    if (header.e_type == ET_DYN) {
        if (ExecutableCheck result = checkPieFlag(bytes, table); !result.passed())
            return result;
    }
    if (ExecutableCheck result = checkLoads(table, header.e_entry); !result.passed())
        return result;
    for (const Phdr& segment : table) {
        if (segment.p_type != PT_INTERP)
            continue;
        if (ExecutableCheck result = checkInterpreter(bytes, segment); !result.passed())
            return result;
    }
    return {};
}

ExecutableCheck check(const Bytes& bytes)
{
    if (bytes.size() == 0)
        return refused(ExecutableFault::Empty);
    unsigned char ident[EI_NIDENT]{};
    // Reads only the bytes that exist, at most EI_NIDENT. A 3-byte file that matches the first 3
    // magic bytes is therefore reported as cut short, while one that does not match is reported as
    // not ELF.
    const std::size_t start = bytes.size() < EI_NIDENT ? std::size_t(bytes.size()) : EI_NIDENT;
    if (!bytes.read(0, ident, start))
        return unreadable();
    if (std::memcmp(ident, ELFMAG, start < SELFMAG ? start : SELFMAG) != 0)
        return refused(ExecutableFault::NotElf);
    if (start < EI_NIDENT)
        return refused(ExecutableFault::HeaderCutShort);
    if (ident[EI_CLASS] != kClass)
        return refused(ExecutableFault::WrongClass);
    if (ident[EI_DATA] != kByteOrder)
        return refused(ExecutableFault::WrongByteOrder);
    if (ident[EI_VERSION] != EV_CURRENT)
        return refused(ExecutableFault::WrongVersion);
    // The identification bytes are all present by now, but the rest of the header may still be
    // missing.
    if (bytes.size() < sizeof(Ehdr))
        return refused(ExecutableFault::HeaderCutShort);

    Ehdr header{};
    if (!bytes.read(0, &header, sizeof header))
        return unreadable();
    if (header.e_version != EV_CURRENT)
        return refused(ExecutableFault::WrongVersion);
    if (header.e_type != ET_EXEC && header.e_type != ET_DYN)
        return refused(ExecutableFault::WrongType);
    if (header.e_machine != kMachine)
        return refused(ExecutableFault::WrongMachine);
    if (ExecutableCheck result = checkProgramHeaders(bytes, header); !result.passed())
        return result;
    return checkSectionHeaders(bytes, header);
}

} // namespace

std::string ExecutableCheck::description() const
{
    switch (fault) {
    case ExecutableFault::None: return {};
    case ExecutableFault::Empty: return "the file is empty";
    case ExecutableFault::NotElf: return "the file does not start with the ELF magic";
    case ExecutableFault::HeaderCutShort: return "the file is cut short inside its ELF header";
    case ExecutableFault::WrongClass:
        // The wording follows this build's own class, since that is the class the file failed to
        // match.
        return kClass == ELFCLASS64 ? "it is not a 64-bit program" : "it is not a 32-bit program";
    case ExecutableFault::WrongByteOrder: return "its byte order is not this computer's";
    case ExecutableFault::WrongVersion: return "its ELF version is not the current one";
    case ExecutableFault::WrongType: return "it is not an executable (its ELF type is neither ET_EXEC nor ET_DYN)";
    case ExecutableFault::WrongMachine: return "it is built for another processor";
    case ExecutableFault::NoProgramHeaders: return "it has no program headers";
    case ExecutableFault::BadProgramHeaderSize: return "its program header entries have the wrong size";
    case ExecutableFault::ProgramHeadersPastEnd:
        return "the file is cut short: its program header table lies past its end";
    case ExecutableFault::BadSectionHeaderSize: return "its section header entries have the wrong size";
    case ExecutableFault::SectionHeadersPastEnd:
        return "the file is cut short: its section header table lies past its end";
    case ExecutableFault::SegmentPastEnd: return "the file is cut short: a segment lies past its end";
    case ExecutableFault::NotAProgram: return "it is a shared library, not a program (ET_DYN without the PIE flag)";
    case ExecutableFault::ProgramHeadersTooLarge: return "its program header table is larger than 64 KiB";
    case ExecutableFault::OverlappingLoads: return "its loadable segments overlap or are out of order";
    case ExecutableFault::EntryOutsideLoads: return "its entry point lies in no executable segment";
    case ExecutableFault::BadInterpreter: return "the path of its program interpreter is not valid";
    case ExecutableFault::InterpreterMissing:
        return "its program interpreter " + interpreter + " is not on this computer";
    case ExecutableFault::BadSectionCount: return "its section count is not valid";
    case ExecutableFault::Unreadable: return std::string("it cannot be read: ") + std::strerror(systemError);
    }
    // Reached only for a fault value outside the cases listed.
    return "it is not a program";
}

ExecutableCheck checkExecutable(const char* data, std::size_t size)
{
    // MemoryBytes keeps the pointer rather than a copy, so data must stay valid only for this
    // call.
    return check(MemoryBytes(data, size));
}

ExecutableCheck checkExecutableFile(const char* path)
{
    // O_CLOEXEC keeps the descriptor from being inherited by a process that another thread
    // executes meanwhile.
    const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return unreadable();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return unreadable();
    // A directory or device is refused as unreadable, with EINVAL set so that description gives a
    // system message.
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return unreadable();
    }
    // The size is taken once, from fstat; if the file shrinks afterwards, FileBytes reports EIO.
    return check(FileBytes(file.get(), std::uint64_t(status.st_size)));
}

} // namespace updater
