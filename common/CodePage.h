#pragma once

#include "Bytes.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// A Windows single-byte code page in which all 256 bytes map to distinct code
// points, so any byte string round-trips through Unicode unchanged. A byte
// the code page leaves undefined maps to the C1 control of the same value
// (0x80-0x9F), or, where there is none (0xA0-0xFF), to the private-use
// character U+F000 plus the byte: a Latin-1 letter of the same value would
// show a letter that is not there, lower-case, and let typed text slip into
// a byte the code page has no character for.
class CodePage {
public:
    static const CodePage& cp1251();
    static const CodePage& cp1252();
    // Windows-874 and Windows-1250 to 1258, in that order.
    static std::span<const CodePage* const> all();
    // "cp874", "cp1250".."cp1258", also "windows-874" and "windows-1250"..,
    // in any case; nullptr if unknown.
    static const CodePage* byName(std::string_view name);

    // The short name, "cp1250".
    const std::string& name() const { return name_; }
    // The usual name, in UTF-8: "Central European (Windows-1250)".
    std::string_view displayName() const { return displayName_; }
    char32_t toUnicode(unsigned char byte) const { return toUnicode_[byte]; }
    // False for a byte the code page gives no character.
    bool defines(unsigned char byte) const { return defined_[byte]; }
    // The byte for a code point, or nothing when the code page cannot hold it.
    std::optional<unsigned char> fromUnicode(char32_t cp) const;

    std::string decodeToUtf8(BytesView bytes) const;
    std::u16string decodeToUtf16(BytesView bytes) const;
    // Encodes; on a character the code page lacks returns nothing and, if
    // asked, gives that character.
    std::optional<Bytes> encodeUtf8(std::string_view utf8, char32_t* missing = nullptr) const;
    std::optional<Bytes> encodeUtf16(std::u16string_view text, char32_t* missing = nullptr) const;

    // Lower case by the code page's own letters: the Unicode lower case of a
    // byte's character, when the code page holds that too.
    unsigned char toLower(unsigned char byte) const { return lower_[byte]; }
    Bytes toLower(BytesView bytes) const;

private:
    CodePage(std::string name, std::string_view displayName, const std::array<char16_t, 128>& upperHalf);
    std::string name_;
    std::string_view displayName_;
    std::array<char32_t, 256> toUnicode_{};
    std::array<bool, 256> defined_{};
    std::array<unsigned char, 256> lower_{};
    std::array<std::pair<char32_t, unsigned char>, 128> reverse_{}; // sorted by code point
};

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// What a text holding a character the page cannot hold says of it: holds the
// character "x" (U+XXXX), which cp1251 cannot hold.
std::string unholdableCharacterText(char32_t character, const CodePage& page);
