#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/popups/UI_PathEllipses.h>
#include <qelui/controls/popups/UI_PopupParent.h>
#include <qelui/controls/scrolling/UI_PlacardView.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qelui::controls {

class UI_PathBar;

/// What the user pressed in a path bar.
enum class PathBarAction : std::int32_t {
    /// The text of an atom; the atom has just become the bar's depressed atom.
    AtomClicked = 0,
    /// The arrow of an atom; the record carries the arrow's rectangle on the screen, for the host's own popup.
    ArrowClicked = 1,
};

/// One press in a path bar, as its action function hears it. It owns nothing that it points to; the popup rectangle
/// lives only for the call.
class QELUI_API UI_PathBarAction {
public:
    /// A press of the kind `action` on the atom at `index` of `container`, with the atom's host value; `popupRect` is
    /// the atom's arrow on the screen for ArrowClicked, else null.
    UI_PathBarAction(PathBarAction action, const UI_PathBar* container, std::uint64_t index, void* data,
                     const RectF* popupRect);
    UI_PathBarAction(const UI_PathBarAction&) = default;
    UI_PathBarAction& operator=(const UI_PathBarAction&) = default;
    virtual ~UI_PathBarAction();

    /// Whether the atom or its own arrow was pressed.
    PathBarAction GetAction() const { return mAction; }
    /// The bar that the atom belongs to.
    const UI_PathBar* GetContainer() const { return mContainer; }
    /// The index that the atom was given when it was added.
    std::uint64_t GetPathAtomIndex() const { return mIndex; }
    /// The host's value given with the atom.
    void* GetData() const { return mData; }
    /// In screen coordinates; null unless the action is ArrowClicked.
    const RectF* GetPopupRect() const { return mPopupRect; }

private:
    PathBarAction mAction;
    const UI_PathBar* mContainer;
    std::uint64_t mIndex;
    void* mData;
    const RectF* mPopupRect;
};

/// Answers true when the host has opened a popup of its own for an ArrowClicked action.
using PathBarActionFunction = SharedFunction<bool(const UI_PathBarAction&)>;

/// A one-line bar that shows a path as a row of atoms, text buttons with small arrows between them. One atom is the
/// current, depressed one. A row wider than the bar scrolls sideways inside it, by panning and the wheel; then a "..."
/// button shows at each end that hides atoms, and opens the whole path in a popup over the bar. The atoms on one side
/// of the depressed one, downstream, are dimmed. An atom may carry an arrow of its own, for a popup of the host's.
///
/// The host sets the action function first, then describes each path anew in one batch:
///
///     bar->SetActionFunc(MakeSharedFunction<bool(const UI_PathBarAction&)>(onAction));
///     {
///         const UI_ScUpdatePathBar batch(bar.get());
///         for (const Folder& folder : path)
///             bar->AddPathAtom(nullptr, folder.name, &folder, nullptr, folder.hasChildren, &folder == &current);
///     }
///
/// Hosts derive from it to give the atoms tool tips.
class QELUI_API UI_PathBar : public ui::UI_SubView, public UI_PopupParent {
public:
    /// The height of the row, and the width of each "..." button.
    static constexpr float kRowHeight = 18;
    static constexpr float kEllipsisWidth = 18;
    /// The width of a separator arrow, and what an atom's own arrow adds to its width.
    static constexpr float kArrowWidth = 12;

    /// An empty bar; set the action function, then add atoms in a UI_ScUpdatePathBar batch.
    UI_PathBar();
    ~UI_PathBar() override;

    /// Appends an atom, after a separator arrow unless it is the first or the atom before has an arrow of its own.
    /// Atom indexes count the separators: 0, 1, 3, 5 and so on.
    /// @param supplier measures the text; null takes the node manager's. The image is not shown: atoms show text.
    /// @param depress makes it the depressed atom
    boost::intrusive_ptr<UI_TextButton> AddPathAtom(const limner::SupplierInterface* supplier, const UTF16String& text,
                                                    void* data, boost::intrusive_ptr<limner::ImageInterface> image,
                                                    bool hasPopupArrow, bool depress);

    /// Atoms take a copy when they are made: set it before adding them.
    void SetActionFunc(PathBarActionFunction function) { mActionFunction = std::move(function); }

    /// Normally an atom of this bar, or null. A node that is no button is kept without a value being set.
    void SetDepressed(ui::UI_NodePtr node);
    /// Whether `atom` is the depressed atom; false for null.
    bool IsDepressed(const UI_TextButton* atom) const;
    /// Scrolls the row so that the depressed atom shows, and shows or hides the "..." buttons.
    void ScrollDepressedIntoView();

    /// The atom whose own popup the host has open. Does not repaint.
    void SetPoppedUpControl(ui::UI_NodePtr node) { mPoppedUpControl = std::move(node); }
    /// Whether `control` is the atom whose own popup the host has open.
    virtual bool IsPopupUp(const UI_ControlView* control) const;
    /// The host calls it when its popup closes: the atom's arrow comes up again.
    virtual void PopupWindowClosing();

    /// The default is a hint to the programmer while atom tool tips are on, else empty.
    /// @param overArrow the pointer is over the atom's own arrow
    virtual UTF16String GetAtomToolTip(std::uint64_t index, bool overArrow) const;

