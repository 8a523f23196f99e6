/*
 * Builds the given number of sunken plain-text labels into the status bar, and converts their
 * texts with the platform's 8-bit codec on every get and set.
 */
#include "ui/PanelStatusBar.h"

#include "platform/Codec.h"

#include <QLabel>

namespace ui {

PanelStatusBar::PanelStatusBar(int panelCount, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Plain text, so a panel text that looks like markup shows as written.
        panel->setTextFormat(Qt::PlainText);
        // A stretch of 1 for the first panel and 0 for the others gives panel 1 all the spare
        // width.
        addWidget(panel, i == 0 ? 1 : 0);
        panels_ << panel;
    }
}

QByteArray PanelStatusBar::panelText(int panel) const
{
    if (panel < 1 || panel > panels_.size())
        return {};
    return platform::toCp1252(panels_[panel - 1]->text());
}

void PanelStatusBar::setPanelText(int panel, const QByteArray& text)
{
    if (panel >= 1 && panel <= panels_.size())
        panels_[panel - 1]->setText(platform::fromCp1252(text));
}

} // namespace ui
