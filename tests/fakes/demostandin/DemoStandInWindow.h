#pragma once
// The demo's stand-ins for a media player and a web browser, for machines without one:
// a window that says what it was asked to play or open. The run command names the
// stand-in player in the player-path files and the players' settings when no player is
// installed, and the stand-in browser in BROWSER when no browser is, so that a stream
// webcam, a web page webcam or a help page shows where it would have played or opened.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// What a stand-in stands in for.
struct StandIn {
    QString title;        // the window's title
    QString explanation;  // why the window is there
    QString asked;        // what it shows for its arguments, "%1" the arguments
    QString nothingAsked; // what it shows when it was given nothing
};

const StandIn& demoPlayer();
const StandIn& demoBrowser();

class DemoStandInWindow : public QWidget {
    Q_OBJECT
public:
    // arguments: what the program was started with, without the program's name.
    DemoStandInWindow(const StandIn& standIn, const QStringList& arguments, QWidget* parent = nullptr);

private:
    QLabel* askedLabel_ = nullptr; // "askedLabel": what it was asked for, or that nothing was
};

// The stand-in program's main: shows the window until it is closed.
int runStandIn(const StandIn& standIn, int argc, char** argv);
