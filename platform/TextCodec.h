#pragma once

#include "Bytes.h"
#include "CodePage.h"

#include <QString>

#include <optional>
#include <string_view>

// Where byte-string texts meet the screen: decoding never fails (every byte
// has its character), encoding refuses a character the code page lacks.
QString toQString(BytesView bytes, const CodePage& codePage);
// Nothing when the text holds a character the code page cannot hold; then
// *missing (if given) is that character.
std::optional<Bytes> fromQString(const QString& text, const CodePage& codePage, char32_t* missing = nullptr);

// The message for a character the code page cannot hold, from an editor's
// text: %1 the character, %2 its code, then `place` (when given) and the
// code page's name in the places after.
QString characterRefusal(std::string_view text, char32_t missing, const CodePage& codePage,
                         const QString& place = QString());
