#pragma once
// The boxes the session's signals bring: its messages, the second login's notice
// (after which the Exit without waiting runs: the logout, then the end once the logout
// has ended) and, after replies in a row that found no data, the "Helpful Hint" that
// offers the locator (Yes runs the command that shows it). Each is shown without
// waiting, one of a kind at a time, and its answer comes from the event loop: the
// session's signals often come from the handling of a reply. The commands run are the
// ones of the kit's registry; the joins end with the kit, which is their context.
class ReflectorSession;

namespace ui {
class WindowKit;
}

void showSessionMessages(ReflectorSession& session, ui::WindowKit& kit);
