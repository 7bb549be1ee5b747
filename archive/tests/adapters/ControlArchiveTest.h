#pragma once

// For tests of control adapters: round trips of a table of classes, nodes built from hand-made sections, and the
// section that one level writes.

#include "../ArchiveText.h"
#include "ControlRoundTrip.h"

#include <qelui/core/proplist/PropList.h>

#include <initializer_list>

namespace qelui::ui {

class ControlArchiveTest : public ControlRoundTripTest {
protected:
    using PropList = qelcore::proplist::PropList;

    /// A root built from the archive, whose node-map entries live as long as the test.
    UI_NodePtr Build(const PropList& archive, const UI_NodeFactory& factory = {})
    {
        mBuilt.push_back(MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), /*noAutoLayout=*/false));
        UI_NodeIDMap ids;
        mBuilt.back()->BuildFromPropList(archive, ids, factory);
        return mBuilt.back()->GetRootNode();
    }

    /// A node of the adapter's class built from a description with a section for each level of its chain, which
    /// are empty but for `keys` in the section of `level` (the adapter's own when null).
    template <class Node>
    boost::intrusive_ptr<Node> BuildWith(const UI_NodeAdapterBase* adapter, const PropList& keys,
                                         const UI_NodeAdapterBase* level = nullptr)
    {
        PropList description = archivetext::Describe(adapter);
        PropList& section = archivetext::SectionOf(description, (level ? level : adapter)->GetName());
        for (const auto& [key, value] : keys.GetEntries())
            section.SetValue(key, value);
        const UI_NodePtr node = Build(archivetext::ArchiveOf(std::move(description)));
        boost::intrusive_ptr<Node> typed = dynamic_cast<Node*>(node.get());
        EXPECT_TRUE(typed) << "the archive built no node of that class";
        return typed;
    }

    /// Expects each adapter to be the one that GetAdapterForNodeType gives for the nodes that it makes.
    static void ExpectFoundByType(std::initializer_list<const UI_NodeAdapterBase*> adapters)
    {
        for (const UI_NodeAdapterBase* adapter : adapters) {
            const UI_NodeTagPtr made = adapter->CreateObject();
            EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(made->GetNode().get()), adapter) << adapter->GetName();
        }
    }

    /// The keys that one adapter level writes for the node.
    static PropList WrittenSection(const UI_NodeAdapterBase* level, const UI_NodePtr& node, bool omitChoiceItems = true)
    {
        PropList section;
        level->GetProperties(node, section, omitChoiceItems);
        return section;
    }

private:
    std::vector<UI_NodeArchivePtr> mBuilt;
};

} // namespace qelui::ui
