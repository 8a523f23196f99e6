#include "common/ProgramVersion.h"

// The one definition in this file: the demo's next version replaces it by linking its
// own first, and another definition here would clash with it.
QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kProgramVersionMajor).arg(kProgramVersionMinor).arg(kProgramVersionRevision);
}
