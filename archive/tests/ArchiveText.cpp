#include "ArchiveText.h"

namespace qelui::ui::archivetext {

namespace {

constexpr char kNodeLevel[] = "qelui::ui::UI_Node";

} // namespace

PropList Describe(const UTF16String& adapter, const std::vector<const UI_NodeAdapterBase*>& levels, const StdString& id,
                  const std::vector<PropList>& children)
{
    PropList description;
    description.SetValue("adapter", adapter);
    PropList& sections = *description.NewSubList("sections");
    std::uint32_t index = 0;
    for (const UI_NodeAdapterBase* level : levels) {
        PropList& section = *sections.NewSubList("section-" + std::to_string(index++));
        section.SetValue("sectionName", level->GetName());
        if (level->GetName() == UTF8to16(kNodeLevel) && !id.empty())
            section.SetValue("id", id);
        if (index == 1 && !children.empty()) {
            PropList& list = *section.NewSubList("children");
            std::uint32_t childIndex = 0;
            for (const PropList& child : children)
                list.SetValue("child-" + std::to_string(childIndex++), PropList::SubList(child));
            list.SetValue("count", childIndex);
        }
    }
    sections.SetValue("count", index);
    return description;
}

PropList Describe(const UI_NodeAdapterBase* adapter, const StdString& id, const std::vector<PropList>& children)
{
    std::vector<const UI_NodeAdapterBase*> levels;
    for (const UI_NodeAdapterBase* level = adapter; level; level = level->GetBaseAdapter())
        levels.push_back(level);
    return Describe(adapter->GetName(), levels, id, children);
}

PropList& SectionOf(PropList& description, const UTF16String& level)
{
    PropList& sections = *description.GetSubList("sections");
    for (const StdString& key : sections.GetKeys()) {
        PropList* section = sections.GetSubList(key);
        UTF16String name;
        if (section && section->GetValue("sectionName", name) && name == level)
            return *section;
    }
    std::uint32_t count = 0;
    sections.GetValue("count", count);
    PropList& section = *sections.NewSubList("section-" + std::to_string(count));
    section.SetValue("sectionName", level);
    sections.SetValue("count", count + 1);
    return section;
}

PropList ArchiveOf(PropList root)
{
    PropList archive;
    archive.SetValue("UINodeArchive", std::uint32_t{1});
    archive.SetValue("root", PropList::SubList(std::move(root)));
    return archive;
}

} // namespace qelui::ui::archivetext
