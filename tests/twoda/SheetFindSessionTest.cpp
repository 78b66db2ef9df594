// The 2DA editor's find and replace without a window: the steps across the
// scope and the tabs, the count and place of each match, the scope fixed at
// the start, Replace and Replace All on the documents' histories.

#include "SheetRows.h"

#include "CodePage.h"
#include "SearchErrors.h"
#include "SheetFindSession.h"
#include "SheetStep.h"
#include "TwoDaDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Matches of "fire" in reading order: (1,0), (1,1), (2,2), (1,3).
const SheetRows kA = {
    {"", "Fire", "Cost"},
    {"0", "fireball", "10"},
    {"1", "ice", "FIRE"},
    {"2", "firewall", "5"},
};
const SheetRows kB = {{"", "Name"}, {"0", "water"}};
// Matches: (1,1), (1,2).
const SheetRows kC = {{"", "x"}, {"0", "FIRE"}, {"1", "campfire"}};

constexpr auto kForward = SearchDirection::Forward;
constexpr auto kBackward = SearchDirection::Backward;
constexpr MatchOptions kLiteral{};
constexpr MatchOptions kRegex{false, false, true};

// What a step showed: the tab (0 a, 1 b, 2 c), the cell, "index of total"
// and whether it wrapped.
struct Shown {
    int tab = -1;
    CellPlace place;
    std::size_t index = 0;
    std::size_t total = 0;
    bool wrapped = false;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "tab " << s.tab << " (" << s.place.col << "," << s.place.row << ") " << s.index << " of " << s.total
        << (s.wrapped ? " wrapped" : "");
}

// Three tabs a, b, c and a session over them; the test stands in for the
// window, which moves its current cell to each match it shows.
class FindSessionTest : public ::testing::Test {
protected:
    FindSessionTest()
    {
        for (const SheetRows* rows : {&kA, &kB, &kC}) {
            docs_.push_back(std::make_unique<TwoDaDocument>());
            docs_.back()->sheet() = sheetFromRows(*rows);
        }
    }

    TwoDaDocument& doc(int tab) { return *docs_[std::size_t(tab)]; }
    int tabOf(const TwoDaDocument* d) const
    {
        for (std::size_t i = 0; i < docs_.size(); ++i)
            if (docs_[i].get() == d) return int(i);
        return -1;
    }
    void query(const char* text, MatchOptions options = kLiteral)
    {
        session_.setQuery(text, options, CodePage::cp1251());
    }
    // The window's cursor: a cell of a tab, the selected block around it.
    void standAt(int tab, CellPlace cell, std::optional<CellRect> block = std::nullopt)
    {
        origin_ = {&doc(tab), cell, block.value_or(CellRect{cell.col, cell.row, cell.col, cell.row})};
    }
    // A step; the window moves its current cell to the match (unless the
    // match is frozen, when it only scrolls) and tells the session.
    Shown show(const FindResult& r, bool moves = true)
    {
        if (!r.match) return {};
        if (moves) standAt(tabOf(r.match->document), r.match->place);
        session_.shown(origin_);
        return {tabOf(r.match->document), r.match->place, r.index, r.total, r.wrapped};
    }
    Shown step(SearchDirection direction, bool moves = true)
    {
        return show(session_.step(direction, origin_), moves);
    }
    Shown replace(const char* text) { return show(session_.replace(text, origin_)); }

    std::vector<std::unique_ptr<TwoDaDocument>> docs_;
    SheetFindSession session_{[this] {
        std::vector<TwoDaDocument*> open;
        for (auto& d : docs_) open.push_back(d.get());
        return open;
    }};
    FindOrigin origin_;
};

struct WalkCase {
    const char* name;
    FindScope scope;
    int tab;
    CellPlace cell;
    CellRect block;
    SearchDirection direction;
    std::vector<Shown> shown;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class FindSessionWalk : public FindSessionTest, public ::testing::WithParamInterface<WalkCase> {};

} // namespace

