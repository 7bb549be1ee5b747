// The examples of docs/messages.md.

#include "Context.h"

namespace qelui::dialogs::docs {
using namespace ui;
using namespace controls;

void SaveDocument();
// Three overloads share one name: a file comes with a type number, a folder or a path comes alone,
// so the arguments of a call decide which one runs.
void Export(const qelcore::filesupport::File& file, std::uint64_t type);
void Export(const qelcore::filesupport::Dir& folder);
void Export(const UTF16String& path);

void AskToSave(HWND owner)
{
#include "messages-1.inc"
}

void ChooseFile(UI_Node* ownerNode, const UTF16String& lastFolder)
{
#include "messages-2.inc"
}

void ChooseFolder(UI_Node* ownerNode, const UTF16String& lastFolder)
{
#include "messages-3.inc"
}

void AddPicker(const UI_NodePtr& parent)
{
#include "messages-4.inc"
}

} // namespace qelui::dialogs::docs
