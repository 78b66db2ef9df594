#pragma once

#include "RecoveryFile.h"

#include <functional>

class ChildEditor;
class Dialogs;
class RecoveryKeeper;

// At start: the recovery files of runs that ended without closing are
// listed in one box, "Restore", "Discard" or "Later". Restore hands each to
// the editor of its kind (made when it is not open) and keeps its file as
// the restored document's; those that cannot be put back are named, their
// files kept. Recovery files that cannot be used are named and left where
// they are.
void offerRecovery(Dialogs& dialogs, RecoveryKeeper& keeper,
                   const std::function<ChildEditor*(RecoveryKind)>& editorFor);
