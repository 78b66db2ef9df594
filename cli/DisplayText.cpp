/*
 * Renders table texts in UTF-8 for printing: quotedText escapes byte by byte through the code
 * page, while csvField decodes the whole text first and then applies csvQuoted.
 */
#include "DisplayText.h"

#include "CodePage.h"

namespace {

void appendHex(std::string& out, unsigned char byte)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    // High nibble first, then low: byte 0xA7 gives \xa7.
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

} // namespace

std::string quotedText(BytesView bytes, const CodePage& page)
{
    std::string out = "\"";
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const char32_t cp = page.toUnicode(byte);
        switch (cp) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The test uses the code point, but the escape shows the original byte; 0x80 to 0x9F
            // is the C1 control range.
            if (cp < 0x20 || cp == 0x7F || !page.defines(byte) || (cp >= 0x80 && cp < 0xA0))
                appendHex(out, byte);
            else
                appendUtf8(out, cp);
        }
    }
    return out + "\"";
}

std::string csvField(BytesView bytes, const CodePage& page)
{
    return csvQuoted(page.decodeToUtf8(bytes));
}

std::string csvQuoted(std::string text)
{
    // For example a"b becomes "a""b", and a text with a blank at either end is quoted so that
    // readers keep the blank.
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}
