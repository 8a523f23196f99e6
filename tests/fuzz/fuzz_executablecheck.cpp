// The check that a download is a whole executable for this computer
// (update/ExecutableCheck.h) over any bytes: it reads nothing outside them (the
// sanitizers see to that) and ends, its verdict agrees with its description, only
// bytes that start with a whole ELF header pass, the same bytes get the same verdict,
// and bytes that pass still pass with more bytes after them (nothing the check
// accepts lies past the end it was given).
//
// The seeds (corpus/fuzz_executablecheck/) are made by hand for this target, 64-bit
// x86-64 little-endian headers of a few hundred bytes at most: a program of one
// loadable segment that holds its entry point (a jump to itself); a position-
// independent one with the PIE flag in its dynamic section, and the same without it
// (a shared library); programs naming an interpreter that exists and one that does
// not; two overlapping loads; a section count taken from the first section header;
// an ELF header alone, a 32-bit one, a big-endian one, and the magic alone.
#include "FuzzSupport.h"

#include "update/ExecutableCheck.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const updater::ExecutableCheck check = updater::checkExecutable(bytes, size);
    fuzz::require(check.passed() == check.description().empty(), "a description exactly for a failure");
    constexpr char kMagic[] = {0x7f, 'E', 'L', 'F'};
    if (check.passed())
        fuzz::require(size >= 64 && std::memcmp(bytes, kMagic, sizeof kMagic) == 0,
                      "a passing file starts with a whole ELF header");
    fuzz::require(updater::checkExecutable(bytes, size).fault == check.fault, "the same verdict again");
    if (check.passed()) {
        std::string longer(bytes, size);
        longer.append(16, '\0');
        fuzz::require(updater::checkExecutable(longer.data(), longer.size()).passed(),
                      "a passing file passes with bytes after it");
    }
    return 0;
}
