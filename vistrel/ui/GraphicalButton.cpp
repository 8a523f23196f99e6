/*
 * Turns a push button into a settings window's button with one style sheet: the back colour, white
 * text, a thin border and a greyed text when disabled, plus a darker back while pressed only when
 * asked.
 */
#include "ui/GraphicalButton.h"

#include <QPushButton>

namespace ui {

namespace {

// The windows' button colours as red, green, blue.
constexpr char kBackColour[] = "#326b6a";
constexpr char kPressedBackColour[] = "#004040";

} // namespace

void makeGraphicalButton(QPushButton& button, PressedLook pressedLook)
{
    QString style = QStringLiteral("QPushButton { background-color: %1; color: white; border: 1px solid #1c3b3a;"
                                   " border-radius: 2px; padding: 3px 12px; }"
                                   "QPushButton:disabled { color: #a0b0b0; }")
                        .arg(QLatin1String(kBackColour));
    // With PressedLook::Unchanged no pressed rule is added, so a held button keeps the normal back
    // colour.
    if (pressedLook == PressedLook::Darker)
        style += QStringLiteral("QPushButton:pressed { background-color: %1; }").arg(QLatin1String(kPressedBackColour));
    // This replaces any sheet the button had, so a second call with Unchanged drops an earlier
    // pressed rule.
    button.setStyleSheet(style);
}

} // namespace ui
