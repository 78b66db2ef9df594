#pragma once

#include "FileStamp.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class Dialogs;

// What a Save over a document's own file does, asked before it writes:
// a file that cannot be written there goes to Save As with a message
// saying why (instead of failing after the user's work); a file another
// program changed since the document read or wrote it is written over only
// when the user says so (No by default); a file deleted is written again.
enum class SaveWay { Write, SaveAs, Cancel };

SaveWay checkSave(Dialogs& dialogs, std::string_view questionCaption, const std::string& path,
                  const std::optional<FileStamp>& diskStamp);
