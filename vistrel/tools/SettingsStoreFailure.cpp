#include "tools/SettingsStoreFailure.h"

#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "ui/WindowKit.h"

void reportSettingsStoreFailure(ui::WindowKit& kit, const platform::Failure& failure)
{
    platform::dialogs().showMessage(QStringLiteral("settings store write"),
                                    platform::messageRequest(failure.description));
    emit kit.helpLogLine(platform::toCp1252(failure.description));
}
