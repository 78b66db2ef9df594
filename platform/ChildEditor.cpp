#include "ChildEditor.h"
#include "EditorHost.h"

ChildEditor::~ChildEditor() = default;
EditorHost::~EditorHost() = default;
