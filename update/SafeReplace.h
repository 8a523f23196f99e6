#pragma once
// Replaces a file so that its path always holds either the old file or a complete
// copy of the new one, never a part of it and never nothing.
#include "FileSteps.h"

#include <QString>

namespace updater {

// Copies source to a temporary file beside destination (".<name>.new-XXXXXX"), checks
// that the copy has the source's size (and is not empty) and gives it the permission
// bits of modeFrom. Gives the copy's path; a failure leaves no copy.
Expected<QString> copyBeside(const QString& source, const QString& destination, const QString& modeFrom,
                             FileSteps& steps);

// Copies source beside destination as copyBeside does and renames the copy over
// destination. A failure leaves destination untouched and the temporary file removed.
Expected<void> replaceFileSafely(const QString& source, const QString& destination, const QString& modeFrom,
                                 FileSteps& steps);

} // namespace updater
