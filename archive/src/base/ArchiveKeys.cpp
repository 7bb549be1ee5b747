#include <qelui/archive/base/ArchiveKeys.h>

#include <vector>

namespace qelui::ui::archivekeys {

PropList& NewTypedList(PropList& section, std::string_view key, ListType type)
{
    PropList& list = *section.NewSubList(key);
    list.SetValue(kTypeKey, static_cast<std::int32_t>(type));
    return list;
}

void WriteRectList(PropList& section, std::string_view key, const RectF& rect)
{
    PropList& list = NewTypedList(section, key, ListType::Rect);
    list.SetValue(kLeftKey, rect.x);
    list.SetValue(kTopKey, rect.y);
    list.SetValue(kWidthKey, rect.width);
    list.SetValue(kHeightKey, rect.height);
}

void ReadRectComponents(const PropList& list, RectF& rect)
{
    list.GetValue(kLeftKey, rect.x);
    list.GetValue(kTopKey, rect.y);
    list.GetValue(kWidthKey, rect.width);
    list.GetValue(kHeightKey, rect.height);
}

void WriteColorList(PropList& section, std::string_view key, const limner::ColorRGBA& color)
{
    PropList& list = NewTypedList(section, key, ListType::Color);
    list.SetValue(kRedKey, color.red);
    list.SetValue(kGreenKey, color.green);
    list.SetValue(kBlueKey, color.blue);
    list.SetValue(kAlphaKey, color.alpha);
}

bool ReadColorList(const PropList& section, std::string_view key, limner::ColorRGBA& color)
{
    const PropList* list = section.GetSubList(key);
    if (!list)
        return false;
    limner::ColorRGBA read(0, 0, 0, 0);
    list->GetValue(kRedKey, read.red);
    list->GetValue(kGreenKey, read.green);
    list->GetValue(kBlueKey, read.blue);
    list->GetValue(kAlphaKey, read.alpha);
    color = read;
    return true;
}

void WriteChoiceList(PropList& section, std::string_view key, std::int32_t selected, std::span<const UTF16String> items)
{
    PropList& list = NewTypedList(section, key, ListType::Choice);
    list.SetValue(kSelectedKey, selected);
    if (!items.empty())
        list.SetValue(kItemsKey, std::vector<UTF16String>(items.begin(), items.end()));
}

bool ReadChoiceSelected(const PropList& section, std::string_view key, std::int32_t& selected)
{
    const PropList* list = section.GetSubList(key);
    return list && list->GetValue(kSelectedKey, selected);
}

} // namespace qelui::ui::archivekeys
