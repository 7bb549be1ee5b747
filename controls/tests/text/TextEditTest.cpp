/*
 * Drives a text edit through typing, clicks, host calls and direct painting, and checks its value,
 * focus, messages, geometry and pixels. The TextEditTest cases work on the fixture's window and
 * edit, which are built anew for every case. A MessageLog put on the edit collects what it sends,
 * and Take hands over what came since the last Take, so the order of actions and checks matters.
 * The border test does without a window: it fills a parameter block, lets the static Draw paint on
 * a recording canvas and compares the recorded layers.
 */
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class TextEditTest : public WindowTest {
protected:
    // The base fixture's window already exists when this initializer runs. The numbers matter to
    // the tests: measure must report this size, and other views are placed below y 34, where the
    // edit ends (10 + 24).
    UI_TextEditPtr mEdit = mWindow->Add<UI_TextEdit>({10, 10, 200, 24});
};

TEST_F(TextEditTest, RealTypingCopyPasteAndReturnSendOneChange)
{
    InputDriver user(*mWindow, InputRoute::System);
    // Non-interactive leaves the begin and finish of a session out of the log, so a whole session
    // with typing and pasting shows as a single "changed".
    MessageLog log(*mEdit, /*interactive=*/false);
    user.Click(*mEdit);
    user.Type(L"abc");
    EXPECT_EQ(mEdit->GetValue(), L"abc");
    user.PressKey(Key::A, kControlKey);
    user.PressKey(Key::C, kControlKey);
    // End drops the selection that Control+A made. Without it the paste would replace "abc" with
    // itself, and the value could not show whether pasting worked.
    user.PressKey(Key::End);
    user.PressKey(Key::V, kControlKey);
    EXPECT_EQ(mEdit->GetValue(), L"abcabc");
    user.PressKey(Key::Return);
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_FALSE(mEdit->UI_HasKeyboardFocus());

    user.Click(*mEdit);
    user.Type(L"xyz");
    EXPECT_EQ(mEdit->GetValue(), L"abcabcxyz"); // The click put the caret behind the text.
    // Escape returns to the text the session began with, here the "abcabc" that Return had
    // accepted, and sends no change for the dropped "xyz".
    user.PressKey(Key::Escape);
    EXPECT_EQ(mEdit->GetValue(), L"abcabc");
    EXPECT_EQ(log.Take(), "");
}

TEST_F(TextEditTest, MeasuresItsSizeAndABaselineOnlyWithASupplier)
{
    tamix::extents_t inWindow;
    mEdit->measure(inWindow);
    EXPECT_EQ(inWindow.horizontal().length, 200);
    EXPECT_EQ(inWindow.vertical().length, 24);
    // Must stop the test on failure, because the next line reads the first guide.
    ASSERT_EQ(inWindow.vertical().guides.size(), 1u);
    EXPECT_GT(inWindow.vertical().guides[0], 0);

    // This edit is never added to a window. Its size still comes from its local rectangle, but it
    // has no baseline to report, so the guides stay empty.
    const auto alone = MakeRef<UI_TextEdit>();
    alone->UI_SetLocalRectF({0, 0, 90, 20});
    tamix::extents_t outside;
    alone->measure(outside);
    EXPECT_EQ(outside.horizontal().length, 90);
    EXPECT_EQ(outside.vertical().length, 20);
    EXPECT_TRUE(outside.vertical().guides.empty());
}

TEST_F(TextEditTest, SettingTheTextSendsNothingAndAnUnknownValueStaysUnknown)
{
    MessageLog log(*mEdit);
    mEdit->SetValue(L"set");
    mEdit->AppendText(L" and appended");
    EXPECT_EQ(mEdit->GetValue(), L"set and appended");
    mEdit->SetValueUnknown();
    EXPECT_EQ(mEdit->GetValue(), L"?");
    // Setting a text does not end the unknown state: the edit must still count as unknown
    // afterwards.
    mEdit->SetValue(L"other");
    EXPECT_TRUE(mEdit->IsValueUnknown());
    EXPECT_EQ(log.Take(), "");
}

