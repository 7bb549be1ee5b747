#pragma once

#include "frame/Widgets.h"

#include <functional>
#include <string_view>
#include <vector>

namespace gallery {

/// One page of the gallery. It lays its exhibits out like text: captioned cells from left to right in rows that wrap,
/// under section headings.
///
///     page.BeginSection(L"Text buttons");
///     page.Add(L"Normal", MakeRef<UI_TextButton>(), 90, 22);
///
/// A page is built each time that it is opened. The stress test removes and releases its nodes at random, so a
/// callback that refers to a node is made with Hold() and captures a counted pointer.
class Page : public UI_SubView {
public:
    /// The room for exhibits while the window has its first size.
    static constexpr float kWidth = 860;
    static constexpr float kHeight = 660;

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

    /// Starts a row under a heading; `hint` says what to try.
    void BeginSection(const UTF16String& title, const UTF16String& hint = {});
    void NewRow();

    /// Puts a node into the next cell, under its caption (which may be empty), and shows it.
    template <class Node>
    boost::intrusive_ptr<Node> Add(const UTF16String& caption, boost::intrusive_ptr<Node> node, float width,
                                   float height)
    {
        return Place(*this, std::move(node), NextCell(caption, {width, height}));
    }

    /// Adds a node as wide as the page, which follows the window's width.
    template <class Node>
    boost::intrusive_ptr<Node> AddWide(const UTF16String& caption, boost::intrusive_ptr<Node> node, float height)
    {
        node->UI_SetLayoutBinding(kBindRightEdge);
        return Add(caption, std::move(node), kWidth, height);
    }

    /// Adds a node that takes the rest of the page and follows the window's size.
    template <class Node>
    boost::intrusive_ptr<Node> AddFilling(boost::intrusive_ptr<Node> node)
    {
        NewRow();
        node->UI_SetLayoutBinding(kBindStretch);
        return Add({}, std::move(node), kWidth, kHeight - mPen.y);
    }

    /// Adds a plain button of the gallery's own.
    void AddAction(const UTF16String& label, std::function<void()> action);

private:
    RectF NextCell(const UTF16String& caption, const PointF& size);

    std::function<void(const UTF16String&)> mReport;
    std::vector<std::shared_ptr<void>> mKept;
    HeldFunctions mHeldFunctions;
    PointF mPen;
    float mRowHeight = 0;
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
