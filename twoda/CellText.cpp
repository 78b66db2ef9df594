#include "CellText.h"

#include "TwoDaTexts.h"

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
    std::string text(kCellRefusedText);
    text.replace(text.find("%1"), 2, std::to_string(col));
    text.replace(text.find("%2"), 2, std::to_string(row));
    text.replace(text.find("%3"), 2, problem);
    return text;
}
