#pragma once

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/core/utility/SmallBlockAllocator.h>

namespace qelui::ui {

/// A node together with the adapter that built or describes it and the host class name it is archived as. While
/// the tag lives, the node has that entry in the node map, and the tag holds a reference to the node.
///
/// Of two tags made for one node the later sets the entry, and destroying either of them removes it. An archive
/// holds one for each node it built, so tags live in the small-block pools.
class QELUI_API UI_NodeTag : public RefCountedObject,
                             public qelcore::utility::SmallBlockAllocator::Allocated<UI_NodeTag> {
public:
    /// `node` may be null: the tag then registers nothing.
    UI_NodeTag(UI_NodePtr node, const UI_NodeAdapterBase* adapter, UTF16String className);
    ~UI_NodeTag() override;
    UI_NodeTag(const UI_NodeTag&) = delete;
    UI_NodeTag& operator=(const UI_NodeTag&) = delete;

    /// The node, null for a tag that registers nothing.
    const UI_NodePtr& GetNode() const { return mNode; }
    /// The adapter that the node's entry names; the registry owns it.
    const UI_NodeAdapterBase* GetAdapter() const { return mAdapter; }
    /// The host class name the node is archived as; empty when it goes by its adapter's name.
    const UTF16String& GetClassName() const { return mClassName; }
    /// Registers the node again under the new name.
    void SetClassName(UTF16String className);

private:
    UI_NodePtr mNode;
    const UI_NodeAdapterBase* mAdapter;
    UTF16String mClassName;
};

} // namespace qelui::ui
