/*
 * Drives a path bar and its whole-path popup through simulated input and recorded painting, and
 * checks layout, dimming, reported actions and drawing. The fixture makes a bar whose action
 * function logs what it hears, fills the bar within a batch, and boils the resulting row down to a
 * short string or a list of atoms to compare. Popup tests reuse that fixture: they set element
 * widths by hand where the wrapping arithmetic matters, and otherwise click copied atoms and watch
 * the source bar change. Several tests drop the bar early, to check that atoms and popups which
 * outlive it go quiet.
 */
#include <qelui/controls/popups/UI_PathAtomArrow.h>
#include <qelui/controls/popups/UI_PathAtomButton.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/popups/UI_PathEllipses.h>
#include <qelui/controls/popups/UI_PlacardContainer.h>
#include <qelui/controls/popups/UI_WholePathPopup.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One call of the action function, copied into plain values so that a test can read it after the
// call has returned, even when the bar has gone by then.
struct Heard {
    PathBarAction action;
    std::uint64_t index;
    void* data;
    std::optional<RectF> popupRect;
};

// Shared by the bar tests and, by inheritance, the popup tests. What the bar reports lands in
// mHeard; mOnAction and mAnswer let a test play the host.
class PathBarTest : public ControlTest {
protected:
    // With inWindow false the bar has no parent, which is how the measuring without a window is
    // tested. In a window, the bar is held both by the window and by the returned pointer, so a
    // test that wants it destroyed must drop both.
    UI_PathBarPtr MakeBar(float width, bool inWindow = true)
    {
        auto bar = MakeRef<UI_PathBar>();
        bar->UI_Show(true);
        if (inWindow)
            mWindow->ChildPushBack(bar);
        bar->UI_SetLocalRectF({0, 0, width, 24});
        bar->SetActionFunc(MakeSharedFunction<bool(const UI_PathBarAction&)>([this](const UI_PathBarAction& action) {
            // The record is stored before mOnAction runs, so a handler that tears the bar down
            // still leaves its report behind.
            mHeard.push_back({action.GetAction(), action.GetPathAtomIndex(), action.GetData(),
                              action.GetPopupRect() ? std::optional(*action.GetPopupRect()) : std::nullopt});
            if (mOnAction)
                mOnAction(action);
            // The answer tells the bar whether the host opened a popup: after true to an arrow
            // press the atom counts as popped up, after false it does not.
            return mAnswer;
        }));
        return bar;
    }

    /// One atom a text; `arrows` names those with an arrow of their own; `depressed` is an atom's place, or -1.
    void Fill(UI_PathBar& bar, const std::vector<const wchar_t*>& texts, int depressed,
              const std::vector<int>& arrows = {})
    {
        // Starting a batch empties the bar, so a second Fill replaces the path and does not extend
        // it. Dimming and the layout of the row are brought up to date when the batch ends, on
        // leaving this function.
        const UI_ScUpdatePathBar batch(&bar);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const bool arrow = std::find(arrows.begin(), arrows.end(), static_cast<int>(i)) != arrows.end();
            bar.AddPathAtom(mCanvas.GetSupplier(), texts[i], &mData[i], nullptr, arrow,
                            static_cast<int>(i) == depressed);
        }
    }

    // Picks the atoms out of the elements, skipping separators, so positions in the result are
    // atom places and not element places. The pointers own nothing: fetch them again after a Fill,
    // which replaces the elements.
    static std::vector<UI_PathAtomButton*> Atoms(const UI_PathBar& bar)
    {
        std::vector<UI_PathAtomButton*> atoms;
        for (const auto& element : bar.GetElements()) {
            if (auto* const atom = dynamic_cast<UI_PathAtomButton*>(element.get()))
                atoms.push_back(atom);
        }
        return atoms;
    }

    // Turns the row into one character per element, in order, so that a whole state can be
    // compared at once. An element that is not an atom button is taken for a separator.
    static std::string Shape(const UI_PathBar& bar)
    {
        // 'A' an atom, 'a' a dimmed one, '>' a separator, '-' a disabled one.
        std::string shape;
        for (const auto& element : bar.GetElements()) {
            if (const auto* const atom = dynamic_cast<const UI_PathAtomButton*>(element.get()))
                shape += atom->IsDimmed() ? 'a' : 'A';
            else
                shape += element->UI_IsDisabled() ? '-' : '>';
        }
        return shape;
    }

    std::vector<Heard> mHeard;
    // Runs inside the bar's call, so checks made here see the bar as the host would at that
    // moment.
    std::function<void(const UI_PathBarAction&)> mOnAction;
    bool mAnswer = false;
    int mData[8] = {};
};

const std::vector<const wchar_t*> kFive = {L"C:", L"Users", L"Ann", L"Pictures", L"2026"};

// An atom's index is the number of elements in the bar before the atom and its leading separator
// are added. With separators, the second atom finds one element and gets 1; the third finds three
// and gets 3, though it ends up at position 4.
TEST_F(PathBarTest, AtomsCountTheSeparatorsAndAnAtomsOwnArrowTakesTheSeparatorsPlace)
{
    struct Case {
        const char* name;
        std::vector<int> arrows;
        std::vector<std::uint64_t> indexes;
        std::string shape;
    };
    const Case cases[] = {
        {"separators", {}, {0, 1, 3, 5}, "A>A>A>A"},
        {"own arrows", {0, 1, 2, 3}, {0, 1, 2, 3}, "AAAA"},
        {"mixed", {1}, {0, 1, 3, 4}, "A>AA>A"},
    };
    for (const Case& c : cases) {
        const auto bar = MakeBar(1000);
        // Dimming is turned off so that the shape shows nothing but the kinds of element.
        bar->SetDownstreamDimmed(false);
        Fill(*bar, {L"a", L"b", L"c", L"d"}, 0, c.arrows);
        std::vector<std::uint64_t> indexes;
        for (const UI_PathAtomButton* atom : Atoms(*bar))
            indexes.push_back(atom->GetIndex());
        EXPECT_EQ(indexes, c.indexes) << c.name;
        EXPECT_EQ(Shape(*bar), c.shape) << c.name;
        EXPECT_TRUE(Atoms(*bar).back()->IsLastAtom()) << c.name;
        EXPECT_FALSE(Atoms(*bar).front()->IsLastAtom()) << c.name;
        // The bar is taken out of the window so that the next case does not lie over it.
        mWindow->ChildRemove(bar);
    }
}

