/*
 * Checks each method prefix in turn; the first match decides, by the target's first character and
 * by what follows the target's end.
 */
#include "supportlink/HttpRequestStart.h"

#include <array>

namespace chat {
namespace {

// The methods of HTTP; a browser sends no other without asking with OPTIONS first.
constexpr std::array<const char*, 9> kMethods{"GET ",     "HEAD ",  "POST ",  "PUT ",    "DELETE ",
                                              "OPTIONS ", "PATCH ", "TRACE ", "CONNECT "};

bool isTargetStart(const QByteArray& rest)
{
    return rest.startsWith('/') || rest.startsWith('*') || rest.startsWith("http://") || rest.startsWith("https://");
}

bool endsTarget(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

} // namespace

bool startsAsHttpRequest(const QByteArray& firstBytes)
{
    for (const char* method : kMethods) {
        if (!firstBytes.startsWith(method))
            continue;
        const QByteArray target = firstBytes.mid(qsizetype(qstrlen(method)));
        if (!isTargetStart(target))
            return false;
        qsizetype end = 0;
        while (end < target.size() && !endsTarget(target[end]))
            ++end;
        // "GET /a HTTP/1.1" stops at the space and " HTTP/1.1" passes; "GET /a" runs to the end
        // and passes; "GET /a\r\n" stops at \r and fails.
        return end == target.size() || target.mid(end).startsWith(" HTTP/");
    }
    return false;
}

} // namespace chat