    /// Opens the whole path in a popup over the bar, unless it is open.
    void OpenWholePathPopup();

    /// The view that frames the row; the bar owns it.
    boost::intrusive_ptr<UI_PlacardView> GetPlacard() const { return mPlacard; }
    /// The view that scrolls the row; the bar owns it.
    UI_ScrollView* GetScrollView() const { return mScrollView.get(); }
    /// The "..." button at the left end; the bar owns it.
    UI_PathEllipses* GetLeftEllipsis() const { return mLeftEllipsis.get(); }
    /// The "..." button at the right end; the bar owns it.
    UI_PathEllipses* GetRightEllipsis() const { return mRightEllipsis.get(); }
    /// Every atom and separator arrow, left to right.
    const std::vector<boost::intrusive_ptr<UI_ControlView>>& GetElements() const { return mElements; }
    /// The depressed atom; null for none.
    ui::UI_Node* GetDepressed() const { return mDepressed.get(); }

    // These store the flag only; it shows at the next batch end, SetDepressed or drawing.

    /// Which side of the depressed atom is downstream; also where idle arrows point.
    bool GetDownstreamOnLeft() const { return mDownstreamOnLeft; }
    /// Shows at the next batch end, SetDepressed or drawing; left at first.
    void SetDownstreamOnLeft(bool onLeft) { mDownstreamOnLeft = onLeft; }
    /// Whether a line is drawn under the bar; on at first.
    bool GetHasBottomDivider() const { return mHasBottomDivider; }
    /// Shows at the next batch end, SetDepressed or drawing.
    void SetHasBottomDivider(bool has) { mHasBottomDivider = has; }
    /// Whether the downstream atoms are drawn dimmed; on at first.
    bool GetDownstreamDimmed() const { return mDownstreamDimmed; }
    /// Shows at the next batch end, SetDepressed or drawing.
    void SetDownstreamDimmed(bool dimmed) { mDownstreamDimmed = dimmed; }
    /// Whether atoms show tool tips; on at first.
    bool GetAtomToolTips() const { return mAtomToolTips; }
    /// Shows at the next batch end, SetDepressed or drawing.
    void SetAtomToolTips(bool on) { mAtomToolTips = on; }

    /// As wide as an atom of one letter, 4 higher.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

protected:
    void UI_Draw(limner::Limner* limner) const override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// Places the row and the "..." buttons in `bounds`, which is in the bar's own coordinates.
    void Layout(const RectF& bounds);
    /// Shows each "..." button while atoms lie hidden past its end of the row.
    void SyncEllipsesVisibility();
    /// Dims the atoms downstream of the depressed one, and undims the others.
    void ResetDownstreamDimming();
    /// Follows the row's scrolling.
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);

private:
    friend class UI_ScUpdatePathBar;
    struct MeasuringContext;

    void StartAdding();
    void FinishAdding();
    void ScrollIntoView(const ui::UI_Node& node);
    /// The part of the row that shows, in the bar's coordinates: beside a shown "...", an atom or arrow that the row's
    /// end cuts is left out whole, so that no sliver of it shows beside the ellipsis that stands for it.
    RectF GetShownRowRect() const;
    bool IsAdding() const { return mAddingDepth > 0; }

    boost::intrusive_ptr<UI_PathEllipses> mLeftEllipsis;
    boost::intrusive_ptr<UI_PathEllipses> mRightEllipsis;
    std::int32_t mAddingDepth = 0;
    bool mAtomToolTips = true;
    bool mHasBottomDivider = true;
    bool mDownstreamOnLeft = true;
    bool mDownstreamDimmed = true;
    boost::intrusive_ptr<UI_PlacardView> mPlacard;
    boost::intrusive_ptr<UI_ScrollView> mScrollView;
    ui::UI_NodePtr mDepressed;
    std::vector<boost::intrusive_ptr<UI_ControlView>> mElements;
    ui::UI_NodePtr mPoppedUpControl;
    PathBarActionFunction mActionFunction;
    /// The one measuring context of an open batch.
    std::unique_ptr<MeasuringContext> mMeasuring;
    HeldFunctions mScrollListeners;
};

using UI_PathBarPtr = boost::intrusive_ptr<UI_PathBar>;

/// Describes a path anew: from construction to the end of the scope the bar takes atoms, and the end lays it out and
/// dims it. Batches may nest; each end lays out. A copy opens a batch of its own without emptying the bar again.
class QELUI_API UI_ScUpdatePathBar {
public:
    /// Empties the bar. Null raises the contract error.
    explicit UI_ScUpdatePathBar(UI_PathBar* bar);
    /// Opens a batch of its own on the other's bar, without emptying the bar again.
    UI_ScUpdatePathBar(const UI_ScUpdatePathBar& other);
    /// Ends the batch of the bar held before and opens one on the other's bar.
    UI_ScUpdatePathBar& operator=(const UI_ScUpdatePathBar& other);
    virtual ~UI_ScUpdatePathBar();

private:
    void Raise();
    void End() noexcept;

    UI_PathBarPtr mBar;
};

} // namespace qelui::controls
