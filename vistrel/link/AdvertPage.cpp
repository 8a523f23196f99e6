#include "link/AdvertPage.h"

#include "platform/Codec.h"
#include "platform/Launcher.h"

#include <QUrl>

void openAdvertisedPage(const QByteArray& address)
{
    const QUrl page(platform::fromCp1252(address), QUrl::StrictMode);
    // The advert is the reflector's extra: a page that does not open costs the user
    // nothing, so it is not reported.
    if (platform::isWebPage(page))
        platform::launcher().openPage(page).ignoreFailure();
}