// Both atoms carry the same text, so the difference in width is the arrow's alone. The offset of
// -6.5 is half of the 13 that the arrow part takes, which centres the text in what is left.
TEST_F(PathBarTest, AnAtomWithItsOwnArrowIsTwelveWiderAndItsTextMovesLeft)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, {L"Same", L"Same"}, -1, {1});
    const auto atoms = Atoms(*bar);
    EXPECT_EQ(atoms[1]->UI_GetLocalRectF().width - atoms[0]->UI_GetLocalRectF().width, UI_PathBar::kArrowWidth);
    EXPECT_EQ(atoms[1]->GetContentOffset(), PointF(-6.5f, 0));
    EXPECT_EQ(atoms[0]->GetContentOffset(), PointF());
    EXPECT_EQ(atoms[0]->UI_GetLocalRectF().height, UI_PathBar::kRowHeight);
}

// One bar goes through four states: empty, wide enough, too narrow with the last atom depressed,
// and too narrow with the first depressed. The scroll position follows the depressed atom, and the
// ellipsis appears at the end where atoms are hidden.
TEST_F(PathBarTest, TheRowShowsWhereItFitsAndTheEllipsesWhereAtomsAreHidden)
{
    const auto bar = MakeBar(1000);
    EXPECT_EQ(bar->GetScrollView()->UI_GetLocalRectF().width, 0);
    EXPECT_FALSE(bar->GetLeftEllipsis()->UI_IsShown());

    Fill(*bar, kFive, 4);
    const float row = bar->GetPlacard()->UI_GetLocalRectF().width;
    // The row starts at 18 because room for an ellipsis is kept at the left even when none is
    // shown.
    EXPECT_EQ(bar->GetScrollView()->UI_GetLocalRectF(/*inParent=*/true), RectF(18, 2, row, 20));
    EXPECT_FALSE(bar->GetLeftEllipsis()->UI_IsShown());
    EXPECT_FALSE(bar->GetRightEllipsis()->UI_IsShown());

    // The same bar, now too narrow: the last atom stays in view, atoms hide on the left.
    bar->UI_SetLocalRectF({0, 0, 36 + row / 2, 24});
    EXPECT_TRUE(bar->GetLeftEllipsis()->UI_IsShown());
    EXPECT_FALSE(bar->GetRightEllipsis()->UI_IsShown());
    const RectF viewed = bar->GetScrollView()->GetViewedContentRectF();
    // The right edge of the view meets the right edge of the row, so the row is scrolled fully to
    // its end.
    EXPECT_EQ(viewed.x + viewed.width, row);
    // The bar is row / 2 + 36 wide, so an ellipsis of 18 that ends at the bar's right edge starts
    // at row / 2 + 18. It keeps this place while hidden.
    EXPECT_EQ(bar->GetRightEllipsis()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(row / 2 + 18, 0, UI_PathBar::kEllipsisWidth, 20));

    // The first depressed: the ellipsis moves to the right.
    bar->SetDepressed(Atoms(*bar).front());
    EXPECT_FALSE(bar->GetLeftEllipsis()->UI_IsShown());
    EXPECT_TRUE(bar->GetRightEllipsis()->UI_IsShown());
}

// Scrolling may leave an element straddling the edge of the view; its text must then not be
// painted at all. The test looks for such rows and checks the clip of each text that was drawn.
TEST_F(PathBarTest, BesideAnEllipsisNoAtomShowsInPart)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, kFive, 4);
    const float row = bar->GetPlacard()->UI_GetLocalRectF().width;
    // Tells whether the edge of the view falls inside an element, whether or not that element is
    // painted.
    const auto cutsAnElement = [&] {
        const RectF shown = bar->GetScrollView()->UI_GetLocalRectF(/*inParent=*/true);
        return std::ranges::any_of(bar->GetElements(), [&](const auto& element) {
            // Elements live in the scrolled row's coordinates. Going through global coordinates
            // brings them into the bar's, in which the view's frame is given.
            const RectF frame = bar->UI_GlobalToLocalF(element->UI_LocalToGlobalF(element->UI_GetLocalRectF()));
            return (frame.x < shown.x && frame.Right() > shown.x) ||
                   (frame.x < shown.Right() && frame.Right() > shown.Right());
        });
    };
    // A text is cut when a side edge of its clip falls strictly inside it. An edge that just
    // touches the text does not count, nor does a text lying wholly outside the clip.
    const auto cut = [](const RectF& text, const RectF& clip) {
        const auto inside = [&](float edge) { return edge > text.x && edge < text.Right(); };
        return inside(clip.x) || inside(clip.Right());
    };
    int cutRows = 0, texts = 0;
    for (const bool lastDepressed : {true, false}) {
        bar->SetDepressed(lastDepressed ? Atoms(*bar).back() : Atoms(*bar).front());
        for (const float fraction : {0.3f, 0.45f, 0.6f}) {
            // Leaves the given fraction of the row visible between the two ellipses. Several
            // fractions are tried so that the edge lands at different places in the atoms.
            bar->UI_SetLocalRectF({0, 0, 2 * UI_PathBar::kEllipsisWidth + row * fraction, 24});
            SCOPED_TRACE(::testing::Message() << (lastDepressed ? "last" : "first") << " depressed, " << fraction);
            // Comparing the two flags for inequality demands exactly one ellipsis: the depressed
            // atom is at one end of the row, so atoms are hidden at the other.
            ASSERT_NE(bar->GetLeftEllipsis()->UI_IsShown(), bar->GetRightEllipsis()->UI_IsShown());
            cutRows += cutsAnElement() ? 1 : 0;
            for (const DrawCall& text : Paint(*bar).GetCalls(DrawKind::Text)) {
                ++texts;
                EXPECT_FALSE(cut(text.bounds, text.clip))
                    << UTF16to8(text.text) << " " << text.bounds << " cut by " << text.clip;
            }
        }
    }
    // Guards against a test that passes for nothing: if no width made the edge fall inside an
    // element, the clip checks above would prove little.
    EXPECT_GT(cutRows, 0) << "some row ends within an atom or arrow";
    EXPECT_GT(texts, 0);
}

