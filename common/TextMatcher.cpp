#include "TextMatcher.h"

#include "CodePage.h"
#include "CommonTexts.h"
#include "PatternFolding.h"
#include "SearchErrors.h"
#include "TextFormat.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace {

// How long a regular expression may work on one text before it is stopped.
// Each search of RE2 is linear in the text (about 1 ns a byte for the DFA,
// up to 0.7 s for the groups of a match spanning 1 MB under (.*a){20}), but
// going on after each match is not: an expression such as (a*b)* on 1 MB
// of "a" finds an empty match at every character only after scanning to the
// end, a million scans of a megabyte. A real text is done in microseconds.
constexpr std::chrono::milliseconds kRegexBudget(500);

constexpr int kMaxGroups = 10; // the match and \1 .. \9

bool isLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t utf8Length(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The characters in s[from, to).
std::size_t countCharacters(re2::StringPiece s, std::size_t from, std::size_t to)
{
    return std::size_t(std::count_if(s.data() + from, s.data() + to, isLeadByte));
}

// A buffer for the searched text: the thread's own, kept and only ever grown
// (filling a fresh one for every cell was a tenth of a search), or a fresh
// one while an outer search of the thread holds it (a callback that searches).
class Scratch {
public:
    Scratch() : own_(!inUse())
    {
        if (own_) inUse() = true;
    }
    ~Scratch()
    {
        if (own_) inUse() = false;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string& buffer() { return own_ ? shared() : local_; }

private:
    static std::string& shared()
    {
        thread_local std::string buffer;
        return buffer;
    }
    static bool& inUse()
    {
        thread_local bool used = false;
        return used;
    }
    bool own_;
    std::string local_;
};

RE2::Options regexOptions()
{
    RE2::Options options;
    options.set_log_errors(false); // an engine's message on standard error would break the command line's one line
    return options;
}

} // namespace

struct TextMatcher::Regex {
    std::unique_ptr<RE2> re;
    int groups = 0;
    bool whole = false;
    // Whether the expression can match empty text somewhere: then a search
    // must look past empty matches.
    bool canMatchEmpty = false;
    // The UTF-8 of the character each byte stands for in the searched text
    // (its lower case's when folding); the fourth byte is the length.
    std::array<std::array<char, 4>, 256> utf8{};

    // The searched text for these bytes.
    re2::StringPiece decode(BytesView text, Scratch& scratch) const
    {
        std::string& buffer = scratch.buffer();
        if (buffer.size() < text.size() * 3 + 3) buffer.resize(text.size() * 3 + 3);
        // Three bytes written for each, the length added: no branch per byte.
        char* const begin = buffer.data();
        char* o = begin;
        for (char c : text) {
            const auto& e = utf8[static_cast<unsigned char>(c)];
            o[0] = e[0];
            o[1] = e[1];
            o[2] = e[2];
            o += e[3];
        }
        return re2::StringPiece(begin, std::size_t(o - begin));
    }

    std::size_t utf8Offset(BytesView text, std::size_t bytes) const
    {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < bytes && i < text.size(); ++i) offset += std::size_t(utf8[static_cast<unsigned char>(text[i])][3]);
        return offset;
    }

    // The zero-width conditions RE2 knows (^ $ \A \z \b \B and their
    // multi-line forms) look only at the characters on each side, so trying
    // an empty match between each two kinds of neighbour (none, a line
    // break, a word character, another) tells whether one exists anywhere.
    bool matchesEmptySomewhere() const
    {
        const std::string_view sides[] = {"", "\n", "a", " "};
        for (std::string_view before : sides)
            for (std::string_view after : sides) {
                const std::string text = std::string(before) + std::string(after);
                if (re->Match(text, before.size(), before.size(), RE2::ANCHOR_BOTH, nullptr, 0)) return true;
            }
        return false;
    }

    bool anyMatch(re2::StringPiece s) const
    {
        if (whole) return !s.empty() && re->Match(s, 0, s.size(), RE2::ANCHOR_BOTH, nullptr, 0);
        return re->Match(s, 0, s.size(), RE2::UNANCHORED, nullptr, 0);
    }

    // The non-empty matches from byte from on, their spans in bytes.
    void each(BytesView text, std::size_t from, std::size_t groupsWanted, const MatchCallback& onMatch) const
    {
        Scratch scratch;
        const re2::StringPiece s = decode(text, scratch);
        const int n = int(std::clamp<std::size_t>(groupsWanted, 1, std::size_t(groups + 1)));
        re2::StringPiece sub[kMaxGroups];
        TextSpan spans[kMaxGroups];
        // Each byte is one character, so a byte's place is the count of
        // characters before the UTF-8 offset; counted on from the last match.
        std::size_t countedTo = utf8Offset(text, from), bytesBefore = std::min(from, text.size());
        auto report = [&](std::size_t begin) {
            bytesBefore += countCharacters(s, countedTo, begin);
            countedTo = begin;
            for (int k = 0; k < n; ++k) {
                if (sub[k].data() == nullptr) {
                    spans[k] = {bytesBefore, bytesBefore};
                    continue;
                }
                const std::size_t b = std::size_t(sub[k].data() - s.data());
                spans[k].begin = bytesBefore + countCharacters(s, begin, b);
                spans[k].end = spans[k].begin + countCharacters(s, b, b + sub[k].size());
            }
            return onMatch(std::span<const TextSpan>(spans, std::size_t(n)));
        };

        if (whole) {
            if (from == 0 && !s.empty() && re->Match(s, 0, s.size(), RE2::ANCHOR_BOTH, sub, n)) report(0);
            return;
        }
        // The clock starts with the second search in the text: most texts
        // need one, and reading the clock for each was 2 % of a Replace All.
        std::optional<std::chrono::steady_clock::time_point> start;
        std::size_t pos = countedTo;
        // An empty match at the end is no match, so a search stops there.
        for (bool first = true; pos < s.size(); first = false) {
            if (!first && !start) {
                start = std::chrono::steady_clock::now();
            } else if (start && std::chrono::steady_clock::now() - *start > kRegexBudget) {
                throw SearchError(std::string(common::text::kRegexTooSlowText));
            }
            if (!re->Match(s, pos, s.size(), RE2::UNANCHORED, sub, n)) return;
            const std::size_t b = std::size_t(sub[0].data() - s.data());
            const std::size_t e = b + sub[0].size();
            if (e == b) { // an empty match: go on from the next character
                if (b >= s.size()) return;
                pos = b + utf8Length(s[b]);
                continue;
            }
            if (!report(b)) return;
            pos = e;
        }
    }
};

