#pragma once

#include <stdexcept>

// A find text or replacement that cannot be used as given: a regular
// expression that does not compile (what() gives the engine's reason), a
// replacement naming a group the expression lacks.
class PatternError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A search or replacement stopped before anything changed: a replacement the
// cell or entry cannot hold, or a regular expression taking too long on one
// text. what() names the cell or entry (when the caller knows it) and why.
class SearchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A replacement a text cannot take: what() says why ("holds the character
// ..."), for the caller to name the cell or entry.
class ReplacementRefused : public SearchError {
public:
    using SearchError::SearchError;
};
