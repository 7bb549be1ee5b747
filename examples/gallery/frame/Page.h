#pragma once

#include "frame/Widgets.h"

#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace gallery {

/// One page of the gallery. It lays its exhibits out like text: captioned cells from left to right in rows that wrap,
/// under section headings. Each row is an arrangement view that wraps its cells in the page's width, and the page
/// stacks rows, headings and wide exhibits from the top, again whenever its size changes. The window scrolls a page
/// that is taller than its room.
///
///     page.BeginSection(L"Text buttons");
///     page.Add(L"Normal", MakeRef<UI_TextButton>(), 90, 22);
///
/// A page is built each time that it is opened. The stress test removes and releases its nodes at random, so a
/// callback that refers to a node is made with Hold() and captures a counted pointer.
class Page : public UI_SubView {
public:
    /// The room for exhibits while the window has its first size. Wide exhibits follow the page's width instead.
    static constexpr float kWidth = 860;
    static constexpr float kHeight = 600;

    explicit Page(std::function<void(const UTF16String&)> report);

    /// Shows a text in the window's status line.
    void Report(const UTF16String& text) const { mReport(text); }

    /// Makes a callback that is emptied when the page closes.
    template <class Signature = void(), class Callable>
    SharedFunction<Signature> Hold(Callable&& callable)
    {
        return mHeldFunctions.Hold<Signature>(std::forward<Callable>(callable));
    }

    /// The list behind Hold(), for HoldListener.
    HeldFunctions& GetHeldFunctions() { return mHeldFunctions; }

    /// Keeps any object until the page closes.
    template <class T, class... Args>
    T& Keep(Args&&... args)
    {
        const auto object = std::make_shared<T>(std::forward<Args>(args)...);
        mKept.push_back(object);
        return *object;
    }

    /// Starts a row under a heading; `hint` says what to try. The section's cells take their own widths again.
    void BeginSection(const UTF16String& title, const UTF16String& hint = {});
    /// Makes each cell that follows in the section at least that wide, so that cells of different captions stand in
    /// columns from row to row.
    void SetMinimumCellWidth(float width) { mMinimumCellWidth = width; }
    void NewRow();

    /// Puts a node into the next cell, under its caption (which may be empty), and shows it.
    template <class Node>
    boost::intrusive_ptr<Node> Add(const UTF16String& caption, boost::intrusive_ptr<Node> node, float width,
                                   float height)
    {
        AddCell(caption, node, {width, height});
        return node;
    }

    /// Adds a node as wide as the page, which follows the window's width.
    template <class Node>
    boost::intrusive_ptr<Node> AddWide(const UTF16String& caption, boost::intrusive_ptr<Node> node, float height)
    {
        node->UI_SetLayoutBinding(kBindRightEdge);
        AddBand(caption, node, height, /*filling=*/false);
        return node;
    }

    /// Adds a node that takes the rest of the page and follows the window's size.
    template <class Node>
    boost::intrusive_ptr<Node> AddFilling(boost::intrusive_ptr<Node> node)
    {
        node->UI_SetLayoutBinding(kBindStretch);
        AddBand({}, node, 0, /*filling=*/true);
        return node;
    }

    /// The caption of the cell or band that holds `node`, or else of its nearest ancestor that has one; empty when
    /// there is none.
    UTF16String CaptionOf(const UI_Node& node) const;

    /// Adds a plain button of the gallery's own. A label that ends in an ellipsis says that the button opens a
    /// dialog, and the page lists it among its dialogs.
    void AddAction(const UTF16String& label, std::function<void()> action);

    /// Lists a popup that a control of the page opens and closes by itself, such as a tool bar's button editor, among
    /// the page's dialogs under `label`: `toggle` opens it when it is closed, and closes it when it is open.
    void AddPopup(const UTF16String& label, std::function<void()> toggle);

