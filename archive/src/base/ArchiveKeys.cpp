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

void WriteColorProperty(std::string_view key, const limner::ColorRGBA& color, PropList& section)
{
    PropList& list = NewTypedList(section, key, ListType::Color);
    list.SetValue(kRedKey, color.red);
    list.SetValue(kGreenKey, color.green);
    list.SetValue(kBlueKey, color.blue);
    list.SetValue(kAlphaKey, color.alpha);
}

limner::ColorRGBA ReadColorProperty(std::string_view key, const PropList& section)
{
    const PropList* list = section.GetSubList(key);
    if (!list)
        return limner::ColorRGBA(0, 0, 0, 1);
    limner::ColorRGBA color(0, 0, 0, 0);
    list->GetValue(kRedKey, color.red);
    list->GetValue(kGreenKey, color.green);
    list->GetValue(kBlueKey, color.blue);
    list->GetValue(kAlphaKey, color.alpha);
    return color;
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
