#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/buttons/UI_Button.h>

#include <utility>
#include <vector>

namespace qelui::controls {

/// A row of joined segments, each a text or a picture with a value, of which at most one is down: a segmented radio
/// group. The bar's value is that of the selected segment. A click or the Left and Right keys move the selection and
/// send UI_ControlChangedMessage, once a change; a click on the selected segment sends nothing, and the keys pass over
/// disabled segments. The bar draws one button body over its whole rectangle, its segments flat on it, with a line
/// between neighbours.
///
///     bar->AddTextButton(L"Day", kDay);
///     bar->AddTextButton(L"Week", kWeek);
///     bar->SetValue(kWeek);
///     bar->NotifyWhenChanged(MakeListener([bar] { Show(bar->GetValue()); }));
///
/// Segments are compared by exact value; of two with one value, the first counts. It takes the focus only after
/// SetWantsKeyboardFocus(true).
class QELUI_API UI_ButtonBar : public UI_ControlView, public UI_ColorChangeSupport {
public:
    /// Where the first segment begins, and the room after the last one.
    static constexpr float kFirstX = 2;
    static constexpr float kEndRoom = 4;
    /// The room between segments.
    static constexpr float kGap = 1;
    /// The room around a segment's picture.
    static constexpr PointF kImageBorder{6, 6};

    /// An empty bar.
    UI_ButtonBar();
    ~UI_ButtonBar() override;

    /// Appends a segment at the right; segments are never removed. Its node id is the bar's, "_TextButton_" and the
    /// value's whole part.
    virtual UI_ButtonPtr AddTextButton(const UTF16String& text, double value);
    /// The same with a picture, which the function supplies for UI_PictureSupplyMessage; "_ImageButton_" in the id.
    virtual UI_ButtonPtr AddImageButton(const ConstControlListener& supplyFunction, double value);

    /// Meaningful while the value is known.
    double GetValue() const { return mValue; }
    /// Selects the first segment of that value, and sends nothing; nothing changes for a value no segment has.
    virtual void SetValue(double value);
    /// Also turns the selected segment off.
    void SetValueUnknown() override;
    /// Changes nothing for a value no segment has.
    virtual void UI_SetButtonEnabled(double value, bool enabled);
    /// Every segment, and then the bar.
    void UI_SetEnabled(bool enabled);

    /// The tallest segment's height; 0 without segments.
    float GetButtonbarHeight() const;
    /// From the first segment's left edge to 4 past the last one's right edge; 0 without segments.
    float GetButtonbarWidth() const;

    /// The segments with their values, in order.
    const std::vector<std::pair<UI_ButtonPtr, double>>& GetButtons() const { return mButtons; }

    bool UI_HitTest(const PointF& point) const override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    /// (0, 0): a host sizes the bar with GetButtonbarWidth and GetButtonbarHeight.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override { return {}; }
    /// Each segment keeps its place and width and takes the bar's height.
    void UI_SizeChanged(const RectF& bounds) override;

protected:
    /// The handler on each segment.
    void SelectionChanged(UI_ButtonChangedMessage* message);

private:
    using Segment = std::pair<UI_ButtonPtr, double>;

    /// Places a new segment of that size after the others, and appends it.
    void AppendSegment(const UI_ButtonPtr& button, const RectF& size, double value);
    /// The segment's node id: the bar's, the kind and the value's whole part, saturated to 32 bits.
    StdString SegmentID(const char* kind, double value) const;
    std::vector<Segment>::iterator FindSegment(const UI_Button* button);
    std::vector<Segment>::iterator FindSegment(double value);
    /// Selects the segment and tells the listeners.
    void ChooseSegment(Segment& segment);

    double mValue = 0;
    std::vector<Segment> mButtons;
    UI_Button* mSelected = nullptr;
    float mNextX = kFirstX;
    HeldFunctions mHandlers;
};

using UI_ButtonBarPtr = boost::intrusive_ptr<UI_ButtonBar>;

} // namespace qelui::controls