// The bar keeps its size between the two fills, so a layout that ran just on a change of size
// would keep the short path's view. The end of the batch has to lay the row out and scroll it
// again.
TEST_F(PathBarTest, ALongerPathInAnUnchangedBarIsLaidOutAnew)
{
    const auto bar = MakeBar(200);
    Fill(*bar, {L"a", L"b"}, 1);
    EXPECT_FALSE(bar->GetLeftEllipsis()->UI_IsShown());
    Fill(*bar, {L"Documents", L"Projects", L"Reports", L"Quarterly", L"Final"}, 4);
    EXPECT_TRUE(bar->GetLeftEllipsis()->UI_IsShown());
    const RectF viewed = bar->GetScrollView()->GetViewedContentRectF();
    EXPECT_EQ(viewed.x + viewed.width, bar->GetPlacard()->UI_GetLocalRectF().width);
    EXPECT_EQ(bar->GetScrollView()->UI_GetLocalRectF().width, 200 - 36);
}

// The expected shapes are those of one walk from the left: the dimmed state starts out as onLeft
// and flips on reaching the depressed atom, before it is applied to that atom. So the depressed
// atom is plain with downstream on the left and dimmed with it on the right.
TEST_F(PathBarTest, DownstreamAtomsAreDimmedAndTheirSeparatorsDisabled)
{
    struct Case {
        const char* name;
        bool onLeft;
        int depressed;
        std::string shape;
    };
    const Case cases[] = {
        {"downstream on the left", true, 2, "a-a-A>A>A"},
        {"downstream on the right", false, 2, "A>A>a-a-a"},
        {"nothing depressed, on the left", true, -1, "a-a-a-a-a"},
        {"nothing depressed, on the right", false, -1, "A>A>A>A>A"},
    };
    for (const Case& c : cases) {
        const auto bar = MakeBar(1000);
        bar->SetDownstreamOnLeft(c.onLeft);
        Fill(*bar, kFive, c.depressed);
        EXPECT_EQ(Shape(*bar), c.shape) << c.name;
        for (const auto& element : bar->GetElements()) {
            if (const auto* arrow = dynamic_cast<const UI_PathAtomArrow*>(element.get())) {
                EXPECT_EQ(arrow->PointsLeft(), c.onLeft) << c.name;
            }
        }
        mWindow->ChildRemove(bar);
    }
}

// Button values change as soon as SetDepressed is called, while dimming waits for a batch to end.
// Code that reads IsDimmed inside a batch therefore sees the old state.
TEST_F(PathBarTest, DepressingInABatchSetsTheButtonsAtOnceAndDimsAtItsEnd)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, kFive, 0);
    // Downstream is on the left by default, and nothing lies left of the first atom, so nothing is
    // dimmed.
    EXPECT_EQ(Shape(*bar), "A>A>A>A>A");
    {
        const UI_ScUpdatePathBar batch(bar.get());
        for (std::size_t i = 0; i < 3; ++i)
            bar->AddPathAtom(nullptr, kFive[i], nullptr, nullptr, false, false);
        const auto atoms = Atoms(*bar);
        // Two depressions in a row show that the first atom is released when the second takes
        // over: one atom at a time is down.
        bar->SetDepressed(atoms[2]);
        bar->SetDepressed(atoms[1]);
        EXPECT_EQ(atoms[1]->GetValue(), ButtonValue::On);
        // The depressed atom stays down after the mouse is released, so it must not be
        // spring-loaded; the others are, and come back up by themselves.
        EXPECT_FALSE(atoms[1]->IsSpringLoaded());
        EXPECT_EQ(atoms[2]->GetValue(), ButtonValue::Off);
        EXPECT_TRUE(atoms[2]->IsSpringLoaded());
        // The second atom is already depressed, yet the first is not dimmed: the batch is still
        // open.
        EXPECT_EQ(Shape(*bar), "A>A>A");

        // A copy holds the batch open without emptying the bar.
        {
            const UI_ScUpdatePathBar copy(batch);
            bar->AddPathAtom(nullptr, L"more", nullptr, nullptr, false, false);
        }
        // By the time the copy has gone, the dimming has caught up with the second atom, although
        // the outer batch is still open. The added atom joined the other three, so the copy did
        // not empty the bar.
        EXPECT_EQ(Shape(*bar), "a-A>A>A");
        bar->SetDepressed(atoms[2]);
        // Depressing the third atom changes nothing here, since the outer batch still holds the
        // dimming back until its own end.
        EXPECT_EQ(Shape(*bar), "a-A>A>A");
    }
    EXPECT_EQ(Shape(*bar), "a-a-A>A");

    // A node that is no button is kept, and changes no value.
    const auto other = MakeRef<UI_SubView>();
    bar->SetDepressed(other);
    EXPECT_EQ(bar->GetDepressed(), other.get());
    EXPECT_EQ(Atoms(*bar)[2]->GetValue(), ButtonValue::Off);
    // The node is nowhere in the row, so the walk never meets it and everything is dimmed, as when
    // nothing is depressed.
    EXPECT_EQ(Shape(*bar), "a-a-a-a");
}

