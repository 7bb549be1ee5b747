/*
 * Checks how a container keeps its list of children while they are added, moved, swapped and
 * removed, singly or together. The fixture starts a test with a, b and c under mRoot; the test
 * changes the list and reads the names back with Order, which also proves the indices and parent
 * pointers. What the nodes were told comes from the log that Take reads and empties, so a bare
 * Take() throws away the events of the setup. Hooks set with Once run in the middle of a container
 * call and change or release the tree there.
 */
#include "SpyView.h"

#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace qelui::ui::node_tests {
namespace {

/// The children's names in a row; also checks each child's index and parent.
std::string Order(const UI_Container& container)
{
    // Stays empty for a container without children, so comparing with "" tests that nothing is
    // left.
    std::string names;
    int index = 0;
    for (const UI_NodePtr& child : container.Children()) {
        // A failed expectation is recorded and the loop goes on, so the caller still gets the
        // whole list to compare.
        EXPECT_EQ(child->UI_GetIndex(), index++);
        EXPECT_EQ(child->UI_GetParentContainer(), &container);
        names += child->UI_GetNodeID();
    }
    return names;
}

bool IsDetached(const UI_Node& node)
{
    // Both must be reset: a node without a parent that still carries its old index does not count
    // as detached.
    return !node.UI_GetParentContainer() && node.UI_GetIndex() == -1;
}

class ContainerTest : public SpyTest {
protected:
    // Initialised in this order once SpyTest is built, so mRoot exists already and a, b and c get
    // the indices 0, 1 and 2.
    SpyPtr a = Add(*mRoot, "a"), b = Add(*mRoot, "b"), c = Add(*mRoot, "c");
};

TEST_F(ContainerTest, IndicesFollowEveryChange)
{
    // The second argument is the index at which the child ends up: a goes from 0 to 2 and the
    // others close up, which gives bca, not bac.
    mRoot->ChildMove(0, 2);
    EXPECT_EQ(Order(*mRoot), "bca");
    mRoot->ChildMove(2, 0);
    EXPECT_EQ(Order(*mRoot), "abc");
    mRoot->ChildSwapOrder(0, 2);
    EXPECT_EQ(Order(*mRoot), "cba");
    // Two moves and one swap, with one event for each call.
    EXPECT_EQ(Take("reordered").size(), 3u);

    EXPECT_EQ((*mRoot->ChildInsert(0, Make("x")))->UI_GetNodeID(), "x");
    mRoot->ChildInsert(mRoot->ChildEnd(), Make("y"));
    EXPECT_EQ(Order(*mRoot), "xcbay");

    mRoot->ChildRemove(b);
    EXPECT_TRUE(IsDetached(*b));
    // b has left already, so the request answers false where it answers true for c, which is still
    // a child.
    EXPECT_FALSE(mRoot->ChildRequestRemove(b));
    EXPECT_TRUE(mRoot->ChildRequestRemove(c));
    EXPECT_EQ(Order(*mRoot), "xay");
}

TEST_F(ContainerTest, AddingANodeThatHasAParentMovesIt)
{
    c->ChildPushBack(a);
    EXPECT_EQ(Order(*mRoot), "bc");
    EXPECT_EQ(Order(*c), "a");

    // The index counts in the list as it stands before the node leaves its old place. With b, a, c
    // in the list, index 2 is the gap before c, so b lands between a and c. Counted after b had
    // left, it would give acb.
    mRoot->ChildInsert(1, a);
    mRoot->ChildInsert(2, b);
    EXPECT_EQ(Order(*mRoot), "abc");
    EXPECT_EQ(Order(*c), "");
}

TEST_F(ContainerTest, BrokenPreconditionsRaiseAndChangeNothing)
{
    // With three children the valid indices are 0 to 2, and 3 is valid for an insertion alone. The
    // last two calls would make a node its own ancestor. The list is compared after all of them,
    // so none may change it before it raises.
    const std::function<void()> calls[] = {
        [&] { mRoot->ChildGet(3); },
        [&] { mRoot->ChildInsert(4, Make("x")); },
        [&] { mRoot->ChildMove(0, 3); },
        [&] { mRoot->ChildSwapOrder(3, 0); },
        [&] { mRoot->ChildRemove(mRoot->ChildEnd()); },
        [&] { mRoot->ChildPushBack(nullptr); },
        [&] { a->ChildPushBack(a); },
        [&] { a->ChildPushBack(mRoot); },
    };
    for (const auto& call : calls)
        EXPECT_THAT(call, RaisesContractError());
    EXPECT_EQ(Order(*mRoot), "abc");
}

TEST_F(ContainerTest, APushedChildLearnsOfItsParentBeforeItIsListed)
{
    // The root is disabled before x arrives, so that x has a disabled state to take over and the
    // log shows when it does.
    mRoot->UI_SetDisabled(true);
    const SpyPtr x = Make("x");
    x->Once("parent", [&] { EXPECT_EQ(Order(*mRoot), "abc"); });
    mRoot->Once("added", [&] { EXPECT_EQ(Order(*mRoot), "abcx"); });
    Take();
    mRoot->ChildPushBack(x);
    EXPECT_THAT(Take(), ElementsAre("x:disabled", "x:parent", "x:theme", "root:added"));
}

TEST_F(ContainerTest, LookupsStopAtAContainerThatIsNoNode)
{
    // A node without a parent has no root container, while for deep the search climbs over b and
    // ends at mRoot.
    const SpyPtr deep = Add(*b, "deep");
    EXPECT_EQ(mRoot->UI_GetRootContainer(), nullptr);
    EXPECT_EQ(deep->UI_GetRootContainer(), mRoot.get());

    // A plain container, not a node. Lookups that answer with a node end at mRoot below it; the
    // one that answers with a container goes on to holder.
    UI_Container holder;
    holder.ChildPushBack(mRoot);
    EXPECT_EQ(mRoot->UI_GetParentNode(), nullptr);
    EXPECT_EQ(deep->UI_GetRootNode(), mRoot);
    EXPECT_EQ(deep->UI_GetRootContainer(), &holder);
    EXPECT_THAT(deep->UI_GetNodeParents(), ElementsAre(mRoot.get(), b.get(), deep.get()));
    EXPECT_TRUE(mRoot->UI_IsChild(deep));
    EXPECT_FALSE(mRoot->UI_IsChild(mRoot) || mRoot->UI_IsChild(nullptr) || deep->UI_IsChildOf(*a));

    // Two children now share a name and the first in the list wins. The search looks at direct
    // children, so deep, one level further down, is not found.
    c->UI_SetNodeID("b");
    EXPECT_EQ(mRoot->UI_ChildGetFromID("b"), b);
    EXPECT_EQ(mRoot->UI_ChildGetFromID("deep"), nullptr);
}

TEST_F(ContainerTest, TheTopmostShownChildIsHitInItsOwnCoordinates)
{
    // A point is first taken back through the matrix and then made relative to the frame: {8, 8}
    // becomes {4, 4}, then {3, 3} in b and {1, 1} in deep. {1, 1} becomes {0.5, 0.5}, which misses
    // b and falls through to a. 22 becomes 11, which is just b's right edge and no longer inside.
    // The later child lies on top, so c is hidden to let b be hit.
    b->UI_SetLocalRectF({1, 1, 10, 10});
    b->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    c->UI_Show(false);
    const SpyPtr deep = Add(*b, "deep", {2, 2, 5, 5});

    const auto hit = [&](bool recursive, PointF point) {
        // The call rewrites point into the coordinates of the child it found and leaves it alone
        // on a miss. The position may be read only after a hit.
        const auto [found, position] = mRoot->GetChildHit(recursive, false, &point);
        return std::pair(found ? (*position)->UI_GetNodeID() : "", point);
    };
    using Hit = std::pair<std::string, PointF>;
    EXPECT_EQ(hit(false, {8, 8}), Hit("b", {3, 3}));
    EXPECT_EQ(hit(true, {8, 8}), Hit("deep", {1, 1}));
    EXPECT_EQ(hit(true, {1, 1}), Hit("a", {1, 1}));
    EXPECT_EQ(hit(true, {22, 8}), Hit("", {22, 8}));

    // A scale of 0 has no inverse, so a point cannot be taken back into b and the search raises.
    b->UI_SetMatrix(ScaleMatrixF::Scaling(0, 1));
    EXPECT_THAT([&] { hit(true, {}); }, RaisesKey(qelcore::geom::kNonInvertableMatrixKey));
}

TEST_F(ContainerTest, RemovalSurvivesFocusHooksThatChangeTheChildren)
{
    mRoot->wantsFocus = true;
    const SpyPtr x = AddFocused(*mRoot, "x");
    Add(*mRoot, "y");
    // Runs while x is on its way out and moves x from index 3 to 2. A removal that went on with
    // the old index would take y instead.
    x->Once("focus", [&] { mRoot->ChildRemove(a); });
    mRoot->ChildRemove(x);
    EXPECT_EQ(Order(*mRoot), "bcy");

    const SpyPtr z = AddFocused(*mRoot, "z");
    // The inner call completes the removal, so the outer one must notice that z has gone and not
    // announce it again.
    z->Once("focus", [&] { mRoot->ChildRemove(z); });
    Take();
    mRoot->ChildRemove(z);
    EXPECT_EQ(Take("removed").size(), 1u);
    EXPECT_EQ(Order(*mRoot), "bcy");
}

TEST_F(ContainerTest, SeveralChildrenLeaveTogetherAndWhatTheyCoveredIsRepaintedOnce)
{
    // b and d get places of their own, so that each repaint can be told apart and their union is
    // larger than either.
    b->UI_SetLocalRectF({20, 0, 10, 10});
    const SpyPtr d = Add(*mRoot, "d", {30, 40, 10, 10});
    const SpyPtr stranger = Make("s");
    Take();
    mRoot->invalidated.clear();
    // A node that is no child, and one named twice, are left out.
    const UI_NodePtr leaving[] = {d, stranger, b, d};
    mRoot->ChildRemove(leaving);
    EXPECT_EQ(Order(*mRoot), "ac");
    EXPECT_TRUE(IsDetached(*b) && IsDetached(*d));
    Log told = Take();
    // Keeps what shows the order of events: each child is told before the container reports it,
    // and the children go in the order of the list given.
    std::erase_if(told,
                  [](const std::string& entry) { return !entry.ends_with(":parent") && !entry.ends_with(":removed"); });
    // The last rectangle is the union of both places: from 20 to 40 across and from 0 to 50 down,
    // hence 20 by 50.
    EXPECT_THAT(told, ElementsAre("d:parent", "root:removed", "b:parent", "root:removed"));
    // Each child repaints itself as it loses its theme, while it is still a child; the container repaints once.
    EXPECT_THAT(mRoot->invalidated, ElementsAre(Rect32(30, 40, 10, 10), Rect32(20, 0, 10, 10), Rect32(20, 0, 20, 50)));

    // A hidden view covers nothing; a removal of one child alone repaints at once again.
    c->UI_Show(false);
    // An array of one still takes the path for several children.
    const UI_NodePtr hidden[] = {c};
    mRoot->invalidated.clear();
    mRoot->ChildRemove(hidden);
    EXPECT_THAT(mRoot->invalidated, IsEmpty());
    mRoot->ChildRemove(a);
    // The same place twice: once from the child as it loses its theme, once from the container.
    EXPECT_THAT(mRoot->invalidated, ElementsAre(Rect32(0, 0, 10, 10), Rect32(0, 0, 10, 10)));
}

TEST_F(ContainerTest, SeveralChildrenLeaveFromAnyPlacesAndTheOthersCloseUpInOrder)
{
    // The names to remove, as given (x is no child), the children left, and the order in which they are told.
    struct Case {
        std::string leaving, left, told;
    };
    const Case cases[] = {
        {"db", "ace", "db"},    {"ea", "bcd", "ea"},   {"c", "abde", "c"},
        {"edcba", "", "edcba"}, {"dxdb", "ace", "db"}, {"x", "abcde", ""},
    };
    for (const Case& test : cases) {
        mRoot->DeleteChildren();
        std::map<char, SpyPtr> children;
        // Goes over a string, not the literal itself, whose closing zero would become a sixth
        // name.
        for (const char name : std::string("abcde"))
            children[name] = Add(*mRoot, std::string(1, name));
        const SpyPtr stranger = Make("x");
        UI_NodeList leaving;
        for (const char name : test.leaving)
            leaving.push_back(name == 'x' ? stranger : children.at(name));
        // Adding a child logs a ":parent" entry too, so these must go before the removal is
        // observed.
        Take();
        mRoot->ChildRemove(leaving);
        EXPECT_EQ(Order(*mRoot), test.left) << test.leaving;
        std::string told;
        for (const std::string& entry : Take(":parent"))
            told += entry.front();
        EXPECT_EQ(told, test.told) << test.leaving;
        for (const char name : test.told)
            EXPECT_TRUE(IsDetached(*children.at(name))) << test.leaving << " " << name;
    }
}

TEST_F(ContainerTest, ManyChildrenLeavingTogetherCloseUpInOrder)
{
    // More children, and more of them leaving, than a removal keeps its lists of in place.
    constexpr int kChildren = 300, kLeavingEvery = 7;
    mRoot->DeleteChildren();
    UI_NodeList leaving;
    std::string left;
    Log told;
    for (int number = 0; number < kChildren; ++number) {
        // The comma keeps joined names apart; without it "1" and "12" would read like "11" and
        // "2".
        const std::string name = std::to_string(number) + ",";
        const SpyPtr child = Add(*mRoot, name);
        if (number % kLeavingEvery == 1) {
            // Inserting at the front hands the children over from last to first, against their
            // order in the list. The expected log is built the same way.
            leaving.insert(leaving.begin(), child);
            told.insert(told.begin(), name + ":parent");
        } else {
            left += name;
        }
    }
    Take();
    mRoot->ChildRemove(leaving);
    EXPECT_EQ(Order(*mRoot), left);
    EXPECT_EQ(Take(":parent"), told);
    EXPECT_TRUE(std::ranges::all_of(leaving, [](const UI_NodePtr& child) { return IsDetached(*child); }));
}

TEST_F(ContainerTest, ChildrenLeavingTogetherInsideDeleteChildrenKeepTheIndicesOfThoseThatLeftBefore)
{
    // A child that has left to another container is still listed while the container deletes its children; those
    // that close up over it must not renumber it.
    const SpyPtr elsewhere = Make("e");
    // Gives a the index 1 in its new container. Alone there it would have 0, the same number it
    // would get from being renumbered by mistake.
    Add(*elsewhere, "f");
    const SpyPtr first = Make("n");
    a->Once("parent", [&] {
        elsewhere->ChildPushBack(a);
        mRoot->ChildInsert(0, first);
        const UI_NodePtr leaving[] = {first};
        mRoot->ChildRemove(leaving);
    });
    mRoot->DeleteChildren();
    EXPECT_EQ(Order(*elsewhere), "fa");
    EXPECT_EQ(Order(*mRoot), "");
    EXPECT_TRUE(IsDetached(*first) && IsDetached(*b) && IsDetached(*c));
}

/// A child that stands for one with a window of its own, whose leaving repaints all of its parent.
class NativeSpy : public SpyView {
public:
    using SpyView::SpyView;
    bool UI_IsSubView() const override { return false; }
};

TEST_F(ContainerTest, ANativeChildAmongSeveralLeavingRepaintsTheWholeParentOnceForThatRemovalAlone)
{
    const Rect32 whole = mRoot->UI_GetLocalRect();
    b->UI_SetLocalRectF({20, 0, 10, 10});
    const auto native = AddChild<NativeSpy>(*mRoot, RectF(50, 50, 10, 10), "n", mLog);
    mRoot->invalidated.clear();
    // The native child stands last in the list, yet the whole parent is repainted once and after
    // both have left, in place of a union.
    const UI_NodePtr withNative[] = {a, native};
    mRoot->ChildRemove(withNative);
    EXPECT_EQ(std::ranges::count(mRoot->invalidated, whole), 1);
    EXPECT_EQ(mRoot->invalidated.back(), whole) << "once they have all left";

    mRoot->invalidated.clear();
    const UI_NodePtr views[] = {b, c};
    mRoot->ChildRemove(views);
    EXPECT_EQ(std::ranges::count(mRoot->invalidated, whole), 0);
    // The union of c at {0, 0, 10, 10} and b at {20, 0, 10, 10}. The earlier repaint of the whole
    // parent must not carry over.
    EXPECT_EQ(mRoot->invalidated.back(), Rect32(0, 0, 30, 10));
}

TEST_F(ContainerTest, ChildrenLeavingTogetherHandTheirFocusToTheContainer)
{
    mRoot->wantsFocus = true;
    const SpyPtr x = AddFocused(*mRoot, "x");
    ASSERT_TRUE(x->UI_HasKeyboardFocus());
    // The child with the focus is second, so the handover has to work for a later entry of the
    // list as well.
    const UI_NodePtr leaving[] = {a, x};
    mRoot->ChildRemove(leaving);
    EXPECT_EQ(Order(*mRoot), "bc");
    EXPECT_FALSE(x->UI_HasKeyboardFocus());
    EXPECT_TRUE(mRoot->UI_HasKeyboardFocus());
}

TEST_F(ContainerTest, ChildrenLeavingTogetherLeaveNoneBehindWhateverTheHooksDo)
{
    // A hook that takes back a child still to leave keeps it; one that removes it tells it no twice.
    b->Once("parent", [&] { mRoot->ChildPushBack(c); });
    // The hooks nest: a is told first and removes b, whose hook puts c back. The outer removal
    // then finds b gone and c taken back and skips both, so two removals are reported.
    a->Once("parent", [&] { mRoot->ChildRemove(b); });
    const UI_NodePtr all[] = {a, b, c};
    Take();
    mRoot->ChildRemove(all);
    EXPECT_EQ(Order(*mRoot), "c");
    EXPECT_TRUE(IsDetached(*a) && IsDetached(*b));
    EXPECT_EQ(Take("root:removed").size(), 2u);

    // A hook that raises leaves the children after it out of the list and pointing nowhere.
    mRoot->ChildPushBack(a);
    mRoot->ChildPushBack(b);
    a->Once("parent", [] { throw std::runtime_error("hook"); });
    const UI_NodePtr pair[] = {a, b};
    EXPECT_THROW(mRoot->ChildRemove(pair), std::runtime_error);
    EXPECT_EQ(Order(*mRoot), "c");
    EXPECT_TRUE(IsDetached(*a) && IsDetached(*b));
    // The removal that raised must not leave repainting held back: c, leaving alone, again
    // repaints at once.
    mRoot->invalidated.clear();
    mRoot->ChildRemove(c);
    EXPECT_THAT(mRoot->invalidated, ElementsAre(Rect32(0, 0, 10, 10), Rect32(0, 0, 10, 10)));
}

TEST_F(ContainerTest, DeleteChildrenTellsEachChildOnceWhateverTheHooksDo)
{
    b->Once("parent", [&] {
        // The children stay listed until the whole deletion is over, so a hook still counts three,
        // a among them although it has left.
        EXPECT_EQ(mRoot->ChildSize(), 3u);
        mRoot->ChildRemove(a); // Has left already.
        mRoot->ChildRemove(c);
    });
    Take();
    mRoot->DeleteChildren();
    EXPECT_THAT(Take("parent"), ElementsAre("a:parent", "b:parent", "c:parent"));
    EXPECT_EQ(Order(*mRoot), "");
    EXPECT_TRUE(IsDetached(*a) && IsDetached(*b) && IsDetached(*c));

    mRoot->ChildPushBack(a);
    mRoot->ChildPushBack(b);
    // a has already been told when b's hook puts it back. It counts as a new child, and the
    // deletion must not sweep it away.
    b->Once("parent", [&] { mRoot->ChildPushBack(a); });
    mRoot->DeleteChildren();
    EXPECT_EQ(Order(*mRoot), "a");
}

TEST_F(ContainerTest, DeletedChildrenThatNothingElseHoldsGoLastFirst)
{
    /// Notes its name when it dies.
    struct Mortal : UI_SubView {
        // The name is set here and read again in the destructor, whose body runs while the base
        // class is still intact.
        Mortal(const std::string& name, Log& gone) : gone(gone) { UI_SetNodeID(name); }
        ~Mortal() override { gone.push_back(UI_GetNodeID()); }
        Log& gone;
    };
    // Must outlive the nodes, which write to it as they die. c outlives this local, so c has to be
    // emptied before the test returns.
    Log gone;
    for (const char* name : {"x", "y", "z"})
        c->ChildPushBack(MakeRef<Mortal>(name, gone));
    c->DeleteChildren();
    EXPECT_THAT(gone, ElementsAre("z", "y", "x"));
}

TEST_F(ContainerTest, AHookMayReleaseTheContainerThatCallsIt)
{
    const UI_WeakNodeRef root(mRoot.get());
    // a is told first, so the last owner lets go of the container while b and c are still to be
    // told.
    a->Once("parent", [&] { mRoot.reset(); });
    root.Get()->DeleteChildren();
    EXPECT_EQ(root.Get(), nullptr);
    EXPECT_TRUE(IsDetached(*c));

    // Also while several children leave together.
    SpyPtr box = Make("box");
    for (const SpyPtr& child : {a, b, c})
        box->ChildPushBack(child);
    const UI_WeakNodeRef weakBox(box.get());
    // b is in the middle: a has left and c has not when box goes.
    b->Once("parent", [&] { box.reset(); });
    const UI_NodePtr all[] = {a, b, c};
    weakBox.Get()->ChildRemove(all);
    EXPECT_EQ(weakBox.Get(), nullptr);
    EXPECT_TRUE(IsDetached(*a) && IsDetached(*b) && IsDetached(*c));
}

TEST_F(ContainerTest, AnErrorWhileAParentDiesIsReportedAndLeavesNoChildBehind)
{
    // The error comes up inside a destructor, from which it cannot be passed on. It goes to the
    // error report, and the other children must still be let go.
    a->Once("theme", [] { throw std::runtime_error("hook"); });
    mRoot.reset();
    EXPECT_THAT(mErrors.TakeTexts(), ElementsAre("hook"));
    EXPECT_TRUE(IsDetached(*a) && IsDetached(*b) && IsDetached(*c));
}

TEST_F(ContainerTest, AWeightSetAfterTheFirstTabCounts)
{
    // Starting from -1 asks for the first stop. The call before the weight is set matters, since
    // an order kept from it would still answer 0. With weight 1, a goes behind the unweighted b,
    // at index 1.
    const auto first = [&] { return mRoot->UI_GetNextFocusIndex(UI_Container::FocusDirection::Forward, -1).second; };
    EXPECT_EQ(first(), 0);
    a->UI_SetTabOrderWeight(1);
    EXPECT_EQ(first(), 1);
}

} // namespace
} // namespace qelui::ui::node_tests
