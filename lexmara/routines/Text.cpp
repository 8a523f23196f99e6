/*
 * Text primitives with 1-based positions, where 0 means not found and a position below 1 raises
 * invalid call. Binary searches go through findBytes. Text searches go through std::search and
 * std::find_end, comparing characters after foldCase. The remaining routines cut, overwrite,
 * replace and compare text. They also convert numbers, raising overflow when a value leaves its
 * integer range.
 */
#include "Text.h"

#include "VbError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace lexmara::strings {

namespace {

bool sameCharacter(char a, char b, Compare mode)
{
    if (mode == Compare::Binary)
        return a == b;
    return foldCase(static_cast<unsigned char>(a)) == foldCase(static_cast<unsigned char>(b));
}

// Turns a 1-based position into an index; callers check that the position is at least 1 first.
size_t index(Position position) { return static_cast<size_t>(position - 1); }

} // namespace

// memchr for the first character, then a compare of the rest (string_view::find steps
// byte by byte). A delimiter is mostly one or two characters (CR LF), whose rest is
// compared in place: a call of memcmp at every hit of the first character would cost
// more than the compare.
size_t findBytes(std::string_view text, std::string_view sought, size_t from)
{
    constexpr size_t kShortTail = 4;
    const char* const data = text.data();
    // sought must not be empty: tail is its length minus one, and every caller returns early for
    // an empty one.
    const size_t tail = sought.size() - 1;
    while (from + sought.size() <= text.size()) {
        // The scanned length stops tail bytes before the end, so any first-character hit leaves
        // room for the whole sought text. With "ab\r\nc" and "\r\n", memchr scans 4 bytes and
        // finds the CR at 2, and the LF at 3 completes the match.
        const void* first = std::memchr(data + from, sought[0], text.size() - tail - from);
        if (!first)
            return std::string_view::npos;
        const size_t at = static_cast<size_t>(static_cast<const char*>(first) - data);
        bool same = true;
        if (tail == 1) {
            same = data[at + 1] == sought[1];
        } else if (tail <= kShortTail) {
            for (size_t i = 1; i <= tail && same; ++i)
                same = data[at + i] == sought[i];
        } else {
            same = std::memcmp(data + at + 1, sought.data() + 1, tail) == 0;
        }
        if (same)
            return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

unsigned char foldCase(unsigned char code)
{
    // Only upper-case letters fold; 0xD7 is skipped inside the accented range, and lower-case
    // codes come back unchanged.
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
        return static_cast<unsigned char>(code + 0x20);
    switch (code) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return code;
    }
}

Position findFrom(Position start, std::string_view text, std::string_view sought, Compare mode)
{
    if (start < 1)
        raise(kInvalidCall);
    // A start past the end gives 0 even for an empty sought text; otherwise an empty sought text
    // is found at start.
    if (text.empty() || start > length(text))
        return 0;
    if (sought.empty())
        return start;
    if (mode == Compare::Binary) {
        const size_t found = findBytes(text, sought, index(start));
        // Searching "abcabc" for "c" from 1 finds index 2, which becomes position 3.
        return found == std::string_view::npos ? 0 : static_cast<Position>(found) + 1;
    }
    const auto rest = text.begin() + static_cast<std::ptrdiff_t>(index(start));
    const auto found = std::search(rest, text.end(), sought.begin(), sought.end(),
                                   [](char a, char b) { return sameCharacter(a, b, Compare::Text); });
    return found == text.end() ? 0 : (found - text.begin()) + 1;
}

Position findBack(std::string_view text, std::string_view sought, Position start, Compare mode)
{
    // -1 stands for the whole text. A match must end at or before start, so "bc" in "abcabc" with
    // start 4 searches only "abca" and gives 2.
    if (start == 0 || start < -1)
        raise(kInvalidCall);
    if (text.empty())
        return 0;
    if (start == -1)
        start = length(text);
    if (start > length(text))
        return 0;
    if (sought.empty())
        return start;
    const std::string_view within = text.substr(0, static_cast<size_t>(start));
    if (mode == Compare::Binary) {
        const size_t found = within.rfind(sought);
        return found == std::string_view::npos ? 0 : static_cast<Position>(found) + 1;
    }
    const auto found = std::find_end(within.begin(), within.end(), sought.begin(), sought.end(),
                                     [](char a, char b) { return sameCharacter(a, b, Compare::Text); });
    return found == within.end() ? 0 : (found - within.begin()) + 1;
}

std::string_view mid(std::string_view text, Position start)
{
    if (start < 1)
        raise(kInvalidCall);
    // A start past the end gives an empty view, not an error.
    return start > length(text) ? std::string_view() : text.substr(index(start));
}

std::string_view mid(std::string_view text, Position start, Position count)
{
    if (count < 0)
        raise(kInvalidCall);
    // The count clamps at the end of the text, so mid("abc", 2, 10) is "bc".
    return mid(text, start).substr(0, static_cast<size_t>(count));
}

std::string_view left(std::string_view text, Position count)
{
    if (count < 0)
        raise(kInvalidCall);
    return text.substr(0, static_cast<size_t>(std::min(count, length(text))));
}

std::string_view right(std::string_view text, Position count)
{
    if (count < 0)
        raise(kInvalidCall);
    // right("abc", 5) clamps to 3 and gives the whole text.
    return text.substr(text.size() - static_cast<size_t>(std::min(count, length(text))));
}

void overwrite(std::string& target, Position start, Position count, std::string_view source)
{
    if (start < 1 || start > length(target) || count < 0)
        raise(kInvalidCall);
    // The target never grows: with "abcde", start 4, count 5 and "XYZ", only 2 characters fit,
    // giving "abcXY".
    const Position replaced = std::min({count, length(source), length(target) - start + 1});
    std::copy_n(source.begin(), replaced, target.begin() + static_cast<std::ptrdiff_t>(index(start)));
}

std::string replace(std::string_view text, std::string_view find, std::string_view with, Compare mode)
{
    if (find.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    Position from = 1;
    // Each search resumes after the hit, so a replacement is never searched again and overlaps are
    // skipped: "aa" in "aaa" matches once, leaving the last "a".
    for (Position hit; (hit = findFrom(from, text, find, mode)) != 0; from = hit + length(find)) {
        result += text.substr(index(from), static_cast<size_t>(hit - from));
        result += with;
    }
    if (from <= length(text))
        result += text.substr(index(from));
    return result;
}

std::string_view trimBlanks(std::string_view text)
{
    // Only spaces are trimmed; an all-space text becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

int compare(std::string_view a, std::string_view b, Compare mode)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (mode == Compare::Text) {
            x = foldCase(x);
            y = foldCase(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter ranks first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// std::remainder gives the distance to the nearest integer, ties going to the even one: 2.5 gives
// 2 and 3.5 gives 4.
double roundHalfEven(double value) { return value - std::remainder(value, 1.0); }

int16_t toInteger(int64_t value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        raise(kOverflow);
    return static_cast<int16_t>(value);
}

int32_t toLong(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        raise(kOverflow);
    return static_cast<int32_t>(value);
}

int16_t roundToInteger(double value)
{
    const double rounded = roundHalfEven(value);
    // 32767.5 rounds to the even 32768 and so raises overflow.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) // NaN fails too
        raise(kOverflow);
    return static_cast<int16_t>(rounded);
}

int32_t roundToLong(double value)
{
    // An infinite value gives a NaN remainder and so fails the range check below.
    const double rounded = roundHalfEven(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        raise(kOverflow);
    return static_cast<int32_t>(rounded);
}

} // namespace lexmara::strings
