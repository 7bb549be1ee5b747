// What the node tree and its manager know of edit fields.

#include <qelui/ui/edit/OS_EditTextT.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

namespace qelui::ui {

void UI_NodeManager::CreateNativeEditText(controls::EditTextFlags flags, controls::EditTextAlignment alignment,
                                          UI_Node* parent, UI_NodePtr& fieldNode, controls::OS_EditText*& field)
{
    Require(parent != nullptr);
    const auto adapter = MakeRef<UI_OSSubViewAdapter>();
    const auto nativeField = controls::CreateOSEditText(flags, alignment);
    fieldNode = adapter;
    // The caller gets a bare pointer that holds no reference; it is good only while the tree or
    // another owner keeps the field.
    field = nativeField.get();

    adapter->GetOSViewContainer()->ChildPushBack(nativeField);
    nativeField->UI_Show(true);
    // Goes last because the adapter places its control on being given a parent.
    parent->ChildPushBack(adapter);
}

bool UI_Node::UI_TextEditControlHasFocus()
{
    const UI_Node* node = UI_GetKeyboardFocusLeafNode();
    // The leaf itself is never tested: focus sits on the native item inside an edit field, so the
    // field is an ancestor.
    while (node && (node = node->UI_GetParentNode())) {
        if (dynamic_cast<const controls::OS_EditText*>(node))
            return true;
    }
    return false;
}

} // namespace qelui::ui
