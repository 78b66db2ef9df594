// The 2DA edits as a user makes them, on any texts: whatever a sheet holds
// is either refused before it gets in, or written and read back the same
// (see runTwoDaEditCourse).

#include "TwoDaEditCourse.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    runTwoDaEditCourse(BytesView(reinterpret_cast<const char*>(data), size));
    return 0;
}
