#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/sliders/UI_SliderT.h>

namespace qelui::controls {

/// Whether the host wants both arrows of a scroll bar at its far end; false without custom settings.
QELUI_API bool IsScrollBarArrowPositionTogether();

/// A horizontal or vertical bar whose value is the part in view of a whole: the extent is the whole length of the
/// content and the value range the visible part, both in content units. A thumb shows the visible share, and two
/// arrow buttons scroll by lines. Holding the track pages towards the pointer.
///
/// Children, in this order: the thumb (UI_ScrollThumb), the arrow towards the start, the arrow towards the end.
/// Listeners hear what UI_SliderT tells; a held arrow sends Begin, a Continue for each line that moved the range,
/// Finish and the value-changed message. Values are held in double, so that every pixel of a content as long as a
/// host may make has its own scroll position.
///
///     const auto bar = MakeRef<UI_ScrollBar>(UI_ScrollBar::kVertical);
///     bar->SetExtent({0, 1000});
///     bar->SetValue({0, 200});
class QELUI_API UI_ScrollBar : public UI_SliderT<double> {
public:
    using Flags = qelcore::utility::Flags<unsigned long>;
    using Range = std::pair<double, double>;

    static constexpr Flags kHorizontal{2};
    static constexpr Flags kVertical{4};
    static constexpr Flags kNoArrows{8};

    /// The arrows-together choice comes from the custom settings.
    explicit UI_ScrollBar(Flags flags);
    ~UI_ScrollBar() override;

    /// The thickness that hosts give a bar.
    static float GetDefaultSize() { return kDefaultThickness; }

    /// The flags given at construction.
    Flags GetFlags() const { return mFlags; }

    /// The value range, stored as given: a range outside the extent leaves the bar unable to scroll.
    Range GetValue() const { return GetValueRange(); }
    /// Stores the range as given; see GetValue. Sends nothing.
    void SetValue(Range range) { SetValueRange(range); }
    /// Whether the value lies inside the extent with room to move.
    bool IsScrollable() const { return IsSlideable(); }

    /// Whether both arrows sit at the far end. Setting it moves the arrows only at the next size change.
    bool GetScrollButtonsTogether() const { return mTogether; }
    /// See GetScrollButtonsTogether.
    void SetScrollButtonsTogether(bool together) { mTogether = together; }

    /// Makes any two buttons the arrows, in child places 1 and 2. The bar lets go of the buttons that they displace.
    void InstallScrollButtons(UI_Button* first, UI_Button* second);

    /// The thumb's frame; empty without a thumb.
    RectF GetScrollThumbRect() const { return GetThumbRect(); }
    /// Raise the invalid-type-conversion error when the child there is of another class.
    class UI_ScrollThumb* GetScrollThumb();
    /// The same on a constant bar.
    const class UI_ScrollThumb* GetScrollThumb() const;
    /// The arrow towards the start, or towards the end; null on a bar without arrows.
    UI_Button* GetScrollButton(bool first);
    /// The same on a constant bar.
    const UI_Button* GetScrollButton(bool first) const;

    /// Between the arrows, or before them when they are together; the whole bar without arrows.
    RectF GetSlideableRect() const override;

    /// Paints the track of a bar in `rect`; the arrow rectangles and `together` take no part in the look.
    static void Draw(ControlState state, Flags flags, bool valueUnknown, const RectF& firstArrow,
                     const RectF& secondArrow, const RectF& rect, limner::Limner* limner, const ui::ThemePtr& theme,
                     bool together);
    void UI_Draw(limner::Limner* limner) const override;

    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    /// Also enables the arrows exactly while the bar can scroll.
    void UpdateThumb() override;
    /// The track looks the same whatever the value: scrolling repaints only the thumb.
    bool DrawsSettingsBesideThumb() const override { return false; }

private:
    static constexpr float kDefaultThickness = 13;

    void ScrollButtonChanged(UI_InteractiveControlChangedMessage* message);
    void UpdateChildPositions(const RectF& bounds);
    bool HasArrows() const { return !mFlags.Test(kNoArrows) && ChildSize() >= kChildCount; }
    RectF GetArrowRect(bool first) const;

    static constexpr std::size_t kFirstArrowIndex = 1;
    static constexpr std::size_t kSecondArrowIndex = 2;
    static constexpr std::size_t kChildCount = 3;

    Flags mFlags;
    bool mTogether;
    /// One per arrow, emptied when the arrow is displaced or the bar dies.
    ControlListener mArrowListeners[2];
};

using UI_ScrollBarPtr = boost::intrusive_ptr<UI_ScrollBar>;

/// The thumb of a scroll bar. It only draws, and leaves every press to the bar.
class QELUI_API UI_ScrollThumb : public UI_Button {
public:
    /// A thumb for a vertical or horizontal bar; `together` for a bar whose arrows sit together.
    UI_ScrollThumb(bool vertical, bool together);
    ~UI_ScrollThumb() override;

    /// Whether the thumb belongs to a vertical bar.
    bool IsVertical() const { return mVertical; }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    bool mVertical;
    bool mTogether;
};

/// An arrow button of a scroll bar; `first` is the one that scrolls towards the start.
class QELUI_API UI_ScrollButton : public UI_Button {
public:
    /// The arrow towards the start when `first`, else towards the end, of a vertical or horizontal bar.
    UI_ScrollButton(bool first, bool vertical, bool together);
    ~UI_ScrollButton() override;

    /// Whether the button scrolls towards the start.
    bool IsFirst() const { return mFirst; }
    /// Whether the button belongs to a vertical bar.
    bool IsVertical() const { return mVertical; }

    /// Lights the button while it is down or hovered, then lets `face` draw the arrow. The default appearance, stroke
    /// size, corner radius, colour changes and `together` take no part in the look; `colorChanges` may be null.
    static void Draw(ControlState state, bool defaultAppearance, float strokeSize, float cornerRadius,
                     const RectF& rect, const PointF& offset, bool first, bool vertical, const DrawButtonFace& face,
                     const ColorChangeMap* colorChanges, limner::Limner* limner, const ui::ThemePtr& theme,
                     bool together);
    void UI_Draw(limner::Limner* limner) const override;

private:
    bool mFirst;
    bool mVertical;
    bool mTogether;
};

/// Draws the arrow of a scroll button, pointing away from the middle of the bar for the button's end.
class QELUI_API DrawScrollButton : public DrawButtonFace {
public:
    /// The arrow of the first or last button of a vertical or horizontal bar.
    DrawScrollButton(bool first, bool vertical) : mFirst(first), mVertical(vertical) {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    bool mFirst;
    bool mVertical;
};

/// The face of a scroll thumb, which has none.
class QELUI_API DrawScrollThumbButton : public DrawButtonFace {
public:
    void DrawFace(ControlState, const RectF&, const PointF&, limner::Limner*, const ui::ThemePtr&,
                  const ColorChangeMap*) const override
    {}
};

} // namespace qelui::controls