TEST_F(PathBarTest, APressOnTheTextDepressesTheAtomBeforeTheHostHearsIt)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, kFive, 4);
    // Runs during the report, which proves the order: the atom is already down when the host is
    // called, so the host may read the bar's new state from its function.
    mOnAction = [&](const UI_PathBarAction& action) {
        EXPECT_EQ(action.GetContainer(), bar.get());
        EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[1]));
    };
    mInput.Click(*Atoms(*bar)[1]);
    ASSERT_EQ(mHeard.size(), 1u);
    EXPECT_EQ(mHeard[0].action, PathBarAction::AtomClicked);
    EXPECT_EQ(mHeard[0].index, 1u);
    // The pointer given to AddPathAtom comes back unchanged, so a host can use it to tell its
    // atoms apart.
    EXPECT_EQ(mHeard[0].data, &mData[1]);
    EXPECT_FALSE(mHeard[0].popupRect);
    EXPECT_EQ(Shape(*bar), "a-A>A>A>A");

    // A press on the depressed atom is reported but leaves the button to itself.
    mInput.Click(*Atoms(*bar)[1]);
    EXPECT_EQ(mHeard.size(), 2u);
    EXPECT_EQ(Atoms(*bar)[1]->GetValue(), ButtonValue::On);
}

// An atom with its own arrow has two parts that report different actions. The arrow part asks the
// host for a popup and leaves the depressed atom alone; the text part behaves like a plain atom.
TEST_F(PathBarTest, APressOnAnAtomsArrowAsksForTheHostsPopupThere)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, {L"Home", L"Music", L"Jazz"}, 2, {1});
    UI_PathAtomButton& atom = *Atoms(*bar)[1];
    const RectF bounds = atom.UI_GetLocalRectF();
    const RectF arrow = UI_PathAtomButton::GetArrowPart(bounds);
    // The arrow part is the last 13 of the atom's width at its full height. An atom 60 wide has it
    // from 47 to 60.
    EXPECT_EQ(arrow, RectF(bounds.width - 13, 0, 13, bounds.height));

    mAnswer = true;
    mInput.MoveTo(atom, {arrow.x + 3, 5});
    EXPECT_TRUE(atom.IsOverArrow());
    mInput.Press();
    mInput.Release();
    ASSERT_EQ(mHeard.size(), 1u);
    EXPECT_EQ(mHeard[0].action, PathBarAction::ArrowClicked);
    // The rectangle is passed in global coordinates, ready for the host to place its popup
    // against.
    EXPECT_EQ(mHeard[0].popupRect, atom.UI_LocalToGlobalF(arrow));
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[2]));
    EXPECT_TRUE(bar->IsPopupUp(&atom));
    // The bar cannot see the host's popup go, so the host has to report its closing; until then
    // the atom stays marked as popped up.
    bar->PopupWindowClosing();
    EXPECT_FALSE(bar->IsPopupUp(&atom));

    // A host that opens nothing leaves no atom popped up; the text part still depresses.
    mAnswer = false;
    mInput.Click(atom, {arrow.x + 3, 5});
    EXPECT_FALSE(bar->IsPopupUp(&atom));
    mInput.MoveTo(atom, {3, 5});
    EXPECT_FALSE(atom.IsOverArrow());
    mInput.Press();
    mInput.Release();
    EXPECT_EQ(mHeard.back().action, PathBarAction::AtomClicked);
    EXPECT_TRUE(bar->IsDepressed(&atom));
}

// The press is dropped before the depressed atom changes: the last atom stays down although the
// first was clicked.
TEST_F(PathBarTest, WithoutAFunctionAPressReportsNothingAndDepressesNothing)
{
    const auto bar = MakeBar(1000);
    bar->SetActionFunc(nullptr);
    Fill(*bar, kFive, 4);
    mInput.Click(*Atoms(*bar)[0]);
    EXPECT_TRUE(mHeard.empty());
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[4]));
}

// The host may destroy the bar from inside the bar's own call. The click has to finish without
// touching the bar again, and the atom has to forget it.
TEST_F(PathBarTest, AHostThatReleasesTheBarFromItsFunctionCausesNoCrash)
{
    auto bar = MakeBar(1000);
    Fill(*bar, kFive, 4, {2});
    mOnAction = [&](const UI_PathBarAction&) {
        mWindow->ChildRemove(bar);
        bar.reset();
    };
    // This reference keeps the atom alive once the bar is gone, so its state can still be asked
    // for below.
    auto atom = UI_PathAtomButtonPtr(Atoms(*bar)[1]);
    mInput.Click(*atom);
    EXPECT_FALSE(bar);
    EXPECT_EQ(mHeard.size(), 1u);
    // The atom outlives its bar and reports nothing more.
    EXPECT_EQ(atom->GetBar(), nullptr);
    EXPECT_EQ(atom->UI_GetToolTip(), UTF16String());
}

