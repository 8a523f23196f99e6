#pragma once
// Looks for the downloaded executable the way the updater's checks need it: by
// listing its folder, so that a file whose stored name differs only in letter case
// (as a case-insensitive file system may hold it) does not count.
#include "platform/Expected.h"

#include <QString>

namespace updater {

// Whether a regular file of exactly the expected name is there, or why its folder
// could not be listed. A folder that does not exist yet holds no download: not found,
// no failure. A folder that another user owns or may write to is refused with a
// failure, because whoever can write there could have the updater install a program
// of theirs.
platform::Expected<bool> listDownloadedFile(const QString& path);

} // namespace updater
