/*
 * Maps a box closed without a button to its answer by priority.
 */
#include "Dialogs.h"

Dialogs::~Dialogs() = default;

int closedBoxAnswer(int buttons)
{
    if (buttons & (mbCancel | mbClosedIsCancel))
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return mbOK;
}
