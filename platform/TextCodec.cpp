/*
 * Converts between code-page bytes and QString through UTF-16, and builds the message for a
 * character the code page cannot encode.
 */
#include "TextCodec.h"

#include "UiText.h"

QString toQString(BytesView bytes, const CodePage& codePage)
{
    const std::u16string text = codePage.decodeToUtf16(bytes);
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::optional<Bytes> fromQString(const QString& text, const CodePage& codePage, char32_t* missing)
{
    return codePage.encodeUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())), missing);
}

QString characterRefusal(std::string_view text, char32_t missing, const CodePage& codePage, const QString& place)
{
    // The character fills the lowest placeholder and its code the next, as hex padded to four
    // digits: U+0416 gives "0416".
    QString refusal = uiText(text).arg(QString::fromUcs4(&missing, 1)).arg(uint(missing), 4, 16, QChar('0'));
    // A null place fills nothing, so the code page's name takes the next placeholder.
    if (!place.isNull()) refusal = refusal.arg(place);
    return refusal.arg(QString::fromStdString(codePage.name()));
}
