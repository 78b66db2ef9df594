#include "TwoDaWriter.h"

#include "AtomicFileWriter.h"
#include "CellText.h"
#include "Placeholder.h"
#include "Sheet.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <charconv>
#include <vector>

using namespace twoda::text;

namespace {

constexpr BytesView kHead = "2DA V2.0\r\n\r\n";
constexpr BytesView kLineEnd = "\r\n";
// A field is as wide as its column's longest text plus this.
constexpr std::size_t kPadding = 3;
constexpr std::size_t kChunk = 1 << 20;

// The reader would cut such a text at the byte or take it for a quoted
// cell. A text that no quoting keeps whole (a line break, a NUL byte) is
// refused here, where every byte is looked at anyway.
bool needsQuotes(BytesView text, int col, int row)
{
    if (!text.empty() && text.front() == '"') return true;
    for (char c : text) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b > 0x20) continue;
        if (std::optional<std::string_view> problem = cellTextProblem(text))
            throw TwoDaWriteError(cellRefusalText(col, row, *problem));
        return true;
    }
    return false;
}

// Label texts made without allocating: the decimal number, no sign.
class Label {
public:
    explicit Label(std::size_t number)
    {
        auto result = std::to_chars(digits_, digits_ + sizeof digits_, number);
        size_ = static_cast<std::size_t>(result.ptr - digits_);
    }
    BytesView text() const { return {digits_, size_}; }

private:
    char digits_[24]{};
    std::size_t size_ = 0;
};

// Where the text goes: straight into a string, or in chunks to a file.
class Output {
public:
    explicit Output(AtomicFileWriter* file)
        : file_(file)
    {
        if (file_) bytes_.reserve(kChunk + 4096);
    }

    void put(BytesView text)
    {
        bytes_.append(text);
        if (file_ && bytes_.size() >= kChunk) flush();
    }
    void put(char c) { bytes_.push_back(c); }
    // The whole text is about this long: a string is made that big at once.
    void expect(std::size_t size)
    {
        if (!file_) bytes_.reserve(size);
    }
    void blanks(std::size_t n)
    {
        while (n > 0) {
            std::size_t take = file_ ? std::min(n, kChunk) : n;
            bytes_.append(take, ' ');
            n -= take;
            if (file_ && bytes_.size() >= kChunk) flush();
        }
    }
    void flush()
    {
        if (!file_) return;
        file_->write(bytes_);
        bytes_.clear();
    }
    Bytes& bytes() { return bytes_; }

private:
    AtomicFileWriter* file_;
    Bytes bytes_;
};

// The text of cell (col, row) as it goes into the file; returns its length
// there.
std::size_t putFileText(Output& out, BytesView text, int col, int row)
{
    if (text.empty()) {
        out.put(kPlaceholder);
        return kPlaceholder.size();
    }
    if (!needsQuotes(text, col, row)) {
        out.put(text);
        return text.size();
    }
    std::size_t length = 2;
    out.put('"');
    for (;;) {
        std::size_t mark = text.find('"');
        if (mark == BytesView::npos) break;
        out.put(text.substr(0, mark + 1));
        out.put('"');
        length += mark + 2;
        text.remove_prefix(mark + 1);
    }
    out.put(text);
    out.put('"');
    return length + text.size();
}

// Pads a field and keeps it apart from the next cell even when its text
// fills or passes the width.
void endField(Output& out, std::size_t written, std::size_t width, bool last)
{
    if (written < width)
        out.blanks(width - written);
    else if (!last)
        out.blanks(1);
}

// Widths of the fields, measured on the texts as they stand in the sheet
// after relabelling (no quotes, no placeholder); size_t cannot overflow
// where a text is longer than any narrower type holds.
std::vector<std::size_t> columnWidths(const Sheet& sheet, const TwoDaProgress& onProgress)
{
    int rows = sheet.rowCount();
    int cols = sheet.colCount();
    std::vector<std::size_t> widths(static_cast<std::size_t>(cols), 0);
    // The corner cell is empty; the labels run from 0 to rows - 2.
    if (rows >= 2) widths[0] = Label(static_cast<std::size_t>(rows - 2)).text().size();
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c < cols; ++c)
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], sheet.cell(c, r).size());
        if (onProgress) onProgress();
    }
    for (std::size_t& w : widths) w += kPadding;
    return widths;
}

void emit(const Sheet& sheet, Output& out, const TwoDaProgress& onProgress = {})
{
    int rows = sheet.rowCount();
    int cols = sheet.colCount();
    // With no column but the labels the header line is blanks only, which
    // the reader skips: the first row would come back as the header.
    if (cols == 1 && rows > 1) throw TwoDaWriteError(std::string(kLabelsOnlyText));
    std::vector<std::size_t> widths = columnWidths(sheet, onProgress);
    std::size_t lineLength = kLineEnd.size();
    for (std::size_t w : widths) lineLength += w;
    out.expect(kHead.size() + lineLength * static_cast<std::size_t>(rows));
    out.put(kHead);
    // The corner cell is written as blanks only.
    endField(out, 0, widths[0], cols == 1);
    for (int c = 1; c < cols; ++c)
        endField(out, putFileText(out, sheet.cell(c, 0), c, 0), widths[static_cast<std::size_t>(c)], c == cols - 1);
    out.put(kLineEnd);
    for (int r = 1; r < rows; ++r) {
        Label label(static_cast<std::size_t>(r - 1));
        out.put(label.text());
        endField(out, label.text().size(), widths[0], cols == 1);
        for (int c = 1; c < cols; ++c)
            endField(out, putFileText(out, sheet.cell(c, r), c, r), widths[static_cast<std::size_t>(c)], c == cols - 1);
        out.put(kLineEnd);
        if (onProgress) onProgress();
    }
    out.flush();
}

} // namespace

Bytes format2da(const Sheet& sheet)
{
    Output out(nullptr);
    emit(sheet, out);
    return std::move(out.bytes());
}

void relabel2da(Sheet& sheet)
{
    Sheet::Batch batch(sheet);
    sheet.setCell(0, 0, {});
    for (int r = 1; r < sheet.rowCount(); ++r) {
        Label label(static_cast<std::size_t>(r - 1));
        // Labels that already hold their number are left alone, so saving
        // again stores nothing new.
        if (sheet.cell(0, r) != label.text()) sheet.setCell(0, r, label.text());
    }
}

void Write2da(Sheet& sheet, const std::string& path, const TwoDaProgress& onProgress)
{
    try {
        // The writer refuses a target that may not be written, which the
        // rename at the end would otherwise replace.
        AtomicFileWriter file(path);
        Output out(&file);
        emit(sheet, out, onProgress);
        file.commit();
    } catch (const TwoDaWriteError&) {
        throw;
    } catch (const FileError& e) {
        throw TwoDaWriteError(std::string(kWriteOpenFailedText) + "\n" + e.what());
    }
    relabel2da(sheet);
}
