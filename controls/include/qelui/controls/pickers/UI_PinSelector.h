#pragma once

#include <qelui/controls/base/UI_ControlView.h>

#include <functional>
#include <vector>

namespace qelui::controls {

/// The grid of a pin selector.
enum class PinSelectorType : int {
    ThreeByThree = 0, ///< Corners, edge centres and the centre.
    TwoByTwo = 1,     ///< The four corners.
};

/// A pin's index in row-major order: 0 to 8 in a grid of three by three, 0 to 3 in one of two by two. The pin count,
/// 9 or 4, stands for no pin.
enum class PinSelectorValueType : long {};

/// One pin of a selector: a plain record that the selector lays out, hits and draws.
class QELUI_API UI_Pin : public RefCountedObject {
public:
    /// The colours of a pin.
    struct DrawPinParameters {
        limner::ColorRGBA unselectedFill;
        limner::ColorRGBA selectedFill;
        limner::ColorRGBA outline;
    };

    /// An unselected pin at `index`, without a rectangle yet.
    explicit UI_Pin(long index) : mIndex(index) {}
    /// Copies the index only: the copy is unselected and has no rectangle.
    UI_Pin(const UI_Pin& other) : RefCountedObject(other), mIndex(other.mIndex) {}

    /// The pin's index; see PinSelectorValueType.
    long GetIndex() const { return mIndex; }
    /// Whether the pin is the selected one.
    bool IsPinSelected() const { return mSelected; }
    /// Takes effect at the next paint.
    void SetPinSelected(bool selected) { mSelected = selected; }
    /// In the selector's local coordinates; empty until the selector has a size.
    const RectF& GetLocalRectF() const { return mRect; }
    /// The selector sets it as it lays out.
    void SetLocalRectF(const RectF& rect) { mRect = rect; }

    /// An outlined square, filled as selected or not.
    void DrawPin(const DrawPinParameters& parameters, limner::Limner* limner) const;

private:
    long mIndex;
    bool mSelected = false;
    RectF mRect;
};

using UI_PinPtr = boost::intrusive_ptr<UI_Pin>;

/// A small square grid of pins joined by a frame, for choosing an anchor such as a corner or the centre of a box. A
/// left press selects the pin nearest to it and reports the selection to the one callback; the selector sends no
/// control message of its own, and SetSelection calls nothing.
class QELUI_API UI_PinSelector : public UI_ControlView {
public:
    using SelectionChangedCallback = std::function<void(PinSelectorValueType)>;

    /// The recommended width and height.
    static constexpr float kRecommendedSize = 19.0f;

    /// A selector of that grid, with no pin selected.
    explicit UI_PinSelector(PinSelectorType type = PinSelectorType::ThreeByThree);

    /// The grid given at construction.
    PinSelectorType GetPinSelectorType() const { return mType; }

    /// The selected pin's index, or the pin count for none.
    PinSelectorValueType GetSelection() const { return mSelection; }
    /// Selects that pin, or none for the pin count, and makes the value known. Any other value raises
    /// std::out_of_range and changes nothing.
    void SetSelection(PinSelectorValueType selection);
    /// The value type of a pin index.
    static PinSelectorValueType ConvertToValueType(long index) { return static_cast<PinSelectorValueType>(index); }

    /// The function given to SetSelectionChangedCallback; empty when none.
    SelectionChangedCallback GetSelectionChangedCallback() const { return mSelectionChanged; }
    /// Replaces the function called with the new selection after each press that selects a pin.
    void SetSelectionChangedCallback(SelectionChangedCallback callback) { mSelectionChanged = std::move(callback); }

    void UI_SetLocalRectF(const RectF& frame) override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

protected:
    /// An unknown value selects no pin; becoming known changes nothing.
    void KnownValueStateChanged() override;

private:
    /// The value that stands for no pin: the pin count of the type.
    PinSelectorValueType GetNoSelection() const;
    void CreateAndAddPins();
    /// Marks that pin alone, or none.
    void MarkPins(PinSelectorValueType selection);
    /// Tells the callback, if there is one, of the current selection.
    void OnPinSelectionChanged(UI_ControlChangedMessage* message);

    PinSelectorType mType;
    std::vector<UI_PinPtr> mPins;
    PinSelectorValueType mSelection;
    SelectionChangedCallback mSelectionChanged;
};

using UI_PinSelectorPtr = boost::intrusive_ptr<UI_PinSelector>;

} // namespace qelui::controls
