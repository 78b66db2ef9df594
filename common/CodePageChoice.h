#pragma once

class CodePage;

// The code page texts are shown in, taken in and found by: the frame's
// choice, held once there and read by whoever needs it, as it is at the
// moment.
class CodePageChoice {
public:
    virtual ~CodePageChoice() = default;
    virtual const CodePage& codePage() const = 0;
};
