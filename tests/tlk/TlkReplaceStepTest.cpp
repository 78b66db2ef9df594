// A Replace All of a talk table as one step of its history: the field
// replaced, the others as they were, and undo giving back the entries read
// from the file exactly, stored durations included.

#include "TlkBytes.h"

#include "CodePage.h"
#include "EditSession.h"
#include "TextMatcher.h"
#include "TextReplacement.h"
#include "TlkFile.h"
#include "TlkReplaceStep.h"
#include "TlkTable.h"

#include <gtest/gtest.h>

namespace {

// Entry 0 with a text, a sound reference and a stored duration, entry 1 a
// text only, entry 2 blank.
TlkTable fileTable()
{
    const std::string strings = "Hello there.hello";
    TlkTable table;
    table.assign(parseTlk(rawTlk({{tlk::TextPresent | tlk::SoundPresent | tlk::SoundLengthPresent, "vo_hello", 0, 0, 0,
                                   12, 0.1f},
                                  {tlk::TextPresent, "", 0, 0, 12, 5, 0},
                                  {}},
                                 strings)));
    return table;
}

std::vector<TlkRecord> records(const TlkTable& table)
{
    std::vector<TlkRecord> all;
    for (std::uint32_t i = 0; i < table.count(); ++i) all.push_back(table.record(i, '.'));
    return all;
}

} // namespace

TEST(TlkReplaceStep, ReplaceAllIsOneStepThatUndoGivesBackExactly)
{
    TlkTable table = fileTable();
    const std::vector<TlkRecord> before = records(table);
    const TextReplacement replacement(TextMatcher("hello", MatchOptions{}, CodePage::cp1251()), "Farewell");
    const std::vector<TlkEntryEdit> edits = replaceAllInTlk(table, TlkField::Text, replacement);
    ASSERT_EQ(edits.size(), 2u);
    std::uint32_t pumped = 0;
    EditSession<TlkTable> history;
    history.record(applyEntryEdits(table, TlkField::Text, edits, '.', "Replace All", [&] { ++pumped; }));
    EXPECT_EQ(pumped, 2u);
    EXPECT_EQ(history.size(), 1u);
    EXPECT_EQ(history.undoStep()->name(), "Replace All");
    EXPECT_EQ(history.undoStep()->where(), 0);
    EXPECT_EQ(table.record(0, '.'), (TlkRecord{"Farewell there.", "vo_hello", "0.100000001490116"}));
    EXPECT_EQ(table.record(1, '.'), (TlkRecord{"Farewell", "", ""}));
    EXPECT_EQ(table.record(2, '.'), TlkRecord{});
    const std::vector<TlkRecord> after = records(table);

    history.undo(table);
    EXPECT_EQ(records(table), before);
    // The duration is the file's again, bit for bit, not a text.
    EXPECT_EQ(table.duration(0).kind, TlkTable::Duration::Stored);
    EXPECT_EQ(table.duration(0).bits, tlk::floatToBits(0.1f));
    EXPECT_FALSE(table.editOf(1));
    history.redo(table);
    EXPECT_EQ(records(table), after);
    EXPECT_EQ(applyEntryEdits(table, TlkField::Sound, {}, '.', "Replace All"), nullptr);
}
