/*
 * Reads a JSON file whole and feeds it to the nlohmann SAX parser with this reader as the handler.
 * The first message is kept, so parseFile can throw it as CliError with the path. Also holds text
 * helpers: printable escapes control bytes for messages, and encodeJsonText turns UTF-8 from JSON
 * into the code page's bytes.
 */
#include "JsonReader.h"

#include "CliError.h"
#include "CodePage.h"
#include "InputFile.h"

#include <algorithm>

bool JsonReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
{
    // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: ...".
    std::string text = ex.what();
    // Only the bracketed tag and the blank after it are cut; a message without the tag is kept
    // whole.
    if (auto close = text.find("] "); !text.empty() && text[0] == '[' && close != std::string::npos)
        text.erase(0, close + 2);
    error_ = text;
    // Returning false stops the parse at the first error.
    return false;
}

bool JsonReader::fail(std::string message)
{
    error_ = std::move(message);
    return false;
}

void JsonReader::parseFile(const std::string& path)
{
    std::string text;
    {
        InputFile in(path);
        text.resize(in.size());
        in.readAt(0, text.data(), text.size());
    }
    // Cleared so a message from an earlier parse is not reported again; when parsing stops with
    // none set, the fallback text is used.
    error_.clear();
    const char* first = text.data();
    if (!nlohmann::json::sax_parse(first, first + text.size(), this))
        throw CliError(path + ": " + (error_.empty() ? "not a JSON text" : error_));
}

std::string printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        // Bytes from 0x80 up pass unchanged; a tab becomes \x09.
        if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += char(c);
        }
    }
    return out;
}

bool encodeJsonText(const std::string& utf8, const CodePage& page, Bytes& out, std::string& problem)
{
    // Most texts are plain ASCII, the same bytes in JSON and in the file.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.assign(utf8);
        return true;
    }
    char32_t missing = 0;
    // On failure, missing receives the character the page cannot hold, which names it in the
    // problem text.
    auto bytes = page.encodeUtf8(utf8, &missing);
    if (!bytes) {
        problem = unholdableCharacterText(missing, page);
        return false;
    }
    out = std::move(*bytes);
    return true;
}
