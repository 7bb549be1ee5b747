/*
 * Works out a text control's font and baseline from its settings, and copies those settings into a
 * parameters object for drawing. The size is kept as an ID and looked up on each call, while the
 * font name is looked up from kFontUI.
 */
#include <qelui/controls/base/UI_TextControlBase.h>

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace limner;

float UI_TextControlBase::GetTextBaseline(const SupplierInterface* supplier) const
{
    // No font can be made without a supplier, so the baseline is then 0.
    if (!supplier)
        return 0;
    return GetFontBaseline(FontP(supplier, GetFontName().c_str(), /*style=*/nullptr, GetFontSize()),
                           GetLabelTextRect());
}

float UI_TextControlBase::GetFontSize() const
{
    return ui::GetFontSize(GetFontSizeId());
}

void UI_TextControlBase::SetFontSizeId(std::size_t fontID)
{
    // The exchange returns the old ID, so setting the same one again sends no property change.
    if (std::exchange(mFontSizeId, fontID) != fontID)
        TextControlPropertyChanged();
}

UTF16String UI_TextControlBase::GetFontName() const
{
    return ui::GetFontName(ui::kFontUI);
}

DrawTextControlBaseParameters::DrawTextControlBaseParameters() : mFontSize(UI_ControlView::DefaultTextSize()) {}

DrawTextControlBaseParameters::DrawTextControlBaseParameters(const UI_TextControlBase* control)
{
    // The control must not be null, as each setting below is read from it.
    Require(control != nullptr);
    mFontName = control->GetFontName();
    mFontSize = control->GetFontSize();
    mAlignment = control->GetTextAlignment();
    mTruncation = control->GetTextTruncation();
    mFontStyleName = control->GetFontStyleName();
}

void DrawTextControlBaseParameters::SetDefaults()
{
    mFontName.clear();
    mFontSize = UI_ControlView::DefaultTextSize();
    mAlignment = TextAlignment::Left;
    mTruncation = TextTruncation::None;
}

} // namespace qelui::controls
