// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/SendCommand.h"

#include "document/DeviceImageBuilder.h"
#include "document/MessageDocument.h"
#include "link/DeviceLink.h"

namespace tessivo {

// Refuses before the link is touched, with a message, when no image can be built, or when the
// active link is the report link and its library is not bound.
bool PrepareSend(const MessageDocument &document, DeviceImage &image, const DeviceLink &link, LinkView &view)
{
    if (!BuildDeviceImage(document, image)) {
        view.showError(QLatin1StringView(linktext::kNoData));
        return false;
    }
    if (link.activeLink() == link::kReport && !link.reportLibraryBound()) {
        view.showError(QLatin1StringView(linktext::kConnectFailure));
        return false;
    }
    return true;
}

bool SendPrepared(const DeviceImage &image, int ledType, DeviceLink &link, LinkView &view)
{
    // The progress reset starts whether or not the download succeeded; the result is passed back
    // unchanged.
    const bool sent = link.DownloadImage(image, ledType);
    view.startProgressReset();
    return sent;
}

bool SendDocument(const MessageDocument &document, DeviceImage &image, DeviceLink &link,
                  LinkView &view)
{
    // Short-circuits, so nothing is downloaded when PrepareSend refuses.
    return PrepareSend(document, image, link, view) && SendPrepared(image, document.ledType(), link, view);
}

} // namespace tessivo
