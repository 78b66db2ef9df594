#pragma once

class QString;

// Find and Replace All of the 2DA editor window over every open tab, on
// sheets it writes into folder: the time and the longest wait of the event
// loop of each. Prints `name value unit` lines; 1 when it went wrong.
int benchFindWindow(const QString& folder);
