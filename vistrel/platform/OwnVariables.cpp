#include "platform/OwnVariables.h"

#include <QByteArray>
#include <QStringList>

namespace platform {

QProcessEnvironment adoptOwnVariables()
{
    QProcessEnvironment startedPrograms = QProcessEnvironment::systemEnvironment();
    const QString prefix = QLatin1String(kOwnVariablePrefix);
    for (const QString& ownName : startedPrograms.keys()) {
        if (!ownName.startsWith(prefix))
            continue;
        startedPrograms.remove(ownName);
        // The bytes of the value as they are, whatever the locale makes of them.
        const QByteArray own = ownName.toLocal8Bit();
        const QByteArray name = own.mid(prefix.size());
        if (!name.isEmpty())
            qputenv(name.constData(), qgetenv(own.constData()));
        qunsetenv(own.constData());
    }
    return startedPrograms;
}

} // namespace platform
