// demo-player [<address>...]
// The demo's stand-in media player (DemoStandInWindow.h): shows a window that names
// what it was asked to play, until the window is closed.
#include "DemoStandInWindow.h"

int main(int argc, char** argv)
{
    return runStandIn(demoPlayer(), argc, argv);
}
