/*
 * Finds each problem kind's texts in text::kKinds by the kind's number, so the table must hold one
 * entry per kind in the enum's order; the static_assert checks only the count. twoDaProblemKindOf
 * finds the kind for a code, and twoDaProblemMessage fills a kind's message with the problem's
 * fields.
 */
#include "TwoDaProblem.h"

#include "CodePage.h"
#include "TextFormat.h"
#include "TwoDaLintTexts.h"

#include <algorithm>
#include <cctype>

namespace {

namespace text = twoda::lint::text;
static_assert(std::size(text::kKinds) == kTwoDaProblemKindCount);

const text::KindTexts& textsOf(TwoDaProblemKind kind)
{
    return text::kKinds[static_cast<std::size_t>(kind)];
}

} // namespace

std::string_view twoDaProblemCode(TwoDaProblemKind kind) { return textsOf(kind).code; }

std::string_view twoDaProblemTitle(TwoDaProblemKind kind) { return textsOf(kind).title; }

std::string_view twoDaProblemExplanation(TwoDaProblemKind kind) { return textsOf(kind).explanation; }

std::optional<TwoDaProblemKind> twoDaProblemKindOf(std::string_view code)
{
    for (std::size_t k = 0; k < kTwoDaProblemKindCount; ++k) {
        std::string_view known = text::kKinds[k].code;
        // The lengths must match; each byte given is upper-cased and compared with the table's
        // byte as it stands, so "2da003" finds "2DA003".
        if (std::equal(code.begin(), code.end(), known.begin(), known.end(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
            }))
            return static_cast<TwoDaProblemKind>(k);
    }
    return std::nullopt;
}

std::string twoDaProblemMessage(const TwoDaProblem& problem, const CodePage& page)
{
    // The fields always go in this order: row, col, line, the text decoded from the code page,
    // value, otherCol, reason.
    return fillIn(textsOf(problem.kind).message,
                  {std::to_string(problem.row), std::to_string(problem.col), std::to_string(problem.line),
                   page.decodeToUtf8(problem.text), std::to_string(problem.value), std::to_string(problem.otherCol),
                   problem.reason});
}
