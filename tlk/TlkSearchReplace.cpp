/*
 * Implements find and replace over one field of a talk table. findInTlk scans the entries after a
 * start point and can wrap back to StrRef 0. replaceAllInTlk runs replaceInEntry over every entry
 * and collects the edits without applying them. Matcher and replacement errors are rethrown as
 * SearchError naming the StrRef, so one failing entry stops the whole operation.
 */
#include "TlkSearchReplace.h"

#include "SearchErrors.h"
#include "SoundReference.h"
#include "TextFormat.h"
#include "TextMatcher.h"
#include "TextReplacement.h"
#include "TlkTable.h"
#include "TlkTexts.h"

#include <algorithm>
#include <string>

namespace {

BytesView fieldOf(const TlkTable& doc, TlkField field, std::uint32_t strRef)
{
    return field == TlkField::Sound ? doc.sound(strRef) : doc.text(strRef);
}

SearchError refused(TlkField field, std::uint32_t strRef, std::string_view why)
{
    // The template is chosen by field: %1 becomes the StrRef in decimal and %2 the reason.
    return SearchError(fillIn(field == TlkField::Sound ? tlk::text::kEntrySoundRefusedText : tlk::text::kEntryTextRefusedText,
                                {std::to_string(strRef), why}));
}

SearchError stoppedAt(std::uint32_t strRef, const char* why)
{
    return SearchError(fillIn(tlk::text::kSearchStoppedAtEntryText, {std::to_string(strRef), why}));
}

// The first matching entry in [first, end), or nothing.
std::optional<std::uint32_t> scan(const TlkTable& doc, TlkField field, const TextMatcher& matcher, std::uint32_t first,
                                  std::uint32_t end, const SearchPump& pump)
{
    // The scan stops at the first match; pump runs only after entries that do not match.
    for (std::uint32_t i = first; i < end; ++i) {
        if (entryMatches(doc, field, i, matcher)) return i;
        if (pump) pump();
    }
    return std::nullopt;
}

} // namespace

bool entryMatches(const TlkTable& doc, TlkField field, std::uint32_t strRef, const TextMatcher& matcher)
{
    try {
        return matcher.matches(fieldOf(doc, field, strRef));
    } catch (const SearchError& e) {
        // The matcher's message is wrapped so the error names the entry where the search stopped.
        throw stoppedAt(strRef, e.what());
    }
}

std::optional<TlkHit> findInTlk(const TlkTable& doc, TlkField field, const TextMatcher& matcher,
                                std::optional<std::uint32_t> from, bool wrap, const SearchPump& pump)
{
    const std::uint32_t count = doc.count();
    // A matcher that can find nothing, or an empty table, returns at once without calling pump.
    if (matcher.findsNothing() || count == 0) return std::nullopt;
    // The entries after from, then (wrapping) those up to it.
    const std::uint32_t split = from ? std::min(*from, count - 1) + 1 : 0;
    if (auto found = scan(doc, field, matcher, split, count, pump)) return TlkHit{*found, false};
    // With no from, the first scan has already covered every entry.
    if (!wrap || !from) return std::nullopt;
    if (auto found = scan(doc, field, matcher, 0, split, pump)) return TlkHit{*found, true};
    return std::nullopt;
}

std::optional<Bytes> replaceInEntry(const TlkTable& doc, TlkField field, std::uint32_t strRef,
                                    const TextReplacement& replacement)
{
    std::optional<Bytes> replaced;
    try {
        replaced = replacement.change(fieldOf(doc, field, strRef));
    } catch (const ReplacementRefused& e) {
        throw refused(field, strRef, e.what());
    } catch (const SearchError& e) {
        throw stoppedAt(strRef, e.what());
    }
    // Sound references are checked after the replacement, since a result may be too long or hold a
    // zero byte.
    if (replaced && field == TlkField::Sound)
        if (std::optional<std::string> problem = soundReferenceProblem(*replaced)) throw refused(field, strRef, *problem);
    return replaced;
}

std::vector<TlkEntryEdit> replaceAllInTlk(const TlkTable& doc, TlkField field, const TextReplacement& replacement,
                                          const SearchPump& pump)
{
    std::vector<TlkEntryEdit> edits;
    if (replacement.matcher().findsNothing()) return edits;
    for (std::uint32_t i = 0, count = doc.count(); i < count; ++i) {
        if (std::optional<Bytes> value = replaceInEntry(doc, field, i, replacement)) edits.push_back({i, std::move(*value)});
        if (pump) pump();
    }
    return edits;
}
