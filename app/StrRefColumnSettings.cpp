/*
 * Keeps the 2DA columns marked as holding StrRefs in their own settings section, one key per
 * column name. Names become keys by writing the bytes a key cannot carry as %XX, and keys become
 * names again by reversing that. Reading keeps only the keys whose value is the marked value and
 * that decode to a name.
 */
#include "StrRefColumnSettings.h"

#include "FrameTexts.h"
#include "IniFile.h"

#include <string_view>

namespace {

const std::string kSection(app::text::kStrRefColumnsSection);

bool keptAsItIs(unsigned char c)
{
    // Kept as it is: printable ASCII other than space and the six characters listed.
    return c > 0x20 && c < 0x7F && std::string_view("%=[];#").find(char(c)) == std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string strRefColumnKey(BytesView name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsItIs(byte)) {
            key += c;
        } else {
            // Example: "Name 2" gives "Name%202", and the byte 0xE9 gives "%E9".
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 0xF];
        }
    }
    return key;
}

std::optional<Bytes> strRefColumnName(std::string_view key)
{
    Bytes name;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != '%') {
            // A raw byte that strRefColumnKey would have escaped means no name gives this key.
            if (!keptAsItIs(static_cast<unsigned char>(key[i]))) return std::nullopt;
            name += key[i];
            continue;
        }
        // Two digits must follow '%': for "%4" (size 2, i 0) the check fails, while "%41" decodes
        // to 'A'.
        if (i + 2 >= key.size()) return std::nullopt;
        const int high = hexValue(key[i + 1]);
        const int low = hexValue(key[i + 2]);
        // Lower-case digits are accepted too, so "%e9" decodes to the same byte as "%E9".
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // An empty key would give an empty name, which is refused.
    if (name.empty()) return std::nullopt;
    return name;
}

std::vector<Bytes> readStrRefColumnNames(const IniFile& settings)
{
    std::vector<Bytes> names;
    for (const auto& [key, value] : settings.readSection(kSection))
        if (value == app::text::kMarkedValue)
            if (std::optional<Bytes> name = strRefColumnName(key)) names.push_back(std::move(*name));
    return names;
}

void writeStrRefColumn(IniFile& settings, BytesView name, bool holds)
{
    settings.writeString(kSection, strRefColumnKey(name),
                         std::string(holds ? app::text::kMarkedValue : app::text::kUnmarkedValue));
}
