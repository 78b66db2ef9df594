#pragma once

#include "SearchPump.h"
#include "SheetScope.h"
#include "SheetSearch.h"
#include "TextMatcher.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

class CodePage;
class TwoDaDocument;

// The cells a find covers, as the find bar offers them.
enum class FindScope { Sheet, Column, Block, AllTabs };

// Where the window stands when a find begins: the tab shown (nullptr: no
// tab), its current cell and its selected block.
struct FindOrigin {
    TwoDaDocument* document = nullptr;
    CellPlace cell;
    CellRect block;
    bool operator==(const FindOrigin&) const = default;
};

struct FindMatch {
    TwoDaDocument* document = nullptr;
    CellPlace place;
    bool operator==(const FindMatch&) const = default;
};

// What a step of the find came to.
struct FindResult {
    std::optional<FindMatch> match; // nothing: no cell of the scope matches
    // The step passed the scope's end (its start, going back) and went on
    // from the other end.
    bool wrapped = false;
    // The match's place among the scope's matches in reading order (the
    // tabs in their order), from 1, and how many there are.
    std::size_t index = 0;
    std::size_t total = 0;
};

struct ReplaceAllResult {
    std::size_t cells = 0;
    std::size_t documents = 0;
};

// How a cell shows while the find bar is open.
enum class FindMark { None, Match, Current };

// The 2DA editor's find and replace without a window: the find text and its
// options, the scope, the current match, the count of matches, and the
// steps across the open tabs' documents, on the core's search (SheetSearch).
//
// A search starts at the window's origin: its scope is fixed then (the
// current column, the selected block), so that moving to a match, which
// moves the current cell and the selection, does not change it. Each step
// goes on from the current match as long as the window stands where it was
// when it showed it (see shown()); from anywhere else the search starts
// afresh there. A new find text keeps the scope and the place.
//
// The counts are kept per document and forgotten when a document changes,
// so that stepping through 120 matches counts them once. The session
// watches the documents it has looked at; whoever closes one tells it first
// (forget).
class SheetFindSession {
public:
    // The open documents in tab order.
    using Documents = std::function<std::vector<TwoDaDocument*>()>;

    explicit SheetFindSession(Documents documents);
    ~SheetFindSession();
    SheetFindSession(const SheetFindSession&) = delete;
    SheetFindSession& operator=(const SheetFindSession&) = delete;

    // A new find text (UTF-8) and options. Throws PatternError with the
    // reason when a regular expression does not compile; the session then
    // has no find text and finds nothing.
    void setQuery(std::string_view findText, MatchOptions options, const CodePage& page);
    // The find text as it was last set; nullptr when there is none.
    const TextMatcher* matcher() const { return matcher_ ? &*matcher_ : nullptr; }

    // A new scope starts the search afresh at the next step.
    void setScope(FindScope scope);

    // Starts the search at origin unless it stands where the last match was
    // shown (see shown()).
    void begin(const FindOrigin& origin);
    // The window shows the current match; now is where it stands after
    // that. A step from there goes on from the match.
    void shown(const FindOrigin& now) { shownAt_ = now; }
    const std::optional<FindMatch>& current() const { return current_; }

    // The next (previous) matching cell of the scope, wrapping around, as
    // the new current match; or none. Calls pump after every row it looks
    // at. Throws SearchError naming the cell where a regular expression
    // takes too long.
    FindResult step(SearchDirection direction, const FindOrigin& origin, const SearchPump& pump = {});

    // Replace: the current match's cell with every match in it replaced
    // (replacement in UTF-8, as TextReplacement takes it), as one step of
    // its document's history, then the next match. With no current match
    // (the window moved since) only the next match. Throws PatternError
    // for a replacement naming a missing group and SearchError naming the
    // cell for a text the cell cannot take; nothing changes then.
    FindResult replace(std::string_view replacement, const FindOrigin& origin, const SearchPump& pump = {});
    // Replace All: every matching cell of the scope, as one step of each
    // document changed. Every cell is worked out first: a cell refused
    // (thrown as replace() throws) leaves every document as it was. Calls
    // pump after every row looked at and every cell written.
    ReplaceAllResult replaceAll(std::string_view replacement, const FindOrigin& origin, const SearchPump& pump = {});

    // How a cell of a document shows: a match of the scope (before the
    // search starts, of the whole sheet), or the current match. A few
    // look-ups, for the cells in view.
    FindMark mark(const TwoDaDocument& document, CellPlace place) const;

    // The document is about to go: the session lets go of it.
    void forget(TwoDaDocument& document);

private:
    struct Watch {
        int subscription = 0;
        std::optional<std::size_t> count; // the document's matches in the scope
    };

    void restart(const FindOrigin& origin);
    std::vector<TwoDaDocument*> scopeDocuments() const;
    const SheetScope& scopeOf(const TwoDaDocument* document) const;
    void watch(TwoDaDocument& document);
    void changed(TwoDaDocument& document, unsigned flags);
    void forgetCounts();
    std::size_t countIn(TwoDaDocument& document, const SearchPump& pump);
    std::optional<FindMatch> search(SearchDirection direction, bool& wrapped, const SearchPump& pump) const;
    // The count and the new match's place in it.
    void number(FindResult& result, SearchDirection direction, bool continued, const SearchPump& pump);

    Documents documents_;
    std::optional<TextMatcher> matcher_;
    FindScope scopeKind_ = FindScope::Sheet;

    // The search as it started.
    bool started_ = false;
    TwoDaDocument* scopeDocument_ = nullptr; // the one searched, but for AllTabs
    SheetScope scope_ = SheetScope::wholeSheet();
    // Where the next step goes on from: the current match, or the cell the
    // search started at.
    std::optional<FindMatch> from_;
    std::optional<FindMatch> current_;
    FindOrigin shownAt_;

    std::map<TwoDaDocument*, Watch> watched_;
    // The current match's place among the matches, while nothing changed.
    std::optional<std::size_t> index_;
    std::vector<TwoDaDocument*> indexedDocuments_; // the tabs the index counted
    // The session's own change is going on: it keeps its counts itself.
    bool applying_ = false;
    // Cells a regular expression took too long on, shown plain without
    // trying again at every paint, until the find text or the cells change.
    mutable std::set<std::tuple<const TwoDaDocument*, int, int>> tooSlow_;
};
