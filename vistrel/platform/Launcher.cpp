/*
 * Helpers shared by every launcher: which addresses openPage may open, the failure it gives for
 * the rest, and the two user messages built from a failed result's description.
 */
#include "platform/Launcher.h"

#include "platform/Services.h"

#include <QUrl>

namespace platform {

namespace {

// A reason ends the sentence of a message; it may come with a full stop of its own.
QString sentenceEnd(const QString& reason)
{
    return reason.endsWith(u'.') ? QString() : QStringLiteral(".");
}

} // namespace

bool isWebPage(const QUrl& page)
{
    const QString scheme = page.scheme().toLower();
    return page.isValid() && (scheme == u"http" || scheme == u"https") && !page.host().isEmpty();
}

PageResult refusedPage()
{
    return Failure{0, QStringLiteral("only web pages (http and https addresses) are opened")};
}

QString pageFailureMessage(const QString& address, const PageResult& result)
{
    const QString& reason = result.failure().description;
    return QStringLiteral("The page %1 could not be opened: %2%3").arg(address, reason, sentenceEnd(reason));
}

QString startFailureMessage(const QString& program, const StartResult& result)
{
    const QString& reason = result.failure().description;
    return QStringLiteral("The program %1 could not be started: %2%3").arg(program, reason, sentenceEnd(reason));
}

Launcher& launcher()
{
    return *services().launcher;
}

} // namespace platform
