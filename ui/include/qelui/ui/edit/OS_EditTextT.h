#pragma once

#include <qelui/ui/edit/OS_EditText.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::controls {

/// An edit field that is a node of the class `Node`.
template <class Node>
class OS_EditTextT : public Node, public OS_EditText {
public:
    /// A field with those options, whose node id is "OS_EditText".
    explicit OS_EditTextT(EditTextFlags flags) : OS_EditText(flags) { this->UI_SetNodeID("OS_EditText"); }

    ui::UI_Node* GetNode() override { return this; }
    const ui::UI_Node* GetNode() const override { return this; }

    bool UI_WantsKeyboardFocus() const override { return true; }

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override
    {
        const KeepAlive alive(this);
        return DoKeyboardEvent(GetNode(), target, event) || Node::UI_DoKeyboardEvent(target, event);
    }

    /// Overrides both bases', so that Return and Escape also reach the node's commit functions.
    void CommitChangeTransaction(ui::UI_Node::CommitChangeReason reason) override
    {
        const KeepAlive alive(this);
        OS_EditText::CommitChangeTransaction(reason);
        Node::CommitChangeTransaction(reason);
    }
};

QELUI_EXTERN_TEMPLATE(class QELUI_API OS_EditTextT<ui::OS_Window>);

/// Makes the platform's field, in a hidden window without a parent; UI_NodeManager::CreateEditText also places it.
QELUI_API boost::intrusive_ptr<OS_EditTextT<ui::OS_Window>> CreateOSEditText(EditTextFlags flags,
                                                                             EditTextAlignment alignment);

} // namespace qelui::controls
