#include "CellText.h"

#include "TextFormat.h"
#include "TwoDaTexts.h"

using namespace twoda::text;

std::optional<std::string_view> cellTextProblem(BytesView text)
{
    // One pass without branches per byte, which the compiler vectorises: the
    // reader runs this over every cell of a file.
    unsigned char zero = 1;
    unsigned char lineBreak = 0;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        zero &= static_cast<unsigned char>(b != 0);
        lineBreak |= static_cast<unsigned char>((b == '\n') | (b == '\r'));
    }
    if (lineBreak) return kLineBreakInCellText;
    if (!zero) return kZeroInCellText;
    return std::nullopt;
}

std::string cellRefusalText(int col, int row, std::string_view problem)
{
    return fillIn(kCellRefusedText, {std::to_string(col), std::to_string(row), problem});
}