TextMatcher::TextMatcher(std::string_view findText, MatchOptions options, const CodePage& page)
    : options_(options), page_(&page)
{
    if (findText.empty()) {
        nothing_ = true;
        return;
    }
    if (!options.regex) {
        std::optional<Bytes> bytes = page.encodeUtf8(findText);
        if (!bytes) {
            nothing_ = true; // no text of this code page shows that character
            return;
        }
        needle_ = options.matchCase ? std::move(*bytes) : page.toLower(*bytes);
        return;
    }

    // The pattern as typed gives the reason when it does not compile; the
    // rewritten one is what runs.
    const RE2 typed(findText, regexOptions());
    if (!typed.ok()) throw PatternError(fillIn(common::text::kPatternRefusedText, {typed.error()}));
    auto regex = std::make_shared<Regex>();
    regex->re = std::make_unique<RE2>(rewritePattern(findText, page, !options.matchCase), regexOptions());
    if (!regex->re->ok()) throw PatternError(fillIn(common::text::kPatternRefusedText, {regex->re->error()}));
    regex->groups = regex->re->NumberOfCapturingGroups();
    regex->whole = options.whole;
    regex->canMatchEmpty = regex->matchesEmptySomewhere();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        std::string one;
        appendUtf8(one, page.toUnicode(options.matchCase ? byte : page.toLower(byte)));
        auto& e = regex->utf8[std::size_t(b)];
        std::copy(one.begin(), one.end(), e.begin());
        e[3] = char(one.size());
    }
    regex_ = std::move(regex);
}

int TextMatcher::groupCount() const { return regex_ ? regex_->groups : 0; }

bool TextMatcher::literalFind(BytesView text, std::size_t from, TextSpan& span) const
{
    const std::size_t m = needle_.size();
    if (options_.whole) {
        if (from != 0 || text.size() != m) return false;
        for (std::size_t i = 0; i < m; ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if ((options_.matchCase ? b : page_->toLower(b)) != static_cast<unsigned char>(needle_[i])) return false;
        }
        span = {0, m};
        return true;
    }
    if (from > text.size() || text.size() - from < m) return false;
    if (options_.matchCase) {
        const std::size_t at = text.find(needle_, from);
        if (at == BytesView::npos) return false;
        span = {at, at + m};
        return true;
    }
    const auto* h = reinterpret_cast<const unsigned char*>(text.data());
    const auto* nd = reinterpret_cast<const unsigned char*>(needle_.data());
    const unsigned char first = nd[0];
    for (std::size_t i = from, last = text.size() - m; i <= last; ++i) {
        if (page_->toLower(h[i]) != first) continue;
        std::size_t k = 1;
        while (k < m && page_->toLower(h[i + k]) == nd[k]) ++k;
        if (k == m) {
            span = {i, i + m};
            return true;
        }
    }
    return false;
}

bool TextMatcher::matches(BytesView text) const
{
    if (nothing_) return false;
    if (!regex_) {
        TextSpan span;
        return literalFind(text, 0, span);
    }
    {
        Scratch scratch;
        if (!regex_->anyMatch(regex_->decode(text, scratch))) return false;
    }
    if (regex_->whole || !regex_->canMatchEmpty) return true;
    bool found = false;
    regex_->each(text, 0, 1, [&](std::span<const TextSpan>) { return !(found = true); });
    return found;
}

std::optional<TextSpan> TextMatcher::find(BytesView text, std::size_t from) const
{
    std::optional<TextSpan> found;
    if (nothing_) return found;
    if (!regex_) {
        TextSpan span;
        if (literalFind(text, from, span)) found = span;
        return found;
    }
    regex_->each(text, from, 1, [&](std::span<const TextSpan> groups) {
        found = groups[0];
        return false;
    });
    return found;
}

void TextMatcher::forEachMatch(BytesView text, std::size_t groupsWanted, const MatchCallback& onMatch) const
{
    if (nothing_) return;
    if (regex_) return regex_->each(text, 0, groupsWanted, onMatch);
    TextSpan span;
    for (std::size_t from = 0; literalFind(text, from, span); from = span.end)
        if (!onMatch(std::span<const TextSpan>(&span, 1)) || options_.whole) return;
}
