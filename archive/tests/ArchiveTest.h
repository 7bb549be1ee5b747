#pragma once

// The fixture of archive tests: trees whose nodes are tagged, and round trips through the writer and the builder.

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace qelui::ui {

/// What a round trip gives: the text of the tree, the text of the tree built again from it, and the archive that
/// built it, which keeps the new nodes' tags.
struct RoundTrip {
    StdString written;
    StdString rewritten;
    UI_NodeArchivePtr archive;
    UI_NodeIDMap ids;

    UI_NodePtr Root() const { return archive->GetRootNode(); }
};

class ArchiveTest : public qelui::testing::UITest {
protected:
    /// Makes a node of the adapter's class, or of `Node`, and tags it with the adapter; with a parent, the node
    /// becomes its last child through the parent's adapter.
    template <class Node = UI_Node>
    boost::intrusive_ptr<Node> Make(const UI_NodeAdapterBase* adapter, const UI_NodePtr& parent = nullptr)
    {
        UI_NodeTagPtr tag = adapter->CreateObject();
        boost::intrusive_ptr<Node> node = dynamic_cast<Node*>(tag->GetNode().get());
        EXPECT_TRUE(node) << "the adapter makes no node of that class";
        Keep(std::move(tag), parent);
        return node;
    }

    /// Tags a node that the test made itself, and appends it to the parent as Make does.
    template <class Node>
    boost::intrusive_ptr<Node> Tag(boost::intrusive_ptr<Node> node, const UI_NodeAdapterBase* adapter,
                                   const UI_NodePtr& parent = nullptr, UTF16String className = {})
    {
        Keep(MakeRef<UI_NodeTag>(node, adapter, std::move(className)), parent);
        return node;
    }

    /// The tag of a node that Make or Tag made.
    UI_NodeTagPtr TagOf(const UI_NodePtr& node) const;

    /// The XML of the tree under a tagged node.
    StdString Write(const UI_NodePtr& root) const;
    /// The XML of the tree under a tag's node, as the tag's adapter describes it.
    static StdString Write(const UI_NodeTagPtr& rootTag);

    /// Writes the tree under a tagged node, builds it again on a kept archive with the node manager's supplier, and
    /// writes the new tree.
    RoundTrip RoundTripOf(const UI_NodePtr& root, const UI_NodeFactory& factory = {}) const;

    /// The keys of the node's sections whose values equal those of a fresh node of its adapter: those that a round
    /// trip does not show to survive. Keys in `ignored` are left out.
    std::vector<StdString> KeysAtDefault(const UI_NodePtr& node, std::vector<std::string_view> ignored = {}) const;

    /// The section that describes one adapter level of the archive's root.
    static const qelcore::proplist::PropList* RootSection(const UI_NodeArchive& archive, std::string_view level);

private:
    void Keep(UI_NodeTagPtr tag, const UI_NodePtr& parent);

    std::vector<UI_NodeTagPtr> mTags;
};

} // namespace qelui::ui
