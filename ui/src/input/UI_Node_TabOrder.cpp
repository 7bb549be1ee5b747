#include <qelui/ui/node/UI_Node.h>

#include "input/HeldNodes.h"

#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/window/InputState.h>

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace qelui::ui {

namespace {

using FocusDirection = UI_Container::FocusDirection;

/// The index from which a search starts at either end of a container's children.
constexpr int kFromTheEdge = -1;

/// Looks for the next node that takes the focus: depth first in tab order, leaving a container at its end, and
/// wrapping around inside it only when nothing outside would have the focus.
///
/// It keeps its own stack, which grows with every node that refuses; a long list would overflow the thread's.
class FocusSearch {
public:
    FocusSearch(FocusDirection direction, int index, UI_Container& container) : mDirection(direction)
    {
        // Never descend into the path that the search starts from.
        for (const UI_Node* node = container.GetAsANode(); node; node = node->UI_GetParentNode())
            mVisited.insert(node);
        Enter(container, index);
        mScans.back().isFirst = true;
    }

    bool Run()
    {
        while (!mScans.empty()) {
            const UI_NodePtr candidate = Step();
            if (!candidate)
                continue;
            if (TakesFocus(*candidate))
                return true;
            Enter(*candidate, kFromTheEdge);
        }
        return false;
    }

private:
    /// A look at the child that follows `index` in a container.
    struct Scan {
        UI_Container* container;
        KeepAlive keepAlive;
        int index;
        bool lookedOutside = false;
        bool isFirst = false;
    };

    /// Moves the innermost scan on, and answers the node to try if it has come to a new one.
    UI_NodePtr Step()
    {
        Scan& scan = mScans.back();
        UI_Container& container = *scan.container;
        if (container.ChildSize() == 0) {
            Finish(/*lookOutside=*/!scan.lookedOutside);
            return nullptr;
        }

        const auto [wrapped, index] = container.UI_GetNextFocusIndex(mDirection, scan.index);
        if (wrapped && !scan.lookedOutside) {
            scan.lookedOutside = true;
            EnterSiblingsOf(container);
            return nullptr;
        }

        UI_NodePtr child = container.ChildGet(static_cast<std::size_t>(index));
        if (mVisited.insert(child.get()).second)
            return child;
        Finish(/*lookOutside=*/!scan.lookedOutside && !scan.isFirst);
        return nullptr;
    }

    void Enter(UI_Container& container, int index)
    {
        mScans.push_back({&container, KeepAlive(container.GetAsANode()), index});
    }

    void EnterSiblingsOf(UI_Container& container)
    {
        UI_Node* node = container.GetAsANode();
        UI_Container* parent = node ? node->UI_GetParentContainer() : nullptr;
        if (parent && parent->AllowFocusToAdvanceFromChildren())
            Enter(*parent, node->UI_GetIndex());
    }

    void Finish(bool lookOutside)
    {
        const Scan finished = std::move(mScans.back());
        mScans.pop_back();
        if (lookOutside)
            EnterSiblingsOf(*finished.container);
    }

    static bool TakesFocus(UI_Node& node)
    {
        if (node.UI_IsDisabled())
            return false;
        node.UI_PrepareForKeyboardFocusFromAdvance(&node);
        return node.UI_AreAllParentsVisible() && node.UI_GainKeyboardFocus(FocusChangeReason::Advance);
    }

    FocusDirection mDirection;
    std::vector<Scan> mScans;
    std::unordered_set<const UI_Node*> mVisited;
};

} // namespace

bool UI_AdvanceFocus(bool forward, int index, UI_Container* container)
{
    Require(container != nullptr);
    if (!FocusSearch(forward ? FocusDirection::Forward : FocusDirection::Backward, index, *container).Run())
        return false;
    // The Tab must not be typed into the node that has just got the focus.
    utility::ConsumeNextCharacter(L'\t');
    return true;
}

bool UI_Node::UI_DoAdvanceKeyboardFocus(UI_Node* focus, const KeyboardEvent& event)
{
    const bool forward = event.IsKeyDown(Key::Tab);
    if (!forward && !event.IsKeyDown(Key::Tab, kShiftKey))
        return false;

    if (UI_Container* siblings = focus ? focus->UI_GetParentContainer() : nullptr)
        UI_AdvanceFocus(forward, focus->UI_GetIndex(), siblings);
    else
        UI_AdvanceFocus(forward, 0, this);
    return true;
}

void UI_Node::UI_PrepareForKeyboardFocusFromAdvance(UI_Node* node)
{
    if (const HeldNode parent(UI_GetParentNode()); parent)
        parent->UI_PrepareForKeyboardFocusFromAdvance(node);
}

bool UI_Container::AllowFocusToAdvanceFromChildren() const
{
    return true;
}

std::pair<bool, int> UI_Container::UI_GetNextFocusIndex(FocusDirection direction, int index)
{
    Require(!mChildren.empty());
    const int count = static_cast<int>(mChildren.size());

    if (mFocusOrder.size() != mChildren.size()) {
        mFocusOrder.resize(count);
        std::iota(mFocusOrder.begin(), mFocusOrder.end(), 0);
        std::ranges::sort(mFocusOrder, {},
                          [this](int child) { return std::pair(mChildren[child]->UI_GetTabOrderWeight(), child); });
        mFocusPositions.resize(count);
        for (int position = 0; position < count; ++position)
            mFocusPositions[mFocusOrder[position]] = position;
    }

    const bool forward = direction == FocusDirection::Forward;
    std::int64_t position = index;
    if (index >= 0 && index < count)
        position = mFocusPositions[index];
    else if (index == kFromTheEdge && !forward)
        position = count;

    const std::int64_t next = position + (forward ? 1 : -1);
    const std::int64_t wrappedNext = (next % count + count) % count;
    return {wrappedNext != next, mFocusOrder[wrappedNext]};
}

} // namespace qelui::ui