// An atom has no tip of its own: it asks the bar with its index and with whether the pointer is
// over its arrow. A client supplies the text by overriding GetAtomToolTip.
TEST_F(PathBarTest, ToolTipsAndThePointingHandComeFromTheBar)
{
    class NamingBar : public UI_PathBar {
    public:
        UTF16String GetAtomToolTip(std::uint64_t index, bool overArrow) const override
        {
            return std::to_wstring(index) + (overArrow ? L" arrow" : L"");
        }
    };
    const auto plain = MakeBar(1000);
    Fill(*plain, {L"a"}, 0);
    EXPECT_EQ(Atoms(*plain)[0]->UI_GetToolTip(),
              L"tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()");
    plain->SetAtomToolTips(false);
    EXPECT_EQ(Atoms(*plain)[0]->UI_GetToolTip(), UTF16String());

    const auto named = mWindow->Add<NamingBar>({0, 30, 1000, 24});
    {
        const UI_ScUpdatePathBar batch(named.get());
        named->AddPathAtom(nullptr, L"a", nullptr, nullptr, false, false);
        named->AddPathAtom(nullptr, L"b", nullptr, nullptr, true, false);
    }
    UI_PathAtomButton& atom = *Atoms(*named)[1];
    EXPECT_EQ(atom.UI_GetToolTip(), L"1");
    // Two from the right edge is well inside the 13 wide arrow part, so the same atom now asks for
    // the arrow's tip.
    mInput.MoveTo(atom, {atom.UI_GetLocalRectF().width - 2, 5});
    EXPECT_EQ(atom.UI_GetToolTip(), L"1 arrow");

    EXPECT_TRUE(atom.UI_DoCursor(&atom, {}, {}));
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorPointingHand));
}

// A held key sends repeated key downs. Taking just the first keeps one long press from acting
// again and again, and key ups are left to others.
TEST_F(PathBarTest, AFocusedAtomTakesKeyDownsThatAreNoRepeats)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, kFive, 4);
    UI_PathAtomButton& atom = *Atoms(*bar)[0];
    struct Case {
        KeyboardEvent::Action action;
        bool repeat;
        bool taken;
    };
    for (const Case c :
         {Case{KeyboardEvent::Action::KeyDown, false, true}, Case{KeyboardEvent::Action::KeyDown, true, false},
          Case{KeyboardEvent::Action::KeyUp, false, false}}) {
        const KeyboardEvent event(c.action, L'\t', VK_TAB, kNoModKeys, c.repeat);
        EXPECT_EQ(atom.UI_DoKeyboardEvent(&atom, event), c.taken);
    }
}

// The bar recommends the size of an atom with a single letter, plus 4 in height; the path it holds
// plays no part.
TEST_F(PathBarTest, TheRecommendedSizeIsALetterAtomFourHigher)
{
    const auto bar = MakeBar(1000);
    const auto letter = MakeRef<UI_PathAtomButton>(nullptr, nullptr, 0, UTF16String(L"M"), nullptr, false, true);
    const PointF atom = letter->UI_GetRecommendedSize(mCanvas.GetLimner());
    EXPECT_EQ(atom.y, letter->GetFontSize() + 10);
    EXPECT_EQ(bar->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(atom.x, atom.y + 4));
    EXPECT_GT(atom.x, 0);
}

// The widths are read while the batch is still open, so AddPathAtom itself has to size the atom,
// without a window or a supplier passed in.
TEST_F(PathBarTest, ABarOutOfAnyWindowMeasuresWithTheManagersSupplier)
{
    const auto bar = MakeBar(1000, /*inWindow=*/false);
    const UI_ScUpdatePathBar batch(bar.get());
    const auto wide = bar->AddPathAtom(nullptr, L"A longer name", nullptr, nullptr, false, false);
    const auto narrow = bar->AddPathAtom(nullptr, L"A", nullptr, nullptr, false, false);
    EXPECT_GT(wide->UI_GetLocalRectF().width, narrow->UI_GetLocalRectF().width);

    // Without a surface the text has no width.
    const auto letter =
        MakeRef<UI_PathAtomButton>(nullptr, nullptr, 0, UTF16String(L"Wide text"), nullptr, false, true);
    // With no surface the width falls back to that of a button with an empty text, while the
    // height still follows from the font size.
    EXPECT_EQ(letter->UI_GetRecommendedSize(nullptr),
              PointF(UI_TextButton::UI_GetRecommendedSize(nullptr, L"", letter->GetFontSize()).x,
                     letter->GetFontSize() + 10));
}

// Drawing

TEST_F(PathBarTest, TheBarPaintsItsBackgroundAndTwoDividerLines)
{
    const auto bar = MakeBar(200);
    SetTheme(*bar, MakeColorIdTheme());
    for (const bool divider : {true, false}) {
        bar->SetHasBottomDivider(divider);
        const auto& calls = Paint(*bar).GetCalls();
        ASSERT_GE(calls.size(), divider ? 3u : 1u);
        ExpectLayer(calls[0], {DrawKind::Fill, kColorBackground, 0, {0, 0, 200, 24}});
        if (divider) {
            // At 23.5 the dark line lies in the bar's last row of pixels, and at 24.5 the light
            // one in the row below it. Both run from -0.5 to 201.5, past either side of a bar 200
            // wide.
            ExpectLayer(calls[1], {DrawKind::Stroke, kColorEtchedLineDark, 0, {-0.5f, 23.5f, 202, 0}});
            ExpectLayer(calls[2], {DrawKind::Stroke, kColorEtchedLineLight, 0, {-0.5f, 24.5f, 202, 0}});
        } else {
            // Without the divider other drawing may follow the background, but it must not start
            // with a line.
            EXPECT_TRUE(calls.size() < 2 || calls[1].kind != DrawKind::Stroke);
        }
    }
}

