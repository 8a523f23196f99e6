#pragma once
// The boxes the session's signals bring: its messages, the second login's notice
// (after which the Exit without waiting runs: the logout, then the end once the logout
// has ended) and, after replies in a row that found no data, the "Helpful Hint" that
// offers the locator (Yes runs the command that shows it). Each is shown without
// waiting, one of a kind at a time, and its answer comes from the event loop: the
// session's signals often come from the handling of a reply. The commands run are the
// ones of the registry given, which must outlive the session's signals.
class ReflectorSession;

namespace ui {
class CommandRegistry;
}

void showSessionMessages(ReflectorSession& session, ui::CommandRegistry& commands);
