// The version of vistrel-next, the program linked again as the demo's next version:
// this definition comes before the libraries, so the linker takes it and never looks
// for the program's own (common/ProgramVersion.cpp).
#include "DemoNextVersion.h"

QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kProgramVersionMajor).arg(kProgramVersionMinor).arg(kDemoNextRevision);
}
