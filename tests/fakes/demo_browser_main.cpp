// demo-browser [<address>...]
// The demo's stand-in web browser (DemoStandInWindow.h): shows a window that names the
// page it was asked to open, until the window is closed.
#include "DemoStandInWindow.h"

int main(int argc, char** argv)
{
    return runStandIn(demoBrowser(), argc, argv);
}
