/*
 * Builds each page from its upper-half table into lookup arrays: the byte's code point, whether
 * the byte is defined, a reverse table sorted by code point, and the lower-case byte. Decoding
 * reads the forward table byte by byte. Encoding turns UTF-8 or UTF-16 into code points and looks
 * each one up in the reverse table, giving up at the first one it cannot map. all() keeps the
 * pages in one static vector that never changes, so the pointers it returns and the references
 * cp1251() and cp1252() keep stay valid.
 */
#include "CodePage.h"

#include "CodePageTables.h"
#include "CommonTexts.h"
#include "TextFormat.h"
#include "UnicodeLower.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

using namespace common::text;

namespace {

// The number gives the short name, "cp" plus the number; the table gives the characters of bytes
// 0x80 to 0xFF, with 0 for a byte left undefined.
struct PageData {
    int number;
    std::string_view displayName;
    const std::array<char16_t, 128>& upperHalf;
};

const std::array<PageData, 10> kPages = {{
    {874, kThaiCodePageText, kCp874UpperHalf},
    {1250, kCentralEuropeanCodePageText, kCp1250UpperHalf},
    {1251, kCyrillicCodePageText, kCp1251UpperHalf},
    {1252, kWesternCodePageText, kCp1252UpperHalf},
    {1253, kGreekCodePageText, kCp1253UpperHalf},
    {1254, kTurkishCodePageText, kCp1254UpperHalf},
    {1255, kHebrewCodePageText, kCp1255UpperHalf},
    {1256, kArabicCodePageText, kCp1256UpperHalf},
    {1257, kBalticCodePageText, kCp1257UpperHalf},
    {1258, kVietnameseCodePageText, kCp1258UpperHalf},
}};

// Example: an undefined byte 0xA5 decodes to U+F0A5, and fromUnicode maps that code point back to
// 0xA5.
constexpr char32_t kUndefinedHighByteBase = 0xF000;

} // namespace

CodePage::CodePage(std::string name, std::string_view displayName, const std::array<char16_t, 128>& upperHalf)
    : name_(std::move(name)), displayName_(displayName)
{
    // A table entry of 0 makes a high byte undefined; bytes below 0x80 are always defined and map
    // to themselves.
    for (int b = 0; b < 256; ++b) {
        char16_t c = b < 0x80 ? char16_t(b) : upperHalf[b - 0x80];
        defined_[b] = b < 0x80 || c != 0;
        if (defined_[b])
            toUnicode_[b] = c;
        else
            toUnicode_[b] = b < 0xA0 ? char32_t(b) : kUndefinedHighByteBase + char32_t(b);
    }
    // Covers all 128 high bytes, undefined ones included, so every byte has a way back. It must be
    // sorted before the lower-case loop, since fromUnicode searches it.
    for (int b = 0x80; b < 256; ++b)
        reverse_[b - 0x80] = {toUnicode_[b], static_cast<unsigned char>(b)};
    std::sort(reverse_.begin(), reverse_.end());
    for (int b = 0; b < 256; ++b) {
        lower_[b] = static_cast<unsigned char>(b);
        // A byte whose lower case the page cannot hold keeps its own value.
        if (auto lb = fromUnicode(unicodeLower(toUnicode_[b])))
            lower_[b] = *lb;
    }
}

std::span<const CodePage* const> CodePage::all()
{
    static const std::vector<CodePage> pages = [] {
        std::vector<CodePage> out;
        out.reserve(kPages.size());
        for (const PageData& page : kPages)
            out.push_back(CodePage("cp" + std::to_string(page.number), page.displayName, page.upperHalf));
        return out;
    }();
    // Points into the vector above. The returned span views this static array, so it outlives
    // every caller.
    static const std::array<const CodePage*, kPages.size()> pointers = [] {
        std::array<const CodePage*, kPages.size()> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = &pages[i];
        return out;
    }();
    return pointers;
}

const CodePage& CodePage::cp1251()
{
    static const CodePage& page = *byName("cp1251");
    return page;
}

const CodePage& CodePage::cp1252()
{
    static const CodePage& page = *byName("cp1252");
    return page;
}

const CodePage* CodePage::byName(std::string_view name)
{
    std::string n(name);
    // Only ASCII letters are folded. "Windows-1251" becomes "windows-1251", the prefix leaves
    // "1251", and that equals the name "cp1251" after its first two characters.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (std::string_view prefix : {"cp", "windows-"}) {
        if (!n.starts_with(prefix))
            continue;
        std::string_view number = std::string_view(n).substr(prefix.size());
        for (const CodePage* page : all()) {
            if (std::string_view(page->name()).substr(2) == number)
                return page;
        }
    }
    return nullptr;
}

std::optional<unsigned char> CodePage::fromUnicode(char32_t cp) const
{
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    auto it = std::lower_bound(reverse_.begin(), reverse_.end(), std::pair<char32_t, unsigned char>(cp, 0));
    if (it != reverse_.end() && it->first == cp) return it->second;
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // Example: U+00E9 gives 0xC3 (0xC0 with 0xE9 >> 6 = 3), then 0xA9 (0x80 with 0xE9 & 0x3F =
        // 0x29).
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string CodePage::decodeToUtf8(BytesView bytes) const
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        appendUtf8(out, toUnicode_[b]);
    return out;
}

std::u16string CodePage::decodeToUtf16(BytesView bytes) const
{
    // Every forward-table value fits in one UTF-16 unit, at most 0xF0FF for an undefined byte, so
    // there is exactly one unit per byte.
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = char16_t(toUnicode_[static_cast<unsigned char>(bytes[i])]);
    return out;
}

std::optional<Bytes> CodePage::encodeUtf8(std::string_view s, char32_t* missing) const
{
    // Never longer than the UTF-8; filled by index, since appending byte by
    // byte was a fifth of the time of reading a large JSON file.
    Bytes out(s.size(), '\0');
    size_t n = 0;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        // A byte that cannot lead a UTF-8 sequence, or too few or wrong continuation bytes below,
        // reports U+FFFD as the missing character.
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { if (missing) *missing = 0xFFFD; return std::nullopt; }
        if (extra && i + extra >= s.size()) {
            if (missing) *missing = 0xFFFD;
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { if (missing) *missing = 0xFFFD; return std::nullopt; }
            // Example: C3 A9 takes 0x03 from the lead byte, then (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += 1 + extra;
        auto b = fromUnicode(cp);
        if (!b) { if (missing) *missing = cp; return std::nullopt; }
        out[n++] = char(*b);
    }
    out.resize(n);
    return out;
}

std::optional<Bytes> CodePage::encodeUtf16(std::u16string_view s, char32_t* missing) const
{
    Bytes out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = U+1F600. A lone surrogate is looked up as it stands.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        auto b = fromUnicode(cp);
        if (!b) { if (missing) *missing = cp; return std::nullopt; }
        out += char(*b);
    }
    return out;
}

Bytes CodePage::toLower(BytesView bytes) const
{
    Bytes out(bytes);
    for (char& c : out)
        c = char(lower_[static_cast<unsigned char>(c)]);
    return out;
}

std::string unholdableCharacterText(char32_t character, const CodePage& page)
{
    std::string utf8;
    appendUtf8(utf8, character);
    char code[16];
    // At least four hex digits: U+00E9 gives "00E9", and U+1F600 gives "1F600".
    std::snprintf(code, sizeof code, "%04X", unsigned(character));
    return fillIn(common::text::kUnholdableCharacterText, {utf8, code, page.name()});
}
