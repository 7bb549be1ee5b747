/*
 * Works out how large a text, checkbox, radio button or text button should start. Each constructor
 * gives the control a trial rectangle, lets it measure itself through a temporary surface, and
 * stores the result, rounded up, in mInitialSize. The text button's layout can also measure again
 * later, when its size is asked for and its text has changed, so its supplier must still be usable
 * then.
 */
#include <qelui/controls/layouts/UI_ControlLayouts.h>

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>

#include <cmath>

namespace qelui::layout {
namespace {

/// A wrapped text counts as several lines from this many times the height of one.
constexpr float kWrappedLinesThreshold = 1.5f;

/// Measures through a Limner on a 1 x 1 surface of the supplier, which ends with the call.
template <class Measure>
PointF MeasureOffScreen(const limner::SupplierInterface* supplier, const Measure& measure)
{
    Require(supplier != nullptr);
    limner::SurfaceP surface(supplier, 1, 1, /*forScreen=*/true);
    limner::Limner limner(supplier, surface.Get());
    return measure(&limner);
}

// Rounds up so that no fraction of a unit is cut off what was measured: 40.2 x 16 becomes 41 x 16.
PointF Ceiling(const PointF& size)
{
    return {std::ceil(size.x), std::ceil(size.y)};
}

// The node gets its trial size before it is asked, as its recommendation may depend on its
// rectangle. It is left at that size.
PointF MeasureRecommended(const ui::UI_NodePtr& node, const PointF& size, const limner::SupplierInterface* supplier)
{
    Require(node != nullptr);
    node->UI_SetLocalRectF({PointF(), size});
    return Ceiling(
        MeasureOffScreen(supplier, [&](limner::Limner* limner) { return node->UI_GetRecommendedSize(limner); }));
}

} // namespace

UI_TextLayout::UI_TextLayout(controls::UI_StaticTextPtr text, const PointF& size,
                             const limner::SupplierInterface* supplier)
    : UI_NodeLayout(text, size)
{
    Require(text != nullptr);
    // Only the width is fixed, as the limit to wrap at; the height is what gets measured.
    text->UI_SetLocalRectF({0, 0, size.x, 0});
    const auto measure = [&](bool multiline) {
        text->SetIsMultiline(multiline);
        return MeasureOffScreen(supplier,
                                [&](limner::Limner* limner) { return text->UI_GetMinimumRecommendedSize(limner); });
    };
    // The order matters, because each measurement leaves the text in the mode it measured. With
    // the single line last, only a text that needs several lines has to be switched back.
    const PointF wrapped = measure(/*multiline=*/true);
    const PointF oneLine = measure(/*multiline=*/false);
    const bool severalLines = wrapped.y > kWrappedLinesThreshold * oneLine.y;
    if (severalLines)
        text->SetIsMultiline(true);
    mInitialSize = Ceiling((severalLines ? wrapped : oneLine) + UI_TextLayout::kPadding);
}

UI_CheckboxLayout::UI_CheckboxLayout(controls::UI_CheckboxPtr checkbox, const PointF& size,
                                     const limner::SupplierInterface* supplier)
    : UI_NodeLayout(checkbox, size)
{
    mInitialSize = MeasureRecommended(checkbox, size, supplier);
}

UI_RadioButtonLayout::UI_RadioButtonLayout(controls::UI_RadioButtonPtr button, const PointF& size,
                                           const limner::SupplierInterface* supplier)
    : UI_NodeLayout(button, size)
{
    mInitialSize = MeasureRecommended(button, size, supplier);
}

UI_TextButtonLayout::UI_TextButtonLayout(controls::UI_TextButtonPtr button, const PointF& minimumSize,
                                         const limner::SupplierInterface* supplier)
    : UI_NodeLayout(button, minimumSize), mMinimumSize(minimumSize), mSupplier(supplier)
{
    Require(button != nullptr && supplier != nullptr);
    mText = button->GetText();
    button->UI_SetLocalRectF({PointF(), minimumSize});
    mInitialSize = GetButtonSize();
}

// The extra width is added before the comparison with the minimum, so a short text may not widen
// the button at all. Each side is compared alone, and written this way a NaN recommendation falls
// back to the minimum.
PointF UI_TextButtonLayout::GetButtonSize()
{
    const auto* button = dynamic_cast<const controls::UI_TextButton*>(mNode.get());
    if (!button)
        return mMinimumSize;
    const PointF recommended =
        MeasureOffScreen(mSupplier, [&](limner::Limner* limner) { return button->UI_GetRecommendedSize(limner); });
    const float width = recommended.x + kExtraWidth;
    return Ceiling({width > mMinimumSize.x ? width : mMinimumSize.x,
                    recommended.y > mMinimumSize.y ? recommended.y : mMinimumSize.y});
}

// A changed text is the one thing that brings a new measurement. The text is stored along with the
// size, so further calls return the stored size until it changes again.
PointF UI_TextButtonLayout::GetInitialSize()
{
    if (const auto* button = dynamic_cast<const controls::UI_TextButton*>(mNode.get());
        button && button->GetText() != mText) {
        mText = button->GetText();
        mInitialSize = GetButtonSize();
    }
    return mInitialSize;
}

} // namespace qelui::layout
