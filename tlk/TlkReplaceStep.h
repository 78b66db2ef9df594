#pragma once

#include "SearchPump.h"
#include "TlkSearchReplace.h"
#include "TlkStep.h"

#include <memory>
#include <string_view>
#include <vector>

class TlkTable;

// Applies the edits of a Replace or a Replace All (see TlkSearchReplace.h)
// as one step named name: each entry's field gets its new value, its other
// fields stay (the duration as its text with decimalSeparator, as the
// record dialog shows it). Calls pump after every entry. Nothing for no
// edits.
std::unique_ptr<TlkStep> applyEntryEdits(TlkTable& table, TlkField field, const std::vector<TlkEntryEdit>& edits,
                                         char decimalSeparator, std::string_view name, const SearchPump& pump = {});