    /// A dialog that the page opens, by the label of the button that opens it.
    struct DialogAction {
        UTF16String label;
        SharedFunction<void()> open;
        /// A popup stays open once `open` has returned: this closes it. Empty for a dialog, which is closed from
        /// inside the call, as its user would.
        SharedFunction<void()> close;
    };
    /// The dialogs that the page's buttons open, in the order of the buttons.
    const std::vector<DialogAction>& GetDialogActions() const { return mDialogActions; }

    /// Lays the exhibits out in the page's frame. The window calls it once the page is built; later additions and
    /// changes of size lay them out again by themselves.
    void Arrange();
    /// How far down the exhibits reach, as last arranged.
    float GetContentHeight() const { return mContentHeight; }
    /// Is told after each arrangement, so that the window can follow the page's height.
    void SetArrangedFunction(std::function<void()> arranged) { mArrangedFunction = std::move(arranged); }

protected:
    void UI_LayoutChildren(PointF oldSize, PointF newSize) override;

private:
    /// A strip of the page as wide as the page: a row of cells, or a wide exhibit under its caption.
    struct Band {
        UI_SubViewPtr caption;
        UI_SubViewPtr node;
        /// The exhibit's height; a row's own height is what its cells take once wrapped.
        float height = 0;
        bool isRow = false;
        /// Takes the rest of the page's height.
        bool filling = false;
        /// Room above the band besides the gap between rows.
        float extraGap = 0;
    };

    void AddCell(const UTF16String& caption, const UI_SubViewPtr& node, const PointF& size);
    void AddBand(const UTF16String& caption, const UI_SubViewPtr& node, float height, bool filling);
    UI_SubViewPtr MakeCaption(const UTF16String& caption);
    /// Lays out again if the page has been laid out before.
    void Rearrange();
    void ArrangeBands();
    /// Places a row at `top` and gives it the height that its wrapped cells take. Returns that height.
    float ArrangeRow(UI_ArrangementView& row, float top, float width);
    /// Cuts a cell wider than the page, and its exhibit, to the page's width, or gives them their widths back.
    void FitCell(UI_SubView& cell, float width) const;

    std::function<void(const UTF16String&)> mReport;
    std::vector<std::shared_ptr<void>> mKept;
    HeldFunctions mHeldFunctions;
    std::vector<Band> mBands;
    std::vector<DialogAction> mDialogActions;
    /// Each captioned exhibit's caption.
    std::map<const UI_Node*, UTF16String> mCaptions;
    /// The widths that a cell and its exhibit were given, which they keep while the page is as wide.
    struct CellWidths {
        float cell = 0, exhibit = 0;
        const UI_Node* node = nullptr;
    };
    /// By cell.
    std::map<const UI_Node*, CellWidths> mCellWidths;
    /// Room to add before the next band, set by BeginSection.
    float mPendingGap = 0;
    float mMinimumCellWidth = 0;
    float mContentHeight = 0;
    std::function<void()> mArrangedFunction;
    /// The next cell starts a new row.
    bool mRowClosed = true;
    bool mArranged = false;
    bool mArranging = false;
};

/// How a node or callback that can outlast its page reaches the page: a capture, a modal loop or the system can hold
/// it after the page has closed, and then it reports nothing.
class PageLink {
public:
    explicit PageLink(Page& page) : mPage(&page) {}

    /// Shows a text in the window's status line, while the page is open.
    void Report(const UTF16String& text) const
    {
        if (const auto* page = static_cast<const Page*>(mPage.Get()))
            page->Report(text);
    }

private:
    UI_WeakNodeRef mPage;
};

/// Defining one of these at namespace scope adds a page to the gallery.
struct PageEntry {
    /// Pages are listed by group, and by name within it.
    enum class Group { Foundations, Controls, Layout };

    PageEntry(Group group, std::wstring_view name, std::wstring_view summary, void (*build)(Page& page));

    static const std::vector<const PageEntry*>& All();
    /// Null when there is no such page.
    static const PageEntry* Find(std::wstring_view name);

    Group group;
    std::wstring_view name;
    std::wstring_view summary;
    void (*build)(Page& page);
};

} // namespace gallery
