#pragma once

#include "Bytes.h"
#include "TextMatcher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a match is replaced with: the replacement text (UTF-8, as typed) in
// the matcher's code page. With a regular expression, \1 .. \9 stand for the
// groups (the text they matched, as it was in the file), \0 for the whole
// match and \\ for one backslash; any other backslash is itself. A literal
// replacement is taken as it stands.
class TextReplacement {
public:
    // Throws PatternError when the replacement names a group the expression
    // lacks.
    TextReplacement(TextMatcher matcher, std::string_view replacement);

    const TextMatcher& matcher() const { return matcher_; }
    // Why no text can take the replacement: it holds a character the code
    // page cannot hold ("holds the character ..."); nothing when it can be
    // used. Checked before anything changes, by whoever replaces.
    const std::optional<std::string>& problem() const { return problem_; }

    // The text with every match replaced (an empty result is an empty
    // text), or nothing when it holds no match. Must not be called while
    // problem() is set. Throws SearchError as TextMatcher::forEachMatch does.
    std::optional<Bytes> apply(BytesView text) const;
    // What a Replace changes the text to: as apply, but nothing also when
    // the text would stay the same. Throws ReplacementRefused with problem()
    // when the text holds a match and problem() is set.
    std::optional<Bytes> change(BytesView text) const;

private:
    struct Piece {
        Bytes text;     // the code page's bytes, when group < 0
        int group = -1; // else the group it stands for
    };

    TextMatcher matcher_;
    std::vector<Piece> pieces_;
    std::size_t groupsWanted_ = 1;
    std::optional<std::string> problem_;
};
