#pragma once

// Hand-made archives for tests: descriptions with a section for each level of an adapter chain.

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/core/proplist/PropList.h>

#include <vector>

namespace qelui::ui::archivetext {

using qelcore::proplist::PropList;

/// A description of a node of the adapter named `adapter`, with a section for each level of `levels` (most derived
/// first), children in the first section, and the node's id in the "qelui::ui::UI_Node" section when there is one.
PropList Describe(const UTF16String& adapter, const std::vector<const UI_NodeAdapterBase*>& levels,
                  const StdString& id = {}, const std::vector<PropList>& children = {});
/// The same with the levels of the registered adapter's chain.
PropList Describe(const UI_NodeAdapterBase* adapter, const StdString& id = {},
                  const std::vector<PropList>& children = {});

/// The section of a level in a description, made when missing.
PropList& SectionOf(PropList& description, const UTF16String& level);

/// An archive with that root.
PropList ArchiveOf(PropList root);

} // namespace qelui::ui::archivetext
