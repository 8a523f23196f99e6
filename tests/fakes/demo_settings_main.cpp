// demo-settings get <application> <section> <key>
// demo-settings set <application> <section> <key> <value>
// Reads or writes one value of the settings store that the program finds
// (Vistrel/settings.ini in the configuration folder: $VISTREL_OWN_XDG_CONFIG_HOME, else
// $XDG_CONFIG_HOME), through the program's own store, so that the run command can set
// in the run's settings what a user would set there by hand (the programs of View >
// Media Player and Real Player). "get" prints the value, empty when
// it is not set. Texts are the program's: an argument is stored as the program reads
// it back.
#include "platform/Codec.h"
#include "platform/OwnVariables.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The store the program finds, with the variables given to the program alone.
    platform::adoptOwnVariables();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool get = arguments.size() == 4 && arguments[0] == "get";
    const bool set = arguments.size() == 5 && arguments[0] == "set";
    if (!get && !set) {
        std::fprintf(stderr,
                     "usage: demo-settings get <application> <section> <key>\n"
                     "       demo-settings set <application> <section> <key> <value>\n");
        return 2;
    }
    const QByteArray application = platform::toCp1252(arguments[1]);
    const QByteArray section = platform::toCp1252(arguments[2]);
    const QByteArray key = platform::toCp1252(arguments[3]);
    platform::SettingsStore& store = platform::settingsStore();
    if (get) {
        std::printf("%s\n", qPrintable(platform::fromCp1252(store.get(application, section, key))));
        return 0;
    }
    if (!store.save(application, section, key, platform::toCp1252(arguments[4]))) {
        std::fprintf(stderr, "demo-settings cannot write %s\n", qPrintable(store.filePath()));
        return 1;
    }
    return 0;
}
