#include "app/ProgramWindows.h"

#include "app/ProgramSession.h"

ProgramWindows::ProgramWindows(ReflectorSession& session)
    : link(keeper_, kit_, session), tools(keeper_, kit_, session), chat(keeper_, kit_, link, tools),
      frames(keeper_, kit_, link, tools, chat), directory(keeper_, kit_, session, link, tools, chat, frames)
{
    showSessionInProgramWindows(session, directory);
}
