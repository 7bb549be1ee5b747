#pragma once

// For tests of control adapters: the shared levels of a control set away from their defaults, and archives written
// by hand, one section at a time.

#include "../ArchiveTest.h"

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/core/proplist/PropList.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace qelui::ui {

class ControlArchiveTest : public ArchiveTest {
protected:
    using PropList = qelcore::proplist::PropList;
    using Section = std::pair<std::wstring_view, PropList>;

    /// Sets every key of the node, sub-view and control-view levels away from what a new control of its class has;
    /// the states are turned over.
    static void SetSharedKeys(controls::UI_ControlView& control, const StdString& id)
    {
        control.UI_SetLocalRectF({12.5f, 7, 64, 22.25f});
        control.UI_Show(!control.UI_IsShown());
        control.UI_SetNodeID(id);
        control.UI_SetToolTip(L"Tip of " + UTF8to16(id), 400);
        UI_SubView& view = control;
        view.UI_SetLayoutsChildren(true);
        view.UI_SetLayoutBinding(kBindMoveWithRight);
        view.UI_SetSubViewLayoutFlags(Flags<unsigned char>{0x0F});
        control.SetDisabled(!control.IsDisabled());
        control.SetDownState(!control.GetDownState());
        control.SetWantsKeyboardFocus(!control.GetWantsKeyboardFocus());
        control.SetSuppressFocusDrawing(!control.GetSuppressFocusDrawing());
    }

    /// An archive whose root is a node of `adapter` with these sections, in this order.
    static PropList ArchiveOf(std::wstring_view adapter, std::initializer_list<Section> sections,
                              std::wstring_view className = {})
    {
        PropList archive;
        archive.SetValue("UINodeArchive", std::uint32_t{1});
        PropList& root = *archive.NewSubList("root");
        root.SetValue("adapter", UTF16String(adapter));
        if (!className.empty())
            root.SetValue("className", UTF16String(className));
        PropList& list = *root.NewSubList("sections");
        std::uint32_t index = 0;
        for (const auto& [name, keys] : sections) {
            PropList& section = *list.NewSubList("section-" + std::to_string(index++));
            section = keys;
            section.SetValue("sectionName", UTF16String(name));
        }
        list.SetValue("count", index);
        return archive;
    }

    /// A root built from the archive, whose node-map entries live as long as the test.
    UI_NodePtr Build(const PropList& archive, const UI_NodeFactory& factory = {})
    {
        mBuilt.push_back(MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), /*noAutoLayout=*/false));
        UI_NodeIDMap ids;
        mBuilt.back()->BuildFromPropList(archive, ids, factory);
        return mBuilt.back()->GetRootNode();
    }

    /// A node built from one section of its own adapter, which the archive names.
    template <class Node>
    boost::intrusive_ptr<Node> BuildOne(std::wstring_view adapter, PropList section)
    {
        const UI_NodePtr node = Build(ArchiveOf(adapter, {{adapter, std::move(section)}}));
        boost::intrusive_ptr<Node> typed = dynamic_cast<Node*>(node.get());
        EXPECT_TRUE(typed) << "the archive built no node of that class";
        return typed;
    }

    /// The keys of a section written by one adapter level alone.
    static PropList SectionOf(const UI_NodeAdapterBase* level, const UI_NodePtr& node, bool omitChoiceItems = true)
    {
        PropList section;
        level->GetProperties(node, section, omitChoiceItems);
        return section;
    }

private:
    std::vector<UI_NodeArchivePtr> mBuilt;
};

} // namespace qelui::ui
