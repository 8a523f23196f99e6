#pragma once
// The update check window ("Check for Updated Version"): shows the running version,
// and on "Check Update" the version the product web server offers (UpdateCheck.h).
// When the offer is another version and its executable has been downloaded, the
// window hands over to the updater: the shared Disconnect command and, once its logout
// has ended, "update" from the program's folder and the end of the program
// (UpdateHandOver.h). Closing the window ends a running check, so no hand-over
// follows; a hand-over once begun goes on, and no further check starts meanwhile.
#include "tools/UpdateCheck.h"
#include "tools/UpdateHandOver.h"
#include "ui/ProgramWindow.h"

#include <functional>

class ReflectorSession;
class QLineEdit;
class QPushButton;

namespace ui {
class PanelStatusBar;
} // namespace ui

class UpdateWindow : public ui::ProgramWindow {
    Q_OBJECT
public:
    UpdateWindow(ui::WindowKit& kit, ReflectorSession& session);

    void load();
    // "Check Update".
    void checkForUpdate();

protected:
    // Every way of closing ends the check: a hand-over still to come does not happen.
    void closing() override;

private:
    ReflectorSession& session_;
    void handOver();

    UpdateCheck check_;
    bool handingOver_ = false;

    QLineEdit* runningVersionBox_ = nullptr;  // Text1
    QLineEdit* offeredVersionBox_ = nullptr;  // Text2: the version text fetched
    QPushButton* checkButton_ = nullptr;      // Command1
    ui::PanelStatusBar* statusBar_ = nullptr; // StatusBar1: the state of the transfers
};

// The update command: shows the window.
void showUpdateWindow(UpdateWindow& window);
