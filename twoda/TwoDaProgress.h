#pragma once

#include <functional>

// Called at points of a long read or write (between pieces of the file,
// after every line), so that a window can let its messages run meanwhile;
// it must not touch the sheet.
using TwoDaProgress = std::function<void()>;
