#include "app/ProgramWindows.h"

#include "app/ProgramSession.h"
#include "link/ReflectorSession.h"
#include "link/ReflectorSettings.h"

ProgramWindows::ProgramWindows(ReflectorSession& session)
    : link(keeper_, kit_, session), tools(keeper_, kit_, session), chat(keeper_, kit_, link, tools),
      frames(keeper_, kit_, link, tools, chat), directory(keeper_, kit_, session, link, tools, chat, frames),
      session_(session)
{
    showSessionInProgramWindows(session, directory);
}

ProgramWindows::~ProgramWindows()
{
    // The session's settings read the link windows' boxes: it reads empty ones from now on.
    session_.setSettings(nullptr);
    keeper_.destroyAll();
}