// The label's colour comes from the state at the time of painting: rollover wins over dimmed, and
// dimmed over plain. A colour replaced by the host is kept through all of this.
TEST_F(PathBarTest, AnAtomsLookFollowsItsStateAndTheHostsColoursSurviveDimming)
{
    const auto bar = MakeBar(1000);
    // The second atom is depressed, so the first lies downstream and starts out dimmed.
    Fill(*bar, {L"Home", L"Music"}, 1, {0});
    SetTheme(*bar, MakeColorIdTheme());
    UI_PathAtomButton& atom = *Atoms(*bar)[0];
    atom.ReplaceColor(kColorLabelShadow, kColorEtchedLineLight);
    ASSERT_TRUE(atom.IsDimmed());

    // The label is drawn over its shadow, which keeps the host's colour throughout.
    const auto textColor = [&] {
        const auto texts = Paint(atom).GetCalls(DrawKind::Text);
        EXPECT_EQ(texts.size(), 2u);
        EXPECT_EQ(GetColorId(texts.front().color), kColorEtchedLineLight);
        return texts.empty() ? std::size_t{0} : GetColorId(texts.back().color);
    };
    const auto strokes = [&] { return Paint(atom).GetCalls(DrawKind::Stroke).size(); };

    struct Case {
        const char* name;
        bool dimmed;
        bool hot;
        std::size_t text;
        bool separatorLines;
    };
    const Case cases[] = {
        {"dimmed", true, false, kColorLabelDisabled, false},
        {"dimmed under the pointer", true, true, kColorLabelRollover, true},
        {"plain", false, false, kColorLabel, false},
    };
    for (const Case& c : cases) {
        atom.SetDimmed(c.dimmed);
        if (c.hot)
            mInput.MoveTo(atom, {5, 5});
        else
            mInput.Leave();
        EXPECT_EQ(textColor(), c.text) << c.name;
        EXPECT_EQ(strokes() >= 2, c.separatorLines) << c.name;
    }
    // Painting left the host's replacement and added none.
    EXPECT_EQ(atom.GetColorChangeMap(), (ColorChangeMap{{kColorLabelShadow, kColorEtchedLineLight}}));
}

