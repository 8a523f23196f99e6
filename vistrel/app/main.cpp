// Vistrel: the desktop client for the reflector's directory of live webcams.
#include "app/ProgramCommands.h"
#include "app/ProgramWindows.h"
#include "frame/CommandLine.h"
#include "link/ReflectorSession.h"
#include "platform/ApplicationName.h"
#include "platform/OwnVariables.h"
#include "platform/ProgramFolder.h"
#include "ui/DesktopServices.h"
#include "ui/IndicatorStyle.h"
#include "ui/PictureDecoderMode.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The program's own picture decoder, which the program starts on this executable
    // (ui/PictureDecoding.h): it starts nothing of the toolkit's.
    if (ui::isPictureDecoderMode(argc, argv))
        return ui::runPictureDecoder(argc, argv);
    // The variables given for the program alone (OwnVariables.h) take effect before
    // anything reads the environment; what the program starts gets the others.
    const QProcessEnvironment startedPrograms = platform::adoptOwnVariables();
    // The command line is answered before the toolkit starts (CommandLine.h): help,
    // the version and every mistake need no display and come before any window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = readCommandLine(arguments);
    if (commandLine.outcome != CommandLine::Outcome::Run)
        return reportCommandLine(commandLine);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(platform::kApplicationName));
    const platform::StartupOptions& options = commandLine.options;
    ui::useVisibleIndicators();
    ui::installDesktopServices(startedPrograms);
    platform::applyStartupOptions(options);
    // The program's one session, which the windows show and which outlives them.
    ReflectorSession session;
    ProgramWindows windows(session);
    registerProgramCommands(windows.directory);
    // The main window is the start-up window: loading it shows the frame, whose load
    // runs the start-up sequence. The program ends only through its shut-down paths.
    QApplication::setQuitOnLastWindowClosed(false);
    windows.directory.main().show();
    // A reflector or transmitter that cannot listen on its port box's design port (the
    // demo fakes).
    if (options.reflectorPort != 0)
        windows.link.serverSettings().setReflectorPort(options.reflectorPort);
    if (options.transmitterPort != 0)
        windows.link.serverSettings().setViewerPort(options.transmitterPort);
    return QApplication::exec();
}
