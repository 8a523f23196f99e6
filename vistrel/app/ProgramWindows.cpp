#include "app/ProgramWindows.h"

#include "app/ProgramSession.h"

ProgramWindows::ProgramWindows(ReflectorSession& session)
    : link(keeper_, session), tools(keeper_, session), chat(keeper_, link, tools), frames(keeper_, link, tools, chat),
      directory(keeper_, session, link, tools, chat, frames)
{
    showSessionInProgramWindows(session, directory);
}