// Text and arrow are painted as two faces when the atom is depressed or its popup is open, since
// the two can then look different. A plain atom is painted as one, with no lines between.
TEST_F(PathBarTest, AnAtomsTextAndArrowPartArePressedEachOnItsOwn)
{
    const auto bar = MakeBar(1000);
    Fill(*bar, {L"Home", L"Music"}, -1, {0, 1});
    UI_PathAtomButton& atom = *Atoms(*bar)[1];
    const RectF r = atom.UI_GetLocalRectF();
    // The left edge of the arrow part. For an atom 60 wide this is 47, and the two faces are then
    // clipped to 0 to 46 and 46 to 60.
    const float a = r.width - 13;
    const auto clips = [&] {
        std::set<std::pair<float, float>> spans; // the left and right of each clip that something was drawn under
        for (const DrawCall& call : Paint(atom).GetCalls())
            spans.emplace(call.clip.x, call.clip.x + call.clip.width);
        return spans;
    };
    SetTheme(*bar, MakeColorIdTheme());
    // The two lines between the text and the arrow part.
    const auto separators = [&] {
        std::size_t lines = 0;
        for (const DrawCall& call : Paint(atom).GetCalls(DrawKind::Stroke))
            lines += GetColorId(call.color) == kColorEtchedLineDark || GetColorId(call.color) == kColorEtchedLineLight;
        return lines;
    };
    struct Case {
        const char* name;
        bool depressed, popped, hot;
        bool split;
        std::size_t lines;
    };
    const Case cases[] = {
        {"depressed, the arrow's popup open", true, true, true, true, 2},
        {"depressed under the pointer", true, false, true, true, 2},
        {"the arrow's popup open", false, true, false, true, 2},
        {"plain", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // State carries over from case to case, so the depressed and popped-up atoms are set every
        // time, with null to clear them.
        bar->SetDepressed(c.depressed ? UI_NodePtr(&atom) : nullptr);
        bar->SetPoppedUpControl(c.popped ? UI_NodePtr(&atom) : nullptr);
        if (c.hot)
            mInput.MoveTo(atom, {5, 5});
        else
            mInput.Leave();
        // Split, the faces are clipped to the text part and to the arrow part, which the button's own clip ends.
        const auto spans = clips();
        EXPECT_EQ(spans.contains({0, a - 1}) && spans.contains({a - 1, r.width}), c.split) << c.name;
        EXPECT_EQ(separators(), c.lines) << c.name;
    }
}

// The whole-path popup

TEST(WholePathPopupPlacementTest, LiesOverTheBarAndStaysOnTheMonitor)
{
    struct Case {
        const char* name;
        Rect32 bar, monitor;
        PointF content;
        Rect32 placed;
    };
    const Case cases[] = {
        {"over the bar", {100, 200, 300, 24}, {0, 0, 1000, 800}, {300, 54}, {100, 200, 300, 54}},
        {"up to the bottom", {100, 780, 300, 24}, {0, 0, 1000, 800}, {300, 54}, {100, 746, 300, 54}},
        {"taller than the monitor", {100, 100, 300, 24}, {0, 0, 1000, 800}, {300, 900.7f}, {100, 0, 300, 800}},
        {"a monitor above the primary",
         {-500, -10, 300, 24},
         {-1280, -1024, 1280, 1024},
         {300, 54},
         {-500, -54, 300, 54}},
        {"taller than a monitor above",
         {-500, -300, 300, 24},
         {-1280, -1024, 1280, 1024},
         {300.9f, 2000},
         {-500, -1024, 300, 1024}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceWholePathPopup(c.bar, c.content, c.monitor), c.placed) << c.name;
}

class WholePathPopupTest : public PathBarTest {
protected:
    /// Gives the elements the widths, in order.
    static void SetWidths(UI_PathBar& bar, const std::vector<float>& widths)
    {
        const auto& elements = bar.GetElements();
        ASSERT_EQ(elements.size(), widths.size());
        float x = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            elements[i]->UI_SetLocalRectF({x, 0, widths[i], 18});
            x += widths[i];
        }
    }

    // Reads back how the popup spread the elements, as one list of widths per row.
    static std::vector<std::vector<float>> RowWidths(const UI_WholePathPopup& popup)
    {
        std::vector<std::vector<float>> rows;
        for (const auto& row : popup.GetRows()) {
            auto& widths = rows.emplace_back();
            for (auto child = row->ChildBegin(); child != row->ChildEnd(); ++child)
                widths.push_back((*child)->UI_GetLocalRectF().width);
        }
        return rows;
    }
};

// Elements fill a row until the next one would pass the bar's width of 100, and that one starts a
// new row. A separator is treated like any other element, so it can end up first in a row.
TEST_F(WholePathPopupTest, WrapsTheRowIntoRowsAsWideAsTheBar)
{
    using Rows = std::vector<std::vector<float>>;
    struct Case {
        const char* name;
        std::vector<const wchar_t*> atoms;
        std::vector<float> widths;
        Rows rows;
    };
    const Case cases[] = {
        {"three atoms", {L"a", L"b", L"c"}, {60, 12, 60, 12, 60}, Rows{{60, 12}, {60, 12}, {60}}},
        {"wider than the bar", {L"a", L"b", L"c"}, {30, 12, 130, 12, 30}, Rows{{30, 12}, {130}, {12, 30}}},
        {"an arrow at the end", {L"a", L"b"}, {90, 12, 50}, Rows{{90}, {12, 50}}},
        {"no atoms", {}, {}, Rows{}},
    };
    for (const Case& c : cases) {
        const auto bar = MakeBar(100);
        // Moved off the origin so that the check on the popup's place cannot pass with a position
        // of zero.
        bar->UI_SetLocalRectF({7, 9, 100, 24});
        Fill(*bar, c.atoms, -1);
        SetWidths(*bar, c.widths);
        const auto popup = MakeRef<UI_WholePathPopup>(mCanvas.GetSupplier(), bar.get());
        EXPECT_EQ(RowWidths(*popup), c.rows) << c.name;
        const Rect32 global = limner::RoundToIntegerRect(bar->UI_LocalToGlobalF(bar->UI_GetLocalRectF()));
        EXPECT_EQ(popup->UI_GetGlobalStructureRect(),
                  Rect32(global.x, global.y, 100, 18 * static_cast<std::int32_t>(c.rows.size())))
            << c.name;
        for (std::size_t i = 0; i < popup->GetRows().size(); ++i)
            EXPECT_EQ(popup->GetRows()[i]->UI_GetLocalRectF(/*inParent=*/true).y, 18.0f * i) << c.name;
        EXPECT_EQ(popup->GetOwner(), mWindow.get()) << c.name;
        mWindow->ChildRemove(bar);
    }
}

// The popup holds copies of the bar's elements. A click on a copied atom is reported with the
// source's index and data, depresses the source in the bar, closes the popup and gives the
// keyboard focus back to where it was.
TEST_F(WholePathPopupTest, TheEllipsisOpensItAndACopiedAtomActsForItsSource)
{
    const auto focused = mWindow->Add<UI_TextButton>({0, 100, 80, 20});
    focused->SetWantsKeyboardFocus(true);
    focused->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    const auto bar = MakeBar(120);
    Fill(*bar, kFive, 4);
    ASSERT_TRUE(bar->GetLeftEllipsis()->UI_IsShown());
    mInput.Click(*bar->GetLeftEllipsis());
    ASSERT_TRUE(bar->IsPoppedUp());
    auto* const popup = dynamic_cast<UI_WholePathPopup*>(bar->GetPopupWindow());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->UI_HasKeyboardFocus(/*leafOnly=*/false));
    bar->OpenWholePathPopup();
    EXPECT_EQ(bar->GetPopupWindow(), popup); // already open

    // Every copy shows its source's down state.
    auto* const copy = dynamic_cast<UI_PathAtomButton*>(popup->GetRows()[0]->ChildBegin()->get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSourceAtom(), Atoms(*bar)[0]);
    mInput.Click(*copy);
    ASSERT_EQ(mHeard.size(), 1u);
    EXPECT_EQ(mHeard[0].index, 0u);
    EXPECT_EQ(mHeard[0].data, &mData[0]);
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[0]));
    EXPECT_FALSE(bar->IsPoppedUp());
    EXPECT_TRUE(focused->UI_HasKeyboardFocus(/*leafOnly=*/true));
}

TEST_F(WholePathPopupTest, AUserOpensTheWholePathAndChoosesAnAtomInIt)
{
    const auto bar = MakeBar(150);
    Fill(*bar, kFive, 4);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*bar->GetLeftEllipsis());
    ASSERT_TRUE(bar->IsPoppedUp());
    auto* const popup = dynamic_cast<UI_WholePathPopup*>(bar->GetPopupWindow());
    ASSERT_TRUE(popup);
    // The list is copied because the click closes the popup, and the copied atom is still read
    // afterwards.
    const auto rows = popup->GetRows();
    ASSERT_GE(rows.size(), 2u);
    UI_PathAtomButton* copy = nullptr;
    // A row can begin with a separator, so the first atom in it has to be searched for.
    for (auto child = rows[1]->ChildBegin(); child != rows[1]->ChildEnd() && !copy; ++child)
        copy = dynamic_cast<UI_PathAtomButton*>(child->get());
    ASSERT_TRUE(copy);
    user.Click(*copy);
    ASSERT_EQ(mHeard.size(), 1u);
    EXPECT_EQ(mHeard[0].index, copy->GetIndex());
    EXPECT_TRUE(bar->IsDepressed(copy->GetSourceAtom()));
    EXPECT_FALSE(bar->IsPoppedUp());
}

