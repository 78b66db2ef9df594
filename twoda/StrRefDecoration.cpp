/*
 * Shows the StrRef cells of marked columns: colors for numbers past a talk table's end or at blank
 * entries, and a tool tip or status text naming the entry. background, toolTip and statusText all
 * go through lookUp, which reads a data cell of a marked column against the open talk table.
 * isMarked caches, per column, whether the column's name is marked. Every document change is
 * passed to the given callback until the object is destroyed.
 */
#include "StrRefDecoration.h"

#include "CodePageChoice.h"
#include "SheetGrid.h"
#include "StrRefColumns.h"
#include "StrRefLinks.h"
#include "TalkTableEntries.h"
#include "TextCodec.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QTextDocument>

using namespace twoda::text;

namespace {

const QColor kPastEndColor(255, 160, 160);
const QColor kBlankColor(205, 205, 205);
// A tool tip, and the status line, show this much of an entry's text.
constexpr std::size_t kShownCharacters = 500;

} // namespace

StrRefDecoration::StrRefDecoration(SheetGrid& grid, StrRefLinks& links, const CodePageChoice& codePage,
                                   std::function<void()> changed)
    : QObject(&grid), grid_(grid), links_(links), codePage_(codePage), changes_(grid.document().changes())
{
    subscription_ = changes_.subscribe([changed](const DocumentChange&) { changed(); });
}

StrRefDecoration::~StrRefDecoration()
{
    changes_.unsubscribe(subscription_);
}

bool StrRefDecoration::isMarked(int col) const
{
    const Sheet& sheet = grid_.sheet();
    if (col < 1 || col >= sheet.colCount()) return false;
    const BytesView name = sheet.cell(col, 0);
    const StrRefColumns& marks = links_.strRefColumns();
    // A change of the marks drops every cached answer.
    if (marks.version() != marksVersion_) {
        names_.clear();
        marked_.clear();
        marksVersion_ = marks.version();
    }
    const auto at = std::size_t(col);
    if (at >= names_.size()) {
        names_.resize(at + 1);
        marked_.resize(at + 1, -1);
    }
    // A value of -1 means the column has not been looked up yet. A column whose name changed is
    // looked up again even when the marks have not changed.
    if (marked_[at] < 0 || names_[at] != name) {
        names_[at] = Bytes(name);
        marked_[at] = marks.holds(name);
    }
    return marked_[at] != 0;
}

StrRefCell StrRefDecoration::lookUp(int col, int row) const
{
    const Sheet& sheet = grid_.sheet();
    // The header row, rows past the end and unmarked columns give Kind::None, which shows nothing.
    if (row < 1 || row >= sheet.rowCount() || !isMarked(col)) return {};
    return lookUpStrRef(sheet.cell(col, row), links_.openTalkTable());
}

QColor StrRefDecoration::background(int col, int row) const
{
    switch (lookUp(col, row).kind) {
    case StrRefCell::Kind::PastEnd: return kPastEndColor;
    case StrRefCell::Kind::Blank: return kBlankColor;
    default: return {};
    }
}

QString StrRefDecoration::toolTip(int col, int row) const
{
    const QString tip = describe(col, row, Form::ToolTip);
    // An entry's text is shown as it is, never read as markup.
    return tip.isEmpty() ? tip : Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
}

QString StrRefDecoration::statusText(int col, int row) const
{
    return describe(col, row, Form::StatusLine);
}

QString StrRefDecoration::describe(int col, int row, Form form) const
{
    const StrRefCell ref = lookUp(col, row);
    const QString number = QString::number(ref.strRef);
    const TalkTableEntries* table = links_.openTalkTable();
    switch (ref.kind) {
    case StrRefCell::Kind::Number: return uiText(kNoTalkTableText);
    case StrRefCell::Kind::PastEnd:
        // A table is open here, since only a lookup in one gives PastEnd.
        return uiText(kStrRefPastEndText).arg(number, QString::number(table->entryCount()));
    case StrRefCell::Kind::Blank: return uiText(kStrRefBlankText).arg(number);
    case StrRefCell::Kind::Entry: break;
    default: return {};
    }
    // Entry means the number is below the table's entry count.
    const auto strRef = std::uint32_t(ref.strRef);
    const CodePage& page = codePage_.codePage();
    const BytesView text = table->text(strRef);
    // substr counts bytes, so at most 500 bytes of the entry are converted before the cut mark.
    QString shown = toQString(text.substr(0, kShownCharacters), page);
    if (text.size() > kShownCharacters) shown += uiText(kTextCutMark);
    // Each line break one, the status line's a blank.
    const QChar lineBreak = form == Form::StatusLine ? QChar(' ') : QChar('\n');
    // The CR LF pair is replaced first, so it makes one break and not two.
    shown.replace("\r\n", lineBreak).replace('\r', lineBreak).replace('\n', lineBreak);
    if (form == Form::StatusLine) return uiText(kStrRefEntryStatus).arg(number, shown);
    // An empty sound or duration reads as the none text.
    auto orNone = [](const QString& s) { return s.isEmpty() ? uiText(kNoneText) : s; };
    return uiText(kStrRefEntryTip)
        .arg(number, shown, orNone(toQString(table->sound(strRef), page)),
             orNone(toQString(table->durationText(strRef), page)));
}
