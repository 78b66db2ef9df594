#include "SheetSort.h"

#include "CodePage.h"
#include "Placeholder.h"
#include "Sheet.h"
#include "SheetError.h"
#include "SheetLabels.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <vector>

using namespace twoda::text;

namespace {

// The kinds of cell in their ascending order; "****" stays last either way.
enum class KeyKind : unsigned char { Number, Text, Placeholder };

struct Key {
    KeyKind kind;
    double value;   // Number
    BytesView text; // Text
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, digits, and a fraction after a point, with a digit
// somewhere; nothing when the text is not such a number.
std::optional<double> decimalValue(BytesView text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t start = i;
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, digits = true;
    }
    if (!digits || i != text.size()) return std::nullopt;
    double value = 0;
    // from_chars takes no '+', and reads "5." and ".5" as the digits they hold.
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return text[0] == '-' ? -value : value;
}

Key keyOf(BytesView cell)
{
    if (cell.empty() || cell == kPlaceholder) return {KeyKind::Placeholder, 0, {}};
    if (std::optional<double> value = decimalValue(cell)) return {KeyKind::Number, *value, {}};
    return {KeyKind::Text, 0, cell};
}

// -1, 0 or 1 as a comes before, with or after b in ascending order, "****"
// aside.
int compareValues(const Key& a, const Key& b, const CodePage& page)
{
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == KeyKind::Number) return a.value < b.value ? -1 : b.value < a.value ? 1 : 0;
    const std::size_t n = std::min(a.text.size(), b.text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = page.toLower(static_cast<unsigned char>(a.text[i]));
        const unsigned char y = page.toLower(static_cast<unsigned char>(b.text[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.text.size() < b.text.size() ? -1 : b.text.size() < a.text.size() ? 1 : 0;
}

} // namespace

std::unique_ptr<SheetStep> sortRows(Sheet& sheet, int col, SortOrder order, const CodePage& page)
{
    if (col < 0 || col >= sheet.colCount()) throw SheetError(std::string(kIndexOutOfRangeText));
    const int first = 1;
    const int rows = std::max(sheet.rowCount() - first, 0);
    std::vector<Key> keys;
    keys.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) keys.push_back(keyOf(sheet.cell(col, first + r)));
    std::vector<std::uint32_t> rowOrder(static_cast<std::size_t>(rows));
    std::iota(rowOrder.begin(), rowOrder.end(), 0u);
    const int direction = order == SortOrder::Ascending ? 1 : -1;
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](std::uint32_t i, std::uint32_t j) {
        const Key& a = keys[i];
        const Key& b = keys[j];
        const bool aLast = a.kind == KeyKind::Placeholder;
        const bool bLast = b.kind == KeyKind::Placeholder;
        if (aLast || bLast) return !aLast;
        return compareValues(a, b, page) * direction < 0;
    });

    SheetRecorder rec(sheet, order == SortOrder::Ascending ? kSortAscendingStepName : kSortDescendingStepName);
    bool moved = false;
    for (std::size_t k = 0; k < rowOrder.size() && !moved; ++k) moved = rowOrder[k] != k;
    // The labels stay in their places: in a sheet labelled as it is written,
    // none of them then changes, and the step is the order alone. A sheet of
    // the labels alone has nothing else to move.
    if (moved && sheet.colCount() > 1) rec.orderRows(first, std::move(rowOrder), 1);
    renumberLabels(rec, first, RowsWere::Reordered);
    return rec.finishOrNothing();
}
