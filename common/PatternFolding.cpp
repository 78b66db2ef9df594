/*
 * Rewrites an RE2 pattern in a single left-to-right pass: run() dispatches on the character at i_
 * to an escape, a bracket class, a group prefix or a plain character, each of which moves i_ past
 * what it read and appends to out_. With folding, literals are lowered through the code page, and
 * classes are compiled alone by RE2, tested against each of the 256 code-page characters and
 * written out as an explicit set. Without folding, all is copied except \C and \Q...\E quotes.
 */
#include "PatternFolding.h"

#include "CodePage.h"

#include <re2/re2.h>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <vector>

namespace {

// The pattern has compiled, so its UTF-8 is valid.
char32_t decodeAt(std::string_view s, std::size_t& i)
{
    // The lead byte gives the count of continuation bytes: "é" as C3 A9 gives 0x03, then (0x03 <<
    // 6) | 0x29 = 0xE9.
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

std::string escaped(char32_t cp)
{
    char buffer[16];
    // 16 bytes hold the longest form, \x{10FFFF}, and its terminator.
    std::snprintf(buffer, sizeof buffer, "\\x{%X}", unsigned(cp));
    return buffer;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class Rewriter {
public:
    Rewriter(std::string_view pattern, const CodePage& page, bool fold) : p_(pattern), page_(page), fold_(fold) {}

    std::string run()
    {
        while (i_ < p_.size()) {
            const char c = p_[i_];
            if (c == '\\')
                escape();
            else if (c == '[')
                bracketClass();
            else if (c == '(' && i_ + 1 < p_.size() && p_[i_ + 1] == '?')
                groupPrefix();
            else
                plainCharacter();
        }
        return std::move(out_);
    }

private:
    // The text of what was read since start.
    std::string_view since(std::size_t start) const { return p_.substr(start, i_ - start); }

    // Up to and including the first `close` from i_ on (or to the end).
    void skipPast(char close)
    {
        std::size_t at = p_.find(close, i_);
        i_ = at == std::string_view::npos ? p_.size() : at + 1;
    }

    void plainCharacter()
    {
        const std::size_t start = i_;
        const char32_t cp = decodeAt(p_, i_);
        literal(cp, since(start));
    }

    // "(?flags)", "(?flags:", "(?P<name>": copied as they are, since their
    // letters are no text to match.
    void groupPrefix()
    {
        const std::size_t start = i_;
        i_ += 2;
        // A named group is copied up to and including '>'; for flags the scan stops at ')' or ':'
        // and keeps it, so "(?i:" and "(?m)" come out unchanged.
        if (p_.substr(i_, 2) == "P<" || p_.substr(i_, 1) == "<") {
            skipPast('>');
        } else {
            while (i_ < p_.size() && p_[i_] != ')' && p_[i_] != ':') ++i_;
            if (i_ < p_.size()) ++i_;
        }
        out_ += since(start);
    }

    void escape()
    {
        const std::size_t start = i_;
        // A lone backslash at the end is copied as it is.
        if (i_ + 1 >= p_.size()) {
            out_ += p_.substr(i_);
            i_ = p_.size();
            return;
        }
        const char e = p_[i_ + 1];
        i_ += 2;
        switch (e) {
        case 'Q': {
            // Quoted text up to \E: every character a literal.
            std::size_t end = p_.find("\\E", i_);
            // Without \E the quote runs to the end of the pattern; each quoted character is
            // written as \x{...}, so "a." becomes \x{61}\x{2E} even without folding.
            std::string_view quoted = p_.substr(i_, end == std::string_view::npos ? std::string_view::npos : end - i_);
            for (std::size_t k = 0; k < quoted.size();) {
                const char32_t cp = decodeAt(quoted, k);
                out_ += escaped(fold_ ? folded(cp) : cp);
            }
            i_ = end == std::string_view::npos ? p_.size() : end + 2;
            return;
        }
        case 'd': case 'D': case 's': case 'S': case 'w': case 'W':
            // The atom is just the two characters, e.g. "\D"; an upper-case letter marks it as
            // negated.
            return characterClass(since(start), e == 'D' || e == 'S' || e == 'W');
        case 'p': case 'P': {
            bool negated = e == 'P';
            if (i_ < p_.size() && p_[i_] == '{') {
                // A '^' after the brace flips the negation, so \P{^L} counts as not negated.
                if (i_ + 1 < p_.size() && p_[i_ + 1] == '^') negated = !negated;
                skipPast('}');
            } else if (i_ < p_.size()) {
                decodeAt(p_, i_);
            }
            return characterClass(since(start), negated);
        }
        case 'x': {
            char32_t cp = 0;
            if (i_ < p_.size() && p_[i_] == '{') {
                // \x{41} reads every digit up to the brace, \x41 at most two hex digits; both give
                // 0x41.
                for (++i_; i_ < p_.size() && p_[i_] != '}'; ++i_) cp = cp * 16 + hexValue(p_[i_]);
                ++i_;
            } else {
                for (int k = 0; k < 2 && i_ < p_.size() && isHex(p_[i_]); ++k, ++i_) cp = cp * 16 + hexValue(p_[i_]);
            }
            return literal(cp, since(start));
        }
        case 'C':
            // \C becomes any one whole character, newline included by the s flag.
            out_ += "(?s:.)";
            return;
        case 'A': case 'z': case 'b': case 'B':
            // These assertions take no character, so there is nothing to fold.
            out_ += since(start);
            return;
        case 'a': return literal(0x07, since(start));
        case 'f': return literal(0x0C, since(start));
        case 't': return literal(0x09, since(start));
        case 'n': return literal(0x0A, since(start));
        case 'r': return literal(0x0D, since(start));
        case 'v': return literal(0x0B, since(start));
        default:
            break;
        }
        if (e >= '0' && e <= '7') {
            char32_t cp = char32_t(e - '0');
            // Up to two more octal digits follow: \101 gives 1*64 + 0*8 + 1 = 65.
            for (int k = 0; k < 2 && i_ < p_.size() && p_[i_] >= '0' && p_[i_] <= '7'; ++k, ++i_)
                cp = cp * 8 + char32_t(p_[i_] - '0');
            return literal(cp, since(start));
        }
        // An escaped punctuation character (RE2 takes no other).
        literal(char32_t(static_cast<unsigned char>(e)), since(start));
    }

    static char32_t hexValue(char c)
    {
        if (c >= '0' && c <= '9') return char32_t(c - '0');
        if (c >= 'a' && c <= 'f') return char32_t(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return char32_t(c - 'A' + 10);
        return 0;
    }

    // "[...]" with its escapes, "[:name:]" items and a "]" first standing
    // for itself.
    void bracketClass()
    {
        const std::size_t start = i_++;
        bool negated = false;
        if (i_ < p_.size() && p_[i_] == '^') {
            negated = true;
            ++i_;
        }
        // A ']' right after '[' or '[^' is a member, not the end of the class.
        if (i_ < p_.size() && p_[i_] == ']') ++i_;
        while (i_ < p_.size()) {
            const char c = p_[i_];
            if (c == ']') {
                ++i_;
                break;
            }
            // A "[:alpha:]" item is stepped over whole, so its own ']' does not end the class.
            if (c == '[' && posixItemEnd() != 0) {
                i_ = posixItemEnd();
            } else if (c == '\\' && i_ + 1 < p_.size()) {
                const char e = p_[i_ + 1];
                i_ += 2;
                // Escapes with braces skip to '}', \pL one character more; an escaped non-ASCII
                // character has i_ stepped back to its lead byte so all its bytes are read; any
                // other escape is its two characters.
                if ((e == 'p' || e == 'P' || e == 'x') && i_ < p_.size() && p_[i_] == '{')
                    skipPast('}');
                else if (e == 'p' || e == 'P')
                    decodeAt(p_, i_);
                else if (static_cast<unsigned char>(e) >= 0x80)
                    decodeAt(p_, --i_);
            } else {
                decodeAt(p_, i_);
            }
        }
        characterClass(since(start), negated);
    }

    // The end of a "[:alpha:]" or "[:^alpha:]" item at i_, or 0.
    std::size_t posixItemEnd() const
    {
        std::size_t k = i_ + 1;
        if (k >= p_.size() || p_[k] != ':') return 0;
        ++k;
        if (k < p_.size() && p_[k] == '^') ++k;
        const std::size_t name = k;
        while (k < p_.size() && p_[k] >= 'a' && p_[k] <= 'z') ++k;
        // An empty name, or one not closed by ":]", is no item.
        if (k == name || p_.substr(k, 2) != ":]") return 0;
        return k + 2;
    }

    // The lower case of a character the code page holds; any other stays.
    char32_t folded(char32_t cp) const
    {
        if (auto b = page_.fromUnicode(cp)) return page_.toUnicode(page_.toLower(*b));
        return cp;
    }

    void literal(char32_t cp, std::string_view original)
    {
        const char32_t lower = fold_ ? folded(cp) : cp;
        // An unchanged character keeps its original text, so a plain '.' or '*' keeps its meaning
        // and an escape like \. stays an escape; only a changed one is written as \x{...}.
        if (lower == cp)
            out_ += original;
        else
            out_ += escaped(lower);
    }

    // A class, written out as the characters of the lowered text it takes.
    void characterClass(std::string_view atom, bool negated)
    {
        if (!fold_) {
            out_ += atom;
            return;
        }
        RE2::Options options;
        options.set_log_errors(false);
        const RE2 re(atom, options);
        // An atom RE2 does not take on its own is copied unchanged.
        if (!re.ok()) {
            out_ += atom;
            return;
        }
        std::bitset<256> member;
        std::string one;
        for (int b = 0; b < 256; ++b) {
            one.clear();
            appendUtf8(one, page_.toUnicode(static_cast<unsigned char>(b)));
            // member says whether code-page character b matches the atom as written; for "\D" or
            // "[^a]" that is the negated class, so member != negated below gives membership in the
            // plain class.
            member[std::size_t(b)] = RE2::FullMatch(one, re);
        }
        // The bytes u of the lowered text the class takes: for a class, the
        // lower case of a member; for a negated class, whatever is not the
        // lower case of a character the class leaves out.
        std::bitset<256> lowers;
        for (int b = 0; b < 256; ++b)
            if (member[std::size_t(b)] != negated) lowers[page_.toLower(static_cast<unsigned char>(b))] = true;
        // Where 'A' lowers to 'a': [A] gives only 'a'; [^A] marks 'a' and flips, giving every
        // character but 'a', so a text 'A', lowered to 'a', is refused.
        if (negated) lowers.flip();
        std::vector<char32_t> chars;
        for (int u = 0; u < 256; ++u)
            if (lowers[std::size_t(u)]) chars.push_back(page_.toUnicode(static_cast<unsigned char>(u)));
        // Code points from toUnicode need not follow byte order, so they are sorted for
        // characterSet's runs.
        std::sort(chars.begin(), chars.end());
        out_ += characterSet(chars);
    }

    // A class of exactly these characters (sorted); one that takes none
    // when there are none.
    static std::string characterSet(const std::vector<char32_t>& chars)
    {
        // Every code point is excluded, so this class never matches.
        if (chars.empty()) return "[^\\x{0}-\\x{10FFFF}]";
        std::string out = "[";
        for (std::size_t k = 0; k < chars.size();) {
            std::size_t run = k;
            while (run + 1 < chars.size() && chars[run + 1] == chars[run] + 1) ++run;
            out += escaped(chars[k]);
            // Runs of consecutive code points become ranges: 0x61, 0x62, 0x63, 0x78 give
            // [\x{61}-\x{63}\x{78}].
            if (run > k) out += "-" + escaped(chars[run]);
            k = run + 1;
        }
        return out + "]";
    }

    std::string_view p_;
    const CodePage& page_;
    bool fold_;
    std::size_t i_ = 0;
    std::string out_;
};

} // namespace

std::string rewritePattern(std::string_view pattern, const CodePage& page, bool foldCase)
{
    return Rewriter(pattern, page, foldCase).run();
}
