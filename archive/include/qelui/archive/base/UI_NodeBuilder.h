#pragma once

#include <qelui/archive/base/UI_NodeArchive.h>

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::ui {

/// Builds fresh node trees from one archive text, which is parsed once, at construction (malformed text raises the
/// core library's error there). The built nodes keep no node-map entries, and the builder keeps nothing of them:
/// the caller owns each tree.
class QELUI_API UI_NodeBuilder : public RefCountedObject {
public:
    /// Parses `xml` into the builder's list; malformed text raises the core library's error.
    explicit UI_NodeBuilder(std::string_view xml);
    UI_NodeBuilder(const UI_NodeBuilder&) = delete;
    UI_NodeBuilder& operator=(const UI_NodeBuilder&) = delete;

    /// Builds a new tree, laid out with the supplier's measures when there is one; null when the root could not be
    /// made. See UI_NodeArchive::BuildFromPropList for `idMap` and errors.
    UI_NodePtr Build(const limner::SupplierInterface* supplier, UI_NodeIDMap& idMap,
                     const UI_NodeFactory& factory = {}) const;

    /// Builds the archive in the XML resource `name` (type "xml"). Afterwards `idMap` holds exactly the new tree's
    /// ids; when the build raises, it is as it was. A missing resource raises the resource manager's error.
    static UI_NodePtr LoadViewFromXML(const utility::ResourceManager& resources,
                                      const limner::SupplierInterface* supplier, const UTF16String& name,
                                      UI_NodeIDMap& idMap, const UI_NodeFactory& factory = {});

    /// The parsed archive that every Build starts from.
    const qelcore::proplist::PropList& GetPropList() const { return mPropList; }

private:
    qelcore::proplist::PropList mPropList;
    /// Worked out by the first build; the list never changes, so only a change of the adapters outdates it.
    mutable std::shared_ptr<const UI_NodeArchive::Plan> mPlan;
};

/// A counted reference; the builder may be kept to build the same view many times.
using UI_NodeBuilderPtr = boost::intrusive_ptr<UI_NodeBuilder>;

} // namespace qelui::ui
