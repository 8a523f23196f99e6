/*
 * Routines that pick fields and items out of a text by delimiters, counting with the 1-based
 * searches of Text.h and raising the library's overflow error when a count leaves its integer
 * range.
 */
#include "Delimited.h"

#include "VbError.h"

namespace lexmara {

using namespace strings;

std::string_view getDelimited(std::string_view text, int32_t position, std::string_view delimiter)
{
    if (delimiter.empty() || position < 1)
        return {};
    // Counted in indexes: a field starts one after the first character of the delimiter
    // before it, and the first at 0.
    size_t start = 0;
    for (int32_t field = 1;; ++field) {
        size_t next = findBytes(text, delimiter, start);
        if (next == std::string_view::npos)
            next = text.size();
        // With text "a,b,c" and delimiter ",", position 2 starts at index 2, after the comma at 1,
        // and ends at the comma at 3, giving "b"; position 4 meets the end after field 3 and gives
        // nothing.
        if (field == position)
            return start >= text.size() ? std::string_view() : text.substr(start, next - start);
        if (next == text.size())
            return {};
        start = next + 1;
    }
}

std::string quoteDelimiters(std::string_view text, std::string_view delimiter, std::string_view quote)
{
    // The walk counts positions in a 16-bit integer.
    if (length(text) >= 32767)
        raise(kOverflow);
    std::string rewritten(text);
    bool quoted = false;
    // Each character is compared as a one-character view, so only a one-character quote or
    // delimiter can match; delimiters between a pair of quotes are kept.
    for (char& c : rewritten) {
        const std::string_view character(&c, 1);
        if (character == quote)
            quoted = !quoted;
        if (character == delimiter && !quoted)
            c = '|';
    }
    return rewritten;
}

int32_t itemCount(std::string_view text, std::string_view item)
{
    if (item.empty())
        return 0;
    int64_t count = 0;
    // Each search resumes one past the last hit, so overlapping occurrences count: "aa" is found
    // twice in "aaa".
    for (Position hit = findFrom(1, text, item); hit != 0; hit = findFrom(hit + 1, text, item))
        ++count;
    return toLong(count);
}

std::string_view pluck(std::string_view text, std::string_view delimiter1, std::string_view delimiter2)
{
    const int16_t first = toInteger(findFrom(1, text, delimiter1));
    const int16_t second = toInteger(findFrom(2, text, delimiter2));
    if (first == 0 || second == 0)
        return {};
    // With "[abc]" and delimiters "[" and "]", first is 1 and second 5, so 3 characters from
    // position 2 give "abc".
    return mid(text, first + length(delimiter1), (second - first) - length(delimiter2));
}

int32_t numMatches(std::string_view text, std::string_view match, Compare mode)
{
    int64_t count = 0;
    // The next search starts one past the character after the match, so "a" is counted twice in
    // "aaaa", at 1 and at 3.
    for (Position hit = findFrom(1, text, match, mode); hit >= 1;
         hit = findFrom(hit + length(match) + 1, text, match, mode))
        ++count;
    return toLong(count);
}

} // namespace lexmara
