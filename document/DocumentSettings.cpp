// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/DocumentSettings.h"

#include "document/MessageDocument.h"
#include "settings/Settings.h"

namespace tessivo {

std::unique_ptr<MessageDocument> documentFromSettings(const Settings &settings)
{
    auto document = std::make_unique<MessageDocument>(LedTypeTable(settings.LedGap11, settings.LedScrW11));
    document->ChangeLedType(settings.LedType, true);
    document->setLedColor(settings.LedColor);
    document->setGlyphSource({settings.bUserFont != 0, settings.SysFont});
    return document;
}

void settingsFromDocument(const MessageDocument &document, Settings &settings)
{
    settings.LedType = document.ledType();
    settings.LedColor = document.ledColor();
    const GlyphSource &source = document.glyphSource();
    // A source that did not change keeps the file's own value of bUserFont.
    if (source.userFont != (settings.bUserFont != 0))
        settings.bUserFont = source.userFont ? 1 : 0;
    settings.SysFont = source.face;
}

} // namespace tessivo
