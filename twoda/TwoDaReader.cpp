#include "TwoDaReader.h"

#include "InputFile.h"
#include "Sheet.h"
#include "TextFormat.h"
#include "TwoDaReadNotes.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

using namespace twoda::text;

// The reader's own way to add a row (see Sheet::appendLineCells).
struct TwoDaReaderAccess {
    static void appendLine(Sheet& sheet, std::span<const BytesView> cells) { sheet.appendLineCells(cells); }
};

namespace {

// Bytes 0x01-0x20 separate cells; 0x00 never reaches the splitting.
inline bool isSeparator(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

char* skipSeparators(char* p, char* end)
{
    while (p < end && isSeparator(*p)) ++p;
    return p;
}

bool isBlankLine(char* begin, char* end)
{
    return skipSeparators(begin, end) == end;
}

// Cuts a text into lines: a line runs up to the next CR or LF; after it one
// CR and then one LF are skipped, so CR LF, CR and LF each end one line and
// LF CR ends a line and then an empty one. A line end at the very end gives
// no further line.
class LineCursor {
public:
    LineCursor(char* begin, char* end)
        : p_(begin), end_(end), nextCr_(find('\r')), nextLf_(find('\n'))
    {
    }

    bool next(char*& begin, char*& end)
    {
        if (p_ >= end_) return false;
        // The positions of the next CR and LF are looked up with memchr and
        // kept until passed, so that files with either line end stay fast.
        if (nextCr_ < p_) nextCr_ = find('\r');
        if (nextLf_ < p_) nextLf_ = find('\n');
        begin = p_;
        end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
        p_ = end;
        if (p_ < end_ && *p_ == '\r') ++p_;
        if (p_ < end_ && *p_ == '\n') ++p_;
        return true;
    }

private:
    char* find(char c) const
    {
        void* hit = std::memchr(p_, c, static_cast<std::size_t>(end_ - p_));
        return hit ? static_cast<char*>(hit) : end_;
    }

    char* p_;
    char* end_;
    char* nextCr_;
    char* nextLf_;
};

// Splits one line into cells, unquoting quoted cells in place (the text of a
// quoted cell is never longer than its bytes in the line). Appends views of
// the line to cells. Returns, when kWatchTabs, whether a tab stands among the
// separators (a tab inside a quoted cell is text); else false.
template <bool kWatchTabs = false>
bool splitCells(char* p, char* end, std::vector<BytesView>& cells)
{
    bool tab = false;
    auto skip = [&](char* from) {
        char* to = skipSeparators(from, end);
        if constexpr (kWatchTabs)
            if (!tab && std::memchr(from, '\t', static_cast<std::size_t>(to - from))) tab = true;
        return to;
    };
    p = skip(p);
    while (p < end) {
        if (*p == '"') {
            char* mark = p;
            char* text = p + 1;
            char* out = text;
            char* in = text;
            for (;;) {
                void* hit = std::memchr(in, '"', static_cast<std::size_t>(end - in));
                if (!hit) {
                    // No closing mark: the rest of the line less its last byte.
                    std::memmove(out, in, static_cast<std::size_t>(end - in));
                    out += end - in;
                    if (out > text) --out;
                    p = end;
                    break;
                }
                char* q = static_cast<char*>(hit);
                if (out != in) std::memmove(out, in, static_cast<std::size_t>(q - in));
                out += q - in;
                if (q + 1 < end && q[1] == '"') {
                    *out++ = '"';
                    in = q + 2;
                    continue;
                }
                // A new cell begins right after the closing mark, separator or not.
                p = q + 1;
                break;
            }
            if (out == text) {
                // An empty text is kept as a single blank, in the mark's place.
                *mark = ' ';
                cells.emplace_back(mark, 1);
            } else {
                cells.emplace_back(text, static_cast<std::size_t>(out - text));
            }
        } else {
            char* start = p;
            while (p < end && !isSeparator(*p)) ++p;
            cells.emplace_back(start, static_cast<std::size_t>(p - start));
        }
        p = skip(p);
    }
    return tab;
}

// Splits a line as splitCells does and, with notes, counts it when a tab
// stands among its separators. Separators are looked at for tabs only in
// lines that hold a tab at all, found by one memchr over the line: measured
// here on a 91 MB file without tabs, a read taking notes costs 4 % more CPU
// time than one without (0.210 s against 0.202 s), and a read without notes
// what it cost before there were notes.
void splitLine(char* begin, char* end, std::vector<BytesView>& cells, std::size_t lineNumber,
               TwoDaReadNotes* notes)
{
    if (!notes || !std::memchr(begin, '\t', static_cast<std::size_t>(end - begin))) {
        splitCells(begin, end, cells);
        return;
    }
    if (!splitCells<true>(begin, end, cells)) return;
    if (notes->tabLines++ == 0) notes->firstTabLine = lineNumber;
}

// Tells the caller, and the notes, of a piece left out.
void reportLeftOut(const TwoDaLeftOut& leftOut, const TwoDaLineError& onLineError, TwoDaReadNotes* notes)
{
    if (notes) notes->leftOut.push_back(leftOut);
    if (onLineError) onLineError(leftOut);
}

void reportLine(const TwoDaLineError& onLineError, TwoDaReadNotes* notes, std::size_t lineNumber,
                std::string_view reason)
{
    if (!onLineError && !notes) return;
    TwoDaLeftOut leftOut;
    leftOut.line = lineNumber;
    leftOut.reason = reason;
    reportLeftOut(leftOut, onLineError, notes);
}



void placeHeader(Sheet& sheet, const std::vector<BytesView>& cells)
{
    if (cells.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error(std::string(kTooManyCellsInSheetText));
    sheet.setColCount(static_cast<int>(cells.size()));
    for (std::size_t c = 0; c < cells.size(); ++c) sheet.setCell(static_cast<int>(c), 0, cells[c]);
}

// Makes room for every data row the rest of the text can give, so that the
// cells never move while rows are added. Only a hint: on failure the rows are
// added one by one.
void reserveForRest(Sheet& sheet, LineCursor rest)
{
    std::size_t lines = 0;
    char* begin;
    char* end;
    while (rest.next(begin, end))
        if (!isBlankLine(begin, end)) ++lines;
    try {
        sheet.reserveRows(lines);
    } catch (const std::exception&) {
    }
}

// Splits the text [data, data + n), which the sheet already owns, into the
// sheet.
// Returns the number of lines the text holds.
std::size_t parse(char* data, std::size_t n, Sheet& sheet, const TwoDaLineError& onLineError,
                  const TwoDaProgress& onProgress, TwoDaReadNotes* notes)
{
    LineCursor lines(data, data + n);
    char* begin;
    char* end;
    if (!lines.next(begin, end)) return 0; // the signature line is never looked at
    std::size_t lineNumber = 1;
    bool haveHeader = false;
    std::vector<BytesView> cells;
    while (lines.next(begin, end)) {
        ++lineNumber;
        if (onProgress) onProgress();
        if (isBlankLine(begin, end)) continue;
        cells.clear();
        if (!haveHeader) {
            cells.emplace_back(" ", 1); // the corner cell
            splitLine(begin, end, cells, lineNumber, notes);
            placeHeader(sheet, cells);
            if (notes) notes->noteRow(0, lineNumber);
            haveHeader = true;
            reserveForRest(sheet, lines);
            continue;
        }
        splitLine(begin, end, cells, lineNumber, notes);
        if (cells.size() > static_cast<std::size_t>(sheet.colCount())) {
            reportLine(onLineError, notes, lineNumber, kTooManyCellsText);
            continue;
        }
        try {
            TwoDaReaderAccess::appendLine(sheet, cells);
        } catch (const std::exception& e) {
            reportLine(onLineError, notes, lineNumber, e.what());
            continue;
        }
        if (notes) notes->noteRow(sheet.rowCount() - 1, lineNumber);
    }
    return lineNumber;
}

void readInto(std::unique_ptr<char[]> buffer, std::size_t n, Sheet& sheet, const TwoDaLineError& onLineError,
              TwoDaReadNotes* notes, const TwoDaProgress& onProgress = {})
{
    if (notes) *notes = TwoDaReadNotes{};
    if (n == 0) return;
    char* data = sheet.adoptText(std::move(buffer), n);
    // A 0x00 byte ends the text; what follows it is reported as left out.
    const void* zero = std::memchr(data, 0, n);
    const std::size_t text = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : n;
    const std::size_t lines = parse(data, text, sheet, onLineError, onProgress, notes);
    if (notes && !zero && data[n - 1] != '\r' && data[n - 1] != '\n') notes->unendedLine = lines;
    if (!zero || (!onLineError && !notes)) return;
    TwoDaLeftOut leftOut;
    leftOut.kind = TwoDaLeftOut::Kind::AfterNul;
    leftOut.byte = text;
    // The NUL byte stands in the last line read, or begins the next one when
    // the text before it ends with a line end (or is empty).
    const bool startsALine = text == 0 || data[text - 1] == '\r' || data[text - 1] == '\n';
    leftOut.line = startsALine ? lines + 1 : lines;
    reportLeftOut(leftOut, onLineError, notes);
}

} // namespace

std::string TwoDaLeftOut::message() const
{
    if (kind == Kind::Line) return std::string(kAddRowFailedText) + reason;
    std::string sentence = description();
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".";
}

std::string TwoDaLeftOut::description() const
{
    if (kind == Kind::AfterNul) return fillIn(kTextAfterNulText, {std::to_string(byte), std::to_string(line)});
    return fillIn(kLineLeftOutText, {std::to_string(line), reasonText()});
}

std::string_view TwoDaLeftOut::reasonText() const
{
    return reason == kTooManyCellsText ? kTooManyCellsReason : std::string_view(reason);
}

void Read2da(const std::string& path, Sheet& sheet, const TwoDaLineError& onLineError,
             const TwoDaProgress& onProgress, TwoDaReadNotes* notes)
{
    std::unique_ptr<char[]> buffer;
    std::size_t n = 0;
    {
        InputFile file(path);
        if (file.size() > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
        n = static_cast<std::size_t>(file.size());
        buffer = std::make_unique_for_overwrite<char[]>(n);
        // In pieces, with a point between them: 90 MB in one read keeps a
        // window waiting for a tenth of a second.
        constexpr std::size_t kPiece = std::size_t(8) << 20;
        for (std::size_t at = 0; at < n; at += kPiece) {
            if (at > 0 && onProgress) onProgress();
            file.readAt(at, buffer.get() + at, std::min(kPiece, n - at));
        }
    }
    readInto(std::move(buffer), n, sheet, onLineError, notes, onProgress);
}

void read2daFromMemory(BytesView contents, Sheet& sheet, const TwoDaLineError& onLineError, TwoDaReadNotes* notes)
{
    auto buffer = std::make_unique_for_overwrite<char[]>(contents.size());
    if (!contents.empty()) std::memcpy(buffer.get(), contents.data(), contents.size());
    readInto(std::move(buffer), contents.size(), sheet, onLineError, notes);
}

std::optional<TwoDaLeftOut> Read2daWhole(const std::string& path, Sheet& sheet, const TwoDaProgress& onProgress)
{
    std::optional<TwoDaLeftOut> first;
    Read2da(
        path, sheet,
        [&](const TwoDaLeftOut& piece) {
            if (!first) first = piece;
        },
        onProgress);
    return first;
}
