/*
 * Each request becomes one line on standard output and, once open() has found a file name, in that
 * file as well.
 */
#include "RequestLog.h"

#include "DemoOptions.h"

#include <cstdio>

bool RequestLog::open(const QStringList& arguments)
{
    file_.setFileName(textOption(arguments, QStringLiteral("--request-log")));
    // With no option the name stays empty and open() succeeds. A named file is emptied when it
    // opens.
    return file_.fileName().isEmpty() || file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void RequestLog::record(int request, int connection, const QByteArray& text)
{
    const QByteArray line = "request " + QByteArray::number(request) + " on connection "
        + QByteArray::number(connection) + ": " + text + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Each line is flushed at once, so a process reading the output sees every request as soon as
    // it is recorded.
    std::fflush(stdout);
    if (file_.isOpen()) {
        file_.write(line);
        file_.flush();
    }
}
