// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The document and the settings: a document starts from the settings (its rows' widths,
// LED type, colour and glyph source) and gives its values back at exit.

#include <memory>

namespace tessivo {

class MessageDocument;
class Settings;

std::unique_ptr<MessageDocument> documentFromSettings(const Settings &settings);
void settingsFromDocument(const MessageDocument &document, Settings &settings);

} // namespace tessivo
