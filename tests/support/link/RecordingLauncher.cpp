/*
 * Records every program start and page request for the tests instead of acting on them, and
 * answers with rising process ids or with the failure the test has set.
 */
#include "RecordingLauncher.h"

platform::StartResult RecordingLauncher::startProgram(const QString& program, const QStringList& arguments,
                                                      const QString& workingFolder)
{
    starts_ << Start{program, arguments, workingFolder};
    if (startFailure_.fails) {
        const QString reason = startFailure_.reason.isEmpty() ? missingProgramReason() : startFailure_.reason;
        return startFailure_.programMissing ? platform::programMissing(reason) : platform::Failure{0, reason};
    }
    // The first start gets the initial nextProcessId_, and each later start gets the next number.
    return nextProcessId_++;
}

platform::PageResult RecordingLauncher::openPage(const QUrl& page)
{
    pages_ << page;
    if (!platform::isWebPage(page))
        return platform::refusedPage();
    if (!pagesOpen_)
        return platform::Failure{0, noBrowserReason()};
    return {};
}
