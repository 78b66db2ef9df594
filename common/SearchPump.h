#pragma once

#include <functional>

// Called by a long search after each row or entry it has looked at, so that
// a window can let its messages run (and throttle that itself); empty for
// none. The document must not change while the search runs.
using SearchPump = std::function<void()>;
