#pragma once

#include "Bytes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class CodePage;

// How a find text matches.
struct MatchOptions {
    bool matchCase = false;
    // The whole cell (a 2DA cell, a talk table text or sound reference) must
    // match, not a part of it.
    bool whole = false;
    bool regex = false;
};

// Where a match lies in a text's bytes: [begin, end).
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const TextSpan&) const = default;
};

// A find text compiled once for matching many texts, as the user sees them:
// a text's bytes decoded through the code page, each byte one character, and
// unless matchCase is set, lowered by the code page's own letters
// (CodePage::toLower) on both sides, as the talk table's Find does.
//
// A literal find text is matched byte by byte, without the regular
// expression engine: a find text with a character the code page cannot hold
// matches nothing. A regular expression runs on RE2, which guarantees time
// linear in the text and uses no recursion (the standard library's engine
// backtracks, and recurses once per character: it takes exponential time on
// nested repetitions and overflows the stack on a long cell).
//
// Only non-empty matches count: an expression that can match empty text
// finds its non-empty matches, passing over an empty one to the next
// character. An empty find text matches nothing. Copies share the compiled
// expression; a matcher may be used by several threads at once.
class TextMatcher {
public:
    // Throws PatternError, with the engine's reason, when a regular
    // expression does not compile.
    TextMatcher(std::string_view findText, MatchOptions options, const CodePage& page);

    const MatchOptions& options() const { return options_; }
    const CodePage& codePage() const { return *page_; }
    // True when no text can match (an empty find text, a literal the code
    // page cannot hold).
    bool findsNothing() const { return nothing_; }
    // The capturing groups of a regular expression; 0 for a literal.
    int groupCount() const;

    // Whether the text holds a match: the cheap test for highlighting cells.
    // Throws SearchError as forEachMatch does (only an expression that can
    // match empty text looks further than its first match).
    bool matches(BytesView text) const;
    // The first match that begins at or after byte from; throws as
    // forEachMatch does.
    std::optional<TextSpan> find(BytesView text, std::size_t from = 0) const;

    // Each match in turn, left to right, none overlapping: groups[0] the
    // match, groups[k] its group k (an empty span when the group took no
    // part). Reports up to groupsWanted spans (at least the match); stops
    // when onMatch returns false. Throws SearchError when a regular
    // expression has gone on searching one text for longer than half a
    // second (see TextMatcher.cpp).
    using MatchCallback = std::function<bool(std::span<const TextSpan> groups)>;
    void forEachMatch(BytesView text, std::size_t groupsWanted, const MatchCallback& onMatch) const;

private:
    struct Regex;
    bool literalFind(BytesView text, std::size_t from, TextSpan& span) const;

    MatchOptions options_;
    const CodePage* page_;
    bool nothing_ = false;
    // A literal's bytes, lowered unless the case must match.
    Bytes needle_;
    std::shared_ptr<const Regex> regex_;
};
