/*
 * Turns a typed replacement into pieces once, then fills them in for each match. The constructor
 * splits the UTF-8 text into literal runs and group references, encodes each run in the matcher's
 * code page, and records in problem_ a character the page cannot hold. apply stitches the
 * unmatched text, the encoded runs and the groups' bytes together, and change builds on apply.
 */
#include "TextReplacement.h"

#include "CodePage.h"
#include "CommonTexts.h"
#include "SearchErrors.h"
#include "TextFormat.h"

#include <stdexcept>

TextReplacement::TextReplacement(TextMatcher matcher, std::string_view replacement) : matcher_(std::move(matcher))
{
    // The typed text split into literal runs (UTF-8) and group references.
    struct Part {
        std::string text;
        int group = -1;
    };
    // Starts with one empty literal run so that text before any reference has a run to join. Each
    // reference is followed by a fresh run, so "a\1b" gives "a", group 1, "b".
    std::vector<Part> parts(1);
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        if (matcher_.options().regex && c == '\\' && next >= '0' && next <= '9') {
            const int group = next - '0';
            if (group > matcher_.groupCount())
                throw PatternError(fillIn(common::text::kMissingGroupText,
                                            {std::string(1, next), std::to_string(matcher_.groupCount())}));
            parts.push_back({std::string(), group});
            parts.emplace_back();
            // Counts the groups through the highest one referenced: with \2, forEachMatch is asked
            // for 3 spans (0 to 2).
            groupsWanted_ = std::max(groupsWanted_, std::size_t(group) + 1);
            ++i;
        } else if (matcher_.options().regex && c == '\\' && next == '\\') {
            parts.back().text += '\\';
            ++i;
        } else {
            parts.back().text += c;
        }
    }

    const CodePage& page = matcher_.codePage();
    for (auto& [text, group] : parts) {
        if (group >= 0) {
            pieces_.push_back({Bytes(), group});
            continue;
        }
        // Empty runs, such as the one between two adjacent references, add no piece.
        if (text.empty()) continue;
        char32_t missing = 0;
        std::optional<Bytes> bytes = page.encodeUtf8(text, &missing);
        if (!bytes) {
            // Only the first run that fails is reported; later failing runs are skipped silently.
            if (!problem_) problem_ = unholdableCharacterText(missing, page);
            continue;
        }
        pieces_.push_back({std::move(*bytes), -1});
    }
}

std::optional<Bytes> TextReplacement::change(BytesView text) const
{
    if (problem_) {
        if (matcher_.matches(text)) throw ReplacementRefused(*problem_);
        return std::nullopt;
    }
    std::optional<Bytes> replaced = apply(text);
    if (!replaced || *replaced == text) return std::nullopt;
    return replaced;
}

std::optional<Bytes> TextReplacement::apply(BytesView text) const
{
    if (problem_) throw std::logic_error("A replacement the code page cannot hold was applied.");
    std::optional<Bytes> out;
    std::size_t copied = 0;
    matcher_.forEachMatch(text, groupsWanted_, [&](std::span<const TextSpan> groups) {
        if (!out) out.emplace();
        // Example: a match of "ab" in "xaby" appends "x", then the pieces, and sets copied to 3;
        // the tail "y" is added after the loop.
        out->append(text.substr(copied, groups[0].begin - copied));
        for (const Piece& piece : pieces_) {
            if (piece.group < 0) {
                out->append(piece.text);
            } else {
                const TextSpan& g = groups[std::size_t(piece.group)];
                out->append(text.substr(g.begin, g.end - g.begin));
            }
        }
        copied = groups[0].end;
        return true;
    });
    if (out) out->append(text.substr(copied));
    return out;
}
