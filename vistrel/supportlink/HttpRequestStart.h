#pragma once
// Whether a connection's first bytes are an HTTP request: a method ("GET", "POST" ...),
// a space and a request target ("/...", "*" or "http://..."), which ends in a space
// before "HTTP/" or runs on past the bytes at hand (a long target comes in several
// pieces). A web client sends that first, whatever its address says (a fetch, or a
// page in a browser that sends a request to this machine); the support side never does.
#include <QByteArray>

namespace chat {

bool startsAsHttpRequest(const QByteArray& firstBytes);

} // namespace chat