TEST_F(TextEditTest, AHostThatTakesOutTheFieldLeavesTheEditWorkingOnIt)
{
    mEdit->SetValue(L"kept");
    UI_Node* const field = mEdit->GetTextEdit()->GetNode();
    // The temporary pointer is gone after this statement and the container has let go of the
    // field, so from here on the field lives only if the edit side holds a reference of its own.
    field->UI_GetParentNode()->ChildRemove(UI_NodePtr(field));
    PumpMessages();
    // Each of these reaches the field, which only its container held.
    mEdit->UI_SetDisabled(true);
    mEdit->SetCustomTextColor(limner::ColorRGBA(1, 0, 0, 1), /*disabled=*/false);
    mEdit->SetValue(L"changed");
    EXPECT_EQ(mEdit->GetValue(), L"changed");
    // The same node as before: the edit has kept its field and not made a new one.
    EXPECT_EQ(mEdit->GetTextEdit()->GetNode(), field);
}

TEST_F(TextEditTest, SessionsEndByLeavingAndAnUntouchedUnknownValueStaysUnknown)
{
    std::vector<TextEditSessionEnd> ends;
    mEdit->NotifyWhenEditEnds(MakeSharedFunction<void(TextEditSessionEnd, UI_TextEdit*)>(
        [&](TextEditSessionEnd end, UI_TextEdit*) { ends.push_back(end); }));
    MessageLog log(*mEdit);
    // Something to press outside the edit, to try whether a press there ends the session.
    const auto elsewhere = mWindow->Add({10, 100, 50, 50});

    mEdit->SetValue(L"known");
    mEdit->SetFinishesOnEnter(false);
    ASSERT_TRUE(mEdit->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    mInput.PressKey(Key::Return);
    EXPECT_TRUE(mEdit->UI_HasKeyboardFocus()) << "without finishing on Return the session goes on";
    mEdit->SetLoseFocusOnPreMouse(false);
    mInput.Click(*elsewhere);
    EXPECT_TRUE(mEdit->UI_HasKeyboardFocus());
    // Return and the press elsewhere were both switched off as ways to end the session, so it
    // takes this explicit call.
    mEdit->UI_LoseKeyboardFocus();
    EXPECT_EQ(log.Take(), "begin finish") << "no change without a new text";

    mEdit->SetLoseFocusOnPreMouse(true);
    // An unknown value reads "?" outside a session and empty within one. If nothing is typed,
    // leaving brings back the unknown state and reports "cancel", so the empty text is not taken
    // for an entry.
    mEdit->SetValueUnknown();
    ASSERT_TRUE(mEdit->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_EQ(mEdit->GetValue(), L"") << "the session begins on an empty field";
    mInput.Click(*elsewhere);
    EXPECT_FALSE(mEdit->UI_HasKeyboardFocus()) << "a press elsewhere ends the session";
    EXPECT_TRUE(mEdit->IsValueUnknown());
    EXPECT_EQ(mEdit->GetValue(), L"?");
    EXPECT_EQ(log.Take(), "begin cancel");
    // Both sessions report the lost focus as their end, although the log has "finish" for the
    // first and "cancel" for the second: the reason does not tell whether a value was accepted.
    EXPECT_EQ(ends, (std::vector{TextEditSessionEnd::FocusLost, TextEditSessionEnd::FocusLost}));
}

/// The face that controls stand on, in its theme colour.
class Face : public UI_SubView {
public:
    explicit Face(const limner::ColorRGBA& color) : mColor(color) {}

    void UI_Draw(limner::Limner* limner) const override
    {
        // The ground has to go down before the base class draws, or it would cover what that
        // draws.
        limner->GetSurface()->PaintRect(mColor, UI_GetLocalRectF());
        UI_SubView::UI_Draw(limner);
    }

private:
    limner::ColorRGBA mColor;
};

TEST_F(TextEditTest, TheFieldShowsWhatTheInsideOfItsBorderShowsInEveryState)
{
    struct Case {
        const char* name;
        bool searchBox, disabled;
    };
    constexpr Case kCases[] = {
        {"enabled", false, false},
        {"disabled", false, true},
        {"disabled search box", true, true},
        {"enabled search box", true, false},
    };
    const auto face = mWindow->Add<Face>({0, 40, 400, 60}, mEdit->GetThemeColor(kColorBackground));
    // Maps a point of the node into the window and reads the pixel there. COLORREF keeps red in
    // its lowest byte, so the channels are put back in red, green, blue order: 0x0080FF is red
    // 255, green 128, blue 0 and becomes 0xFF8000.
    const auto pixel = [&](const UI_Node& node, const PointF& point) {
        const PointF inWindow = UI_Node::UI_GetSelfToSpecificParentMatrix(node, mWindow.get()).Map(point);
        const COLORREF color = mWindow->ReadPixel({RoundToInt(inWindow.x), RoundToInt(inWindow.y)});
        return Pixel((GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
    };
    // Inside the border and beside the field, and at the field's middle, which holds no text.
    constexpr PointF kInsideBorder{2, 12};
    // A share of the field's size, unlike the point above, which is a position in the edit: in a
    // field of 192 by 14 it means 96, 7.
    constexpr PointF kInField{0.5f, 0.5f};
    // How far the inside of the border, a gradient, may differ from its middle, in levels.
    constexpr int kGradientSpread = 3;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const UI_TextEditPtr edit = c.searchBox ? UI_TextEditPtr(AddChild<UI_SearchBox>(*face, {10, 10, 200, 24}))
                                                : AddChild<UI_TextEdit>(*face, {10, 10, 200, 24});
        edit->UI_SetDisabled(c.disabled);
        const UI_Node& field = *edit->GetTextEdit()->GetNode();
        const Pixel inside = pixel(*edit, kInsideBorder);
        const Pixel inField =
            pixel(field, {field.UI_GetLocalRectF().width * kInField.x, field.UI_GetLocalRectF().height * kInField.y});
        EXPECT_TRUE(inField.IsNear(inside, kGradientSpread)) << inField << " in the field, " << inside << " beside it";
        // The next case puts its edit at the same place, so the old one has to go first.
        face->DeleteChildren();
    }
}

/// Shows the holders of the add-on views.
class AddonTextEdit : public UI_TextEdit {
public:
    using UI_TextEdit::GetAddonSubView;
    using UI_TextEdit::GetSecondaryAddonSubView;
};

TEST_F(TextEditTest, AddOnViewsTakeTheirRoomAndANullOneGivesItBack)
{
    const auto edit = mWindow->Add<AddonTextEdit>({10, 40, 200, 24});
    const auto wide = MakeRef<UI_SubView>();
    wide->UI_SetLocalRectF({0, 0, 20, 20});
    const auto narrow = MakeRef<UI_SubView>();
    narrow->UI_SetLocalRectF({0, 0, 10, 20});
    const auto field = [&] { return edit->GetTextEditContainer()->UI_GetLocalRectF(/*inParent=*/true); };
    // Without add-ons the text has 4 pixels free at the left and right and 5 above and below: 200
    // - 8 = 192 and 24 - 10 = 14.
    EXPECT_EQ(field(), RectF(4, 5, 192, 14));

    // The secondary view goes to the side opposite the primary one. Here the narrow view moves the
    // field from 4 to 14, and the width becomes 192 - 10 - 19 = 163, where 19 is the wide view
    // less its pixel of overlap.
    edit->SetupAddonViews(wide, /*primaryToLeft=*/false, narrow);
    EXPECT_EQ(field(), RectF(14, 5, 163, 14)) << "the primary view reaches a pixel into the text's room";
    EXPECT_TRUE(edit->GetSecondaryAddonSubView()->UI_IsShown());

    edit->SetupAddonViews(wide, /*primaryToLeft=*/false, nullptr);
    EXPECT_EQ(field(), RectF(4, 5, 173, 14));
    EXPECT_TRUE(edit->GetAddonSubView()->UI_IsShown());
    EXPECT_FALSE(edit->GetSecondaryAddonSubView()->UI_IsShown()) << "an empty holder is hidden";

    edit->SetupAddonViews(nullptr, /*primaryToLeft=*/false, nullptr);
    EXPECT_EQ(field(), RectF(4, 5, 192, 14));
    EXPECT_FALSE(edit->GetAddonSubView()->UI_IsShown());

    // With the sides swapped the field starts at 4 + 19 = 23. Unlike a setup with null views,
    // RemoveAddonViews leaves the field there.
    edit->SetupAddonViews(wide, /*primaryToLeft=*/true, narrow);
    edit->RemoveAddonViews();
    EXPECT_EQ(field(), RectF(23, 5, 163, 14)) << "removing the views keeps their room";
}

TEST(TextEditDrawingTest, PaintsTheBorderOfEachState)
{
    using Layer = PaintedLayer;
    // The rectangles nest a pixel apart, so each layer leaves a one-pixel rim of the one beneath
    // it. kBelowTop is the outer rectangle without its top row.
    constexpr RectF kOuter(0, 0, 100, 20), kBelowTop(0, 1, 100, 19), kFrame(1, 1, 98, 18), kInner(2, 2, 96, 16);
    constexpr int kUp = utils::kGradientBottomToTop, kDown = utils::kGradientTopToBottom;
    struct Look {
        ControlState state;
        bool error;
        Layer outer;
        std::size_t frame, inner[2], fill;
    };
    // The numbers are theme colour ids. An error decides the outer layer with or without focus,
    // and focus decides it even when disabled; the frame and the inside depend on the disabled
    // state alone.
    const Look looks[] = {
        {{}, false, {DrawKind::Shade, 210, 211, kBelowTop, 0.41f, kUp}, 212, {213, 214}, 278},
        {kControlFocused, false, {DrawKind::Fill, 161, 0, kOuter}, 212, {213, 214}, 278},
        {{}, true, {DrawKind::Fill, 337, 0, kOuter}, 212, {213, 214}, 278},
        {kControlFocused, true, {DrawKind::Fill, 337, 0, kOuter}, 212, {213, 214}, 278},
        {kControlDisabled, false, {DrawKind::Shade, 215, 216, kBelowTop, 0.41f, kUp}, 217, {218, 219}, 279},
        {kControlDisabled | kControlFocused, false, {DrawKind::Fill, 161, 0, kOuter}, 217, {218, 219}, 279},
    };
    for (const auto& [state, error, outer, frame, inner, fill] : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << state.GetWord() << (error ? ", error" : ""));
        DrawTextEditParameters parameters;
        parameters.SetTheme(MakeColorIdTheme());
        parameters.SetRectF(kOuter);
        parameters.SetControlState(state);
        parameters.SetErrorState(error);
        RecordingCanvas canvas;
        UI_TextEdit::Draw(parameters, canvas.GetLimner());

        const std::vector<DrawCall>& calls = canvas.GetCalls();
        // Layers are matched in painting order, from the outside in. A wrong count has to stop
        // here, since the checks below index four calls.
        ASSERT_THAT(canvas.GetKinds(),
                    ::testing::ElementsAre(outer.kind, DrawKind::Fill, DrawKind::Shade, DrawKind::Fill));
        ExpectLayer(calls[0], outer);
        EXPECT_EQ(GetColorId(calls[1].color), frame);
        EXPECT_EQ(calls[1].bounds, kFrame);
        ExpectShade(calls[2], {kInner, inner[0], inner[1], 0.39f, kDown});
        EXPECT_EQ(GetColorId(calls[3].color), fill);
        EXPECT_EQ(calls[3].bounds, kInner);
    }

    // With the border off Draw paints nothing at all, so the fill of the inside goes too.
    DrawTextEditParameters borderless;
    borderless.SetDisplayBorder(false);
    RecordingCanvas canvas;
    UI_TextEdit::Draw(borderless, canvas.GetLimner());
    EXPECT_THAT(canvas.GetCalls(), ::testing::IsEmpty());
}

} // namespace
} // namespace qelui::controls
