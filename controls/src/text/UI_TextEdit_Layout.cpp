// Where the text edit puts its field and its add-on views.

#include <qelui/controls/text/UI_TextEdit.h>

#include <qelui/drawing/helpers/ShapeUtils.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

/// Add-on views show only while they leave the control more than this.
constexpr float kLeastWidthBesideAddons = 30;
/// How far the primary add-on reaches into the text's room or the border.
constexpr float kAddonOverlap = 1;
/// A single line is this much higher than its font size.
constexpr float kLinePadding = 3;

/// The space inside the control's edge, and then that around the field.
struct Insets {
    float border;
    PointF field;
};

Insets GetInsets(bool addonInset, bool leanInset)
{
    if (addonInset)
        return {2, leanInset ? PointF(3, 1) : PointF(2, 0)};
    return {1, leanInset ? PointF(1, 1) : PointF(2, 2)};
}

struct Areas {
    RectF text, primary, secondary;
};

Areas DivideAmongAddons(const RectF& room, float primaryWidth, float secondaryWidth, bool primaryToLeft)
{
    const auto column = [&room](float x, float width) { return RectF(x, room.y, width, room.height); };
    const float primaryRoom = primaryWidth - kAddonOverlap;
    const RectF text =
        column(room.x + (primaryToLeft ? primaryRoom : secondaryWidth), room.width - primaryRoom - secondaryWidth);
    return {text, column(primaryToLeft ? room.x : text.Right(), primaryWidth),
            column(primaryToLeft ? text.Right() : room.x, secondaryWidth)};
}

RectF ZeroIfEmpty(const RectF& rect)
{
    return rect.IsEmpty() ? RectF() : rect;
}

RectF CenterLine(const RectF& rect, float lineHeight)
{
    if (!(lineHeight < rect.height))
        return rect;
    return {rect.x, rect.y + std::floor((rect.height - lineHeight) / 2), rect.width, lineHeight};
}

void PlaceHolder(UI_SubView& holder, const RectF& frame)
{
    holder.UI_Show(!frame.IsEmpty());
    holder.UI_SetLocalRectF(ZeroIfEmpty(frame));
}

} // namespace

void UI_TextEdit::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    const Insets insets = GetInsets(mUseAddonViewInset, mUseLeanViewInset);
    Areas areas{RectF({}, bounds.Size()).Deflated(insets.border), {}, {}};

    const bool hasAddons = mAddonWidth != 0 || mSecondaryAddonWidth != 0;
    if (hasAddons && bounds.width - mAddonWidth - mSecondaryAddonWidth > kLeastWidthBesideAddons)
        areas = DivideAmongAddons(areas.text, mAddonWidth, mSecondaryAddonWidth, mAddonIsToLeft);
    PlaceHolder(*mAddonHolder, areas.primary);
    PlaceHolder(*mSecondaryAddonHolder, areas.secondary);

    RectF field = PlaceScrollBars(areas.text).Deflated(insets.field.x, insets.field.y);
    if (!IsMultiline()) {
        mLayoutFontSize = GetFontSize();
        field = CenterLine(field, *mLayoutFontSize + kLinePadding);
    }
    mFieldHost->UI_SetLocalRectF(ZeroIfEmpty(field));
    UI_SubView::UI_SizeChanged(bounds);
}

void UI_TextEdit::SetupAddonViews(const UI_SubViewPtr& primary, bool primaryToLeft, const UI_SubViewPtr& secondary)
{
    const KeepAlive alive(this);
    RemoveAddonViews();
    // A view not given gives its room back.
    mAddonWidth = primary ? primary->UI_GetLocalRectF().width : 0;
    mSecondaryAddonWidth = secondary ? secondary->UI_GetLocalRectF().width : 0;
    if (primary) {
        mAddonIsToLeft = primaryToLeft;
        mAddonHolder->ChildPushBack(primary);
    }
    if (secondary)
        mSecondaryAddonHolder->ChildPushBack(secondary);
    UpdateAddonViews();
}

void UI_TextEdit::RemoveAddonViews()
{
    const KeepAlive alive(this);
    mAddonHolder->DeleteChildren();
    mSecondaryAddonHolder->DeleteChildren();
    UpdateAddonViews();
}

void UI_TextEdit::UpdateAddonViews()
{
    UI_SizeChanged(UI_GetLocalRectF());
}

PointF UI_TextEdit::UI_GetRecommendedSize(limner::Limner*) const
{
    return UI_GetLocalRectF().Size();
}

void UI_TextEdit::measure(tamix::extents_t& extents)
{
    const RectF bounds = UI_GetLocalRectF();
    extents.horizontal().length = CeilToInt(bounds.width);
    extents.vertical().length = CeilToInt(bounds.height);
    extents.horizontal().guides.clear();
    extents.vertical().guides.clear();

    if (const limner::SupplierInterface* supplier = UI_GetDrawSupplier()) {
        const limner::FontP font(supplier, GetThemeFontName(kFontUI).c_str(), /*style=*/nullptr, GetFontSize());
        extents.vertical().guides.push_back(CeilToInt(GetFontBaseline(font, bounds)));
    }
}

} // namespace qelui::controls