TEST_P(FindSessionWalk, StepsThroughTheScopeCountingAndWrapping)
{
    const WalkCase& c = GetParam();
    query("fire");
    session_.setScope(c.scope);
    standAt(c.tab, c.cell, c.block);
    for (std::size_t k = 0; k < c.shown.size(); ++k) EXPECT_EQ(step(c.direction), c.shown[k]) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindSessionWalk,
    ::testing::Values(
        WalkCase{"SheetForward", FindScope::Sheet, 0, {0, 1}, {0, 1, 0, 1}, kForward,
                 {{0, {1, 1}, 2, 4}, {0, {2, 2}, 3, 4}, {0, {1, 3}, 4, 4}, {0, {1, 0}, 1, 4, true}, {0, {1, 1}, 2, 4}}},
        WalkCase{"SheetBackward", FindScope::Sheet, 0, {0, 1}, {0, 1, 0, 1}, kBackward,
                 {{0, {1, 0}, 1, 4}, {0, {1, 3}, 4, 4, true}, {0, {2, 2}, 3, 4}, {0, {1, 1}, 2, 4}}},
        WalkCase{"ColumnWithItsName", FindScope::Column, 0, {1, 2}, {1, 2, 1, 2}, kForward,
                 {{0, {1, 3}, 3, 3}, {0, {1, 0}, 1, 3, true}, {0, {1, 1}, 2, 3}}},
        WalkCase{"ColumnBackward", FindScope::Column, 0, {1, 0}, {1, 0, 1, 0}, kBackward,
                 {{0, {1, 3}, 3, 3, true}, {0, {1, 1}, 2, 3}}},
        // The block stays the one selected at the start, though each match
        // shown selects its own cell.
        WalkCase{"BlockFixedAtTheStart", FindScope::Block, 0, {1, 1}, {1, 1, 2, 2}, kForward,
                 {{0, {2, 2}, 2, 2}, {0, {1, 1}, 1, 2, true}, {0, {2, 2}, 2, 2}}},
        WalkCase{"EveryTabFromOneWithout", FindScope::AllTabs, 1, {0, 0}, {0, 0, 0, 0}, kForward,
                 {{2, {1, 1}, 5, 6}, {2, {1, 2}, 6, 6}, {0, {1, 0}, 1, 6, true}, {0, {1, 1}, 2, 6}, {0, {2, 2}, 3, 6},
                  {0, {1, 3}, 4, 6}, {2, {1, 1}, 5, 6}}},
        WalkCase{"EveryTabBackward", FindScope::AllTabs, 0, {0, 0}, {0, 0, 0, 0}, kBackward,
                 {{2, {1, 2}, 6, 6, true}, {2, {1, 1}, 5, 6}, {0, {1, 3}, 4, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindSessionTest, AFrozenMatchStaysCurrentThoughTheCursorStaysPut)
{
    query("fire");
    standAt(0, {2, 3});
    // The header's match is frozen: the window scrolls to it but keeps its
    // current cell, and the next step goes on from the match.
    EXPECT_EQ(step(kForward, false), (Shown{0, {1, 0}, 1, 4, true}));
    EXPECT_EQ(session_.current(), (FindMatch{&doc(0), {1, 0}}));
    EXPECT_EQ(step(kForward, false), (Shown{0, {1, 1}, 2, 4}));
}

TEST_F(FindSessionTest, MovingTheCursorStartsTheSearchAfreshThere)
{
    query("fire");
    standAt(0, {0, 1});
    EXPECT_EQ(step(kForward), (Shown{0, {1, 1}, 2, 4}));
    standAt(0, {0, 3}); // the user clicked elsewhere
    EXPECT_EQ(step(kForward), (Shown{0, {1, 3}, 4, 4}));
    // A block chosen anew is the scope from then on.
    session_.setScope(FindScope::Block);
    standAt(0, {2, 0}, CellRect{2, 0, 2, 3});
    EXPECT_EQ(step(kForward), (Shown{0, {2, 2}, 1, 1}));
    EXPECT_EQ(step(kForward), (Shown{0, {2, 2}, 1, 1, true}));
}

TEST_F(FindSessionTest, ReplaceChangesTheCurrentMatchAsOneStepThenShowsTheNext)
{
    query("FIRE");
    standAt(0, {0, 1});
    // No current match yet: Replace only finds.
    EXPECT_EQ(replace("ice"), (Shown{0, {1, 1}, 2, 4}));
    EXPECT_FALSE(doc(0).history().canUndo());
    EXPECT_EQ(replace("ice"), (Shown{0, {2, 2}, 2, 3}));
    EXPECT_EQ(doc(0).sheet().cell(1, 1), "iceball");
    EXPECT_EQ(doc(0).history().undoStep()->name(), "Replace");
    EXPECT_TRUE(doc(0).modified());
    // A cell that still matches keeps its number.
    EXPECT_EQ(replace("fire fire"), (Shown{0, {1, 3}, 3, 3}));
    EXPECT_EQ(doc(0).sheet().cell(2, 2), "fire fire");
    doc(0).undo();
    doc(0).undo();
    EXPECT_EQ(rowsOf(doc(0).sheet()), kA);
}

TEST_F(FindSessionTest, TheCountFollowsChangesMadeElsewhere)
{
    query("fire");
    standAt(0, {0, 1});
    EXPECT_EQ(step(kForward), (Shown{0, {1, 1}, 2, 4}));
    {
        SheetRecorder edit(doc(0).sheet(), "Edit cell");
        edit.setCell(2, 1, "bonfire");
        doc(0).record(edit.finish());
    }
    EXPECT_EQ(step(kForward), (Shown{0, {2, 1}, 3, 5}));
    doc(0).undo();
    EXPECT_EQ(step(kForward), (Shown{0, {2, 2}, 3, 4}));
}

TEST_F(FindSessionTest, ReplaceAllIsOneStepOfEachTabItChanges)
{
    query("(\\w*)fire", kRegex);
    session_.setScope(FindScope::AllTabs);
    standAt(1, {1, 1});
    const ReplaceAllResult result = session_.replaceAll("\\1smoke", origin_);
    EXPECT_EQ(result.cells, 6u);
    EXPECT_EQ(result.documents, 2u);
    EXPECT_EQ(rowsOf(doc(0).sheet()), (SheetRows{{"", "smoke", "Cost"},
                                                 {"0", "smokeball", "10"},
                                                 {"1", "ice", "smoke"},
                                                 {"2", "smokewall", "5"}}));
    EXPECT_EQ(rowsOf(doc(2).sheet()), (SheetRows{{"", "x"}, {"0", "smoke"}, {"1", "campsmoke"}}));
    for (int tab : {0, 2}) {
        EXPECT_EQ(doc(tab).history().size(), 1u);
        EXPECT_EQ(doc(tab).history().undoStep()->name(), "Replace All");
    }
    EXPECT_FALSE(doc(1).history().canUndo());
    EXPECT_FALSE(doc(1).modified());
    EXPECT_EQ(step(kForward), Shown{});
    const SheetRows replaced = rowsOf(doc(0).sheet());
    doc(0).undo();
    doc(2).undo();
    EXPECT_EQ(rowsOf(doc(0).sheet()), kA);
    EXPECT_EQ(rowsOf(doc(2).sheet()), kC);
    EXPECT_EQ(step(kForward), (Shown{2, {1, 1}, 5, 6}));
    doc(0).redo();
    EXPECT_EQ(rowsOf(doc(0).sheet()), replaced);
}

TEST_F(FindSessionTest, ReplaceAllCoversTheScopeOnly)
{
    query("fire");
    session_.setScope(FindScope::Column);
    standAt(0, {1, 2});
    EXPECT_EQ(session_.replaceAll("", origin_).cells, 3u);
    EXPECT_EQ(rowsOf(doc(0).sheet()),
              (SheetRows{{"", "", "Cost"}, {"0", "ball", "10"}, {"1", "ice", "FIRE"}, {"2", "wall", "5"}}));
}

TEST_F(FindSessionTest, AReplacementTheCodePageCannotHoldChangesNothing)
{
    query("fire");
    session_.setScope(FindScope::AllTabs);
    standAt(0, {0, 0});
    try {
        session_.replaceAll("\xE7\x81\xAB", origin_); // 火
        FAIL() << "the replacement was taken";
    } catch (const SearchError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The text for the cell in column 1, row 0 holds the character \"\xE7\x81\xAB\" (U+706B), which "
                  "cp1251 cannot hold.");
    }
    step(kForward);
    EXPECT_THROW(session_.replace("\xE7\x81\xAB", origin_), SearchError);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_FALSE(doc(tab).history().canUndo()) << tab;
        EXPECT_FALSE(doc(tab).modified()) << tab;
    }
    EXPECT_EQ(rowsOf(doc(0).sheet()), kA);
}

TEST_F(FindSessionTest, ATabThatStopsTheSearchLeavesTheTabsBeforeItAsTheyWere)
{
    // A regular expression that takes too long on one cell of the last tab.
    doc(2).sheet().setCell(1, 1, std::string(1 << 20, 'a'));
    query("fire|(a*b)*", kRegex);
    session_.setScope(FindScope::AllTabs);
    standAt(0, {0, 0});
    EXPECT_THROW(session_.replaceAll("ice", origin_), SearchError);
    EXPECT_EQ(rowsOf(doc(0).sheet()), kA);
    EXPECT_FALSE(doc(0).history().canUndo());
}

TEST_F(FindSessionTest, ARefusedPatternFindsNothing)
{
    EXPECT_THROW(query("fire(", kRegex), PatternError);
    EXPECT_EQ(session_.matcher(), nullptr);
    standAt(0, {0, 0});
    EXPECT_EQ(step(kForward), Shown{});
    EXPECT_EQ(session_.mark(doc(0), {1, 1}), FindMark::None);
    query("(fire)", kRegex);
    step(kForward);
    EXPECT_THROW(session_.replace("\\2", origin_), PatternError);
    EXPECT_EQ(rowsOf(doc(0).sheet()), kA);
}

TEST_F(FindSessionTest, MarksTheMatchesOfTheScopeAndTheCurrentOne)
{
    query("fire");
    // Before the search starts, every match of the sheet.
    EXPECT_EQ(session_.mark(doc(0), {1, 0}), FindMark::Match);
    EXPECT_EQ(session_.mark(doc(0), {2, 2}), FindMark::Match);
    EXPECT_EQ(session_.mark(doc(0), {2, 1}), FindMark::None);
    session_.setScope(FindScope::Block);
    standAt(0, {1, 1}, CellRect{1, 1, 1, 3});
    step(kForward);
    EXPECT_EQ(session_.mark(doc(0), {1, 3}), FindMark::Current);
    EXPECT_EQ(session_.mark(doc(0), {1, 1}), FindMark::Match);
    EXPECT_EQ(session_.mark(doc(0), {1, 0}), FindMark::None); // outside the block
    EXPECT_EQ(session_.mark(doc(0), {2, 2}), FindMark::None);
    EXPECT_EQ(session_.mark(doc(2), {1, 1}), FindMark::Match); // another tab: its whole sheet
}

TEST_F(FindSessionTest, AClosedTabIsLetGo)
{
    query("fire");
    session_.setScope(FindScope::AllTabs);
    standAt(2, {0, 0});
    EXPECT_EQ(step(kForward), (Shown{2, {1, 1}, 5, 6}));
    session_.forget(doc(2));
    docs_.pop_back();
    standAt(1, {0, 0}); // the tab shown after it
    EXPECT_EQ(step(kForward), (Shown{0, {1, 0}, 1, 4, true}));
}
