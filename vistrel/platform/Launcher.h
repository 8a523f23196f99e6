#pragma once
// Starting other programs and opening web pages in the user's browser. The real
// launcher is the window kit's (ui/DesktopServices.h).
//
// A start or a page that fails says why, so that the window that asked can tell the
// user (startFailureMessage, pageFailureMessage); the launcher itself shows nothing.
#include "platform/Expected.h"
#include "platform/StandardErrors.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// The started program's process id, or why it did not start ("Permission denied").
// A program that is not there (a path to no file, or a name found nowhere on the
// search path) fails with the number of "File not found" (programMissing), any other
// failure with none; the messages show no number.
using StartResult = Expected<qint64>;
// Whether the page opened, or why not.
using PageResult = Expected<void>;

// A start that failed because there is no such program.
inline Failure programMissing(const QString& reason)
{
    return {errors::kFileNotFound, reason};
}
inline bool isProgramMissing(const StartResult& result)
{
    return !result && result.failure().number == errors::kFileNotFound;
}

class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the program with the arguments as they are, never through a
    // shell, and does not wait for it.
    virtual StartResult startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder = {}) = 0;
    // Opens the page in the user's browser. Only http and https addresses are
    // opened; any other address is refused (refusedPage), so a text from the
    // network cannot start some other handler of the desktop.
    virtual PageResult openPage(const QUrl& page) = 0;
};

// True for the addresses openPage accepts.
bool isWebPage(const QUrl& page);

// What openPage gives for an address that is not a web page.
PageResult refusedPage();

// The failure (of a result that failed) as the user reads it: "The page <address>
// could not be opened: <reason>." and "The program <program> could not be started:
// <reason>.".
QString pageFailureMessage(const QString& address, const PageResult& result);
QString startFailureMessage(const QString& program, const StartResult& result);

// The launcher currently installed (see Services.h).
Launcher& launcher();

} // namespace platform
