#pragma once
// The program that opens a web page in the user's browser, looked for as a desktop
// without settings of its own looks for it: xdg-open (which starts the desktop's default
// browser), else the browser named by DEFAULT_BROWSER, else the one named by BROWSER,
// else the first found of x-www-browser (Debian's default browser), firefox,
// firefox-esr, chromium and google-chrome. A variable names one program, by its path or
// by a name looked for on PATH; one that names no program is passed over.
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace platform {

// The opener's path, found with the environment that it will be started with (its
// PATH, DEFAULT_BROWSER and BROWSER), or nothing when there is none.
std::optional<QString> webPageOpener(const QProcessEnvironment& environment);

} // namespace platform
