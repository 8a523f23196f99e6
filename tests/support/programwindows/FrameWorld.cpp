#include "FrameWorld.h"

#include "Control.h"
#include "frame/FrameWindow.h"
#include "platform/TimeScale.h"
#include "platform/Timer.h"

#include <QFile>

FrameWorld::FrameWorld(const QString& webServerBase)
{
    if (!webServerBase.isEmpty())
        platform::services().webServerBase = webServerBase;
    platform::setTimeScale(kTimeScale);
    // The support chat listens from start-up on: on a port the system chooses, so that
    // tests running side by side do not meet on the usual one.
    if (!folder_.settings().save("Vistrel", "SupportChat", "ListenPort", "0"))
        qFatal("FrameWorld could not store the support chat's listening port");
    windows_.emplace();
}

FrameWorld::~FrameWorld()
{
    windows_.reset();
    platform::setTimeScale(1);
}

void FrameWorld::writeProgramFile(const QString& name, const QByteArray& content)
{
    QFile file(folder_.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void FrameWorld::keepStatusTexts()
{
    control<platform::Timer>(windows_->windows().frames.frame(), "statusClearTimer")->stop();
}