// Cases share one bar and one outside button. Moving the pointer outside is the one act here that
// leaves the popup open.
TEST_F(WholePathPopupTest, OutsidePressesWheelsKeysAndDeactivationCloseIt)
{
    const auto button = mWindow->Add<UI_TextButton>({0, 100, 80, 20});
    int pressed = 0;
    button->NotifyWhenChanged(MakeListener([&] { ++pressed; }));
    const auto bar = MakeBar(120);
    Fill(*bar, kFive, 4);

    struct Case {
        const char* name;
        std::function<void(UI_WholePathPopup&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"a move outside", [&](UI_WholePathPopup&) { mInput.MoveTo(*button); }, false},
        {"a press outside", [&](UI_WholePathPopup&) { mInput.Click(*button); }, true},
        {"a wheel outside",
         [&](UI_WholePathPopup&) {
             mInput.MoveTo(*button);
             mInput.Wheel(1);
         },
         true},
        {"a key", [&](UI_WholePathPopup&) { mInput.PressKey(Key::Escape); }, true},
        {"a press on a row's background",
         [&](UI_WholePathPopup& popup) { mInput.Click(*popup.GetRows().back(), {99, 9}); }, true},
        {"deactivation",
         [&](UI_WholePathPopup& popup) { popup.UI_ActivationChanged(UI_Node::WindowActivation::Deactivated); }, true},
    };
    for (const Case& c : cases) {
        bar->OpenWholePathPopup();
        auto* const popup = dynamic_cast<UI_WholePathPopup*>(bar->GetPopupWindow());
        ASSERT_TRUE(popup && popup->UI_IsShown()) << c.name;
        c.act(*popup);
        EXPECT_EQ(bar->IsPoppedUp(), !c.closes) << c.name;
        // Ends the case that left the popup open, so that the next one starts with a new popup.
        bar->ClosePopup();
    }
    EXPECT_EQ(pressed, 1); // the press outside still reached the button
}

// The test's own reference keeps the popup alive past its bar. The popup and its copied atoms must
// then have let go of the bar, so clicks and deactivation reach nobody.
TEST_F(WholePathPopupTest, APopupThatOutlivesItsBarReportsToNobody)
{
    auto bar = MakeBar(120);
    Fill(*bar, kFive, 4);
    bar->OpenWholePathPopup();
    const boost::intrusive_ptr<UI_WholePathPopup> popup = dynamic_cast<UI_WholePathPopup*>(bar->GetPopupWindow());
    ASSERT_TRUE(popup);
    auto* const copy = dynamic_cast<UI_PathAtomButton*>(popup->GetRows()[0]->ChildBegin()->get());
    mWindow->ChildRemove(bar);
    bar.reset();
    EXPECT_EQ(popup->GetPopupParent(), nullptr);
    EXPECT_EQ(copy->GetBar(), nullptr);
    mInput.Click(*copy);
    popup->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    EXPECT_TRUE(mHeard.empty());
    // No bar is left to close the popup, so the test hides it itself.
    popup->UI_Show(false);
}

TEST_F(WholePathPopupTest, ARowTallerThanTheMonitorScrollsToItsLastRow)
{
    const auto bar = MakeBar(40);
    std::vector<const wchar_t*> many(80, L"folder");
    Fill(*bar, many, -1);
    const auto popup = MakeRef<UI_WholePathPopup>(mCanvas.GetSupplier(), bar.get());
    const Rect32 monitor = utility::OS_MonitorInfo().GetMonitorRectFromRect(popup->UI_GetGlobalStructureRect());
    // The test means something just when the rows do not fit. At 18 a row, a monitor 1080 high
    // holds 60 rows, so more than 60 are needed there.
    ASSERT_GT(18.0f * popup->GetRows().size(), monitor.height);
    EXPECT_EQ(popup->UI_GetGlobalStructureRect().height, monitor.height);
    UI_ScrollView& scroller = *popup->GetScrollView();
    // The popup's height is capped at the monitor's, but the content keeps the full height of its
    // rows, and the difference is what can be scrolled.
    EXPECT_EQ(scroller.GetContentRectF().height, 18.0f * popup->GetRows().size());
    EXPECT_TRUE(scroller.GetScrollBarY()->UI_IsShown());
    scroller.ScrollIntoView(popup->GetRows().back()->UI_GetLocalRectF(/*inParent=*/true), false);
    const RectF viewed = scroller.GetViewedContentRectF();
    // The bottom of the view meets the bottom of the content, so the last row can be reached in
    // full.
    EXPECT_EQ(viewed.y + viewed.height, scroller.GetContentRectF().height);
}

// The background has to come first and cover the whole container, since whatever is painted later
// goes on top of it.
TEST_F(WholePathPopupTest, ThePlacardContainerPaintsThePlacardColourFirst)
{
    const auto container = MakeRef<UI_PlacardContainer>();
    container->UI_SetLocalRectF({0, 0, 50, 36});
    SetTheme(*container, MakeColorIdTheme());
    const auto& calls = Paint(*container).GetCalls();
    ASSERT_FALSE(calls.empty());
    ExpectLayer(calls[0], {DrawKind::Fill, kColorBackground, 0, {0, 0, 50, 36}});
}

} // namespace
} // namespace qelui::controls
