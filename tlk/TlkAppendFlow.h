#pragma once

class TTlkEditForm;

// The talk table editor's Append: the file, the start StrRef through the
// append dialog, then the file's entries added in a long loop with its
// progress, as one step of the document's history.
class TlkAppendFlow {
public:
    explicit TlkAppendFlow(TTlkEditForm& form);
    void run();

private:
    TTlkEditForm& form_;
};
