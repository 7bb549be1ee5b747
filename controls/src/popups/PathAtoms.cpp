/*
 * Draws the atoms, separator arrows and "..." button of a path bar and turns presses on them into
 * calls on the bar. A pointer move records whether it is over an atom's arrow part; a later press
 * reads that flag, runs the host's function and tells the bar which atom is depressed or popped
 * up. Drawing reads this state back from the bar, so an atom stays hot while its popup is open. An
 * atom copied from another reports its source to the bar. Handlers hold references while they run,
 * because the calls they make can release the objects.
 */
#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/popups/UI_PathAtomArrow.h>
#include <qelui/controls/popups/UI_PathAtomButton.h>
#include <qelui/controls/popups/UI_PathEllipses.h>
#include <qelui/core/config/Error.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

/// An atom's height is its font size and this.
constexpr float kAtomExtraHeight = 10;
/// The arrow glyphs, and where an atom's glyph lies in its arrow part.
constexpr float kGlyphWidth = UI_PathAtomArrow::kGlyphWidth;
constexpr float kGlyphHeight = UI_PathAtomArrow::kGlyphHeight;
constexpr float kAtomGlyphInset = 0.5f;
/// An atom's glyph under the pointer moves this far left, as it turns down.
constexpr float kHotGlyphShift = 1;

void StrokeLine(Limner* limner, const PointF& from, const PointF& to, const ColorRGBA& color)
{
    PathP path(limner->GetSupplier());
    path->MoveTo(from);
    path->LineTo(to);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color, 1), path);
}

/// The flat look of a button that is neither outlined nor pressed.
void MakeFlat(DrawButtonParameters& parameters)
{
    parameters.SetInsetUndrawnSpace(false);
    parameters.SetDrawInnerBevelOutline(false);
    parameters.SetDrawInnerGradient(false);
}

/// DrawPathButtonFace with other colour replacements than the button's own, when `colors` is not null.
void DrawFace(const UI_TextButton& button, Limner* limner, const RectF& rect, const PointF& offset, bool pressed,
              bool outline, const ColorChangeMap* colors)
{
    DrawTextButtonParameters parameters(&button);
    if (colors)
        parameters.SetColorChangeMap(colors);
    ControlState state = parameters.GetControlState();
    // Only the down flag is forced to what the caller asks for; the other flags stay as the
    // parameters hold them.
    state.Set(kControlDown, pressed);
    parameters.SetControlState(state);
    // A pressed face is outlined even if the caller passed false, so MakeFlat applies to unpressed
    // faces only.
    if (pressed)
        outline = true;
    parameters.SetRectF(rect);
    parameters.SetDrawOutline(outline);
    if (pressed)
        parameters.SetOffset(offset);
    if (!outline)
        MakeFlat(parameters);
    UI_TextButton::Draw(parameters, limner);
    // The qualified name bypasses virtual dispatch. A plain UI_Draw on an atom would come back to
    // UI_PathAtomButton::UI_Draw, which calls this function, and never end.
    button.ui::UI_Node::UI_Draw(limner);
}

/// The face drawn through a clip to `clip`, inside a state of its own.
void DrawClippedFace(const UI_TextButton& button, Limner* limner, const RectF& clip, const RectF& rect,
                     const PointF& offset, bool pressed, const ColorChangeMap* colors)
{
    // Puts the surface back when the function returns, so that the clip does not cut what is drawn
    // next.
    const ScSurfaceState state(limner->GetSurface());
    utils::ClipToRect(clip, limner);
    DrawFace(button, limner, rect, offset, pressed, /*outline=*/true, colors);
}

/// Dimmed labels take the disabled label colours, on top of the host's own replacements.
constexpr std::pair<UI_Color, UI_Color> kDimmedColors[] = {{kColorLabel, kColorLabelDisabled},
                                                           {kColorLabelShadow, kColorLabelShadowDisabled}};

} // namespace

void DrawPathButtonFace(const UI_TextButton& button, Limner* limner, const RectF& rect, const PointF& offset,
                        bool pressed, bool outline)
{
    DrawFace(button, limner, rect, offset, pressed, outline, /*colors=*/nullptr);
}

// The atom

UI_PathAtomButton::UI_PathAtomButton(PathBarActionFunction actionFunction, UI_PathBar* bar, std::uint64_t index,
                                     const UTF16String& text, void* data, bool hasPopupArrow, bool downstreamOnLeft)
    : mBar(bar),
      mActionFunction(std::move(actionFunction)),
      mHasPopupArrow(hasPopupArrow),
      mDownstreamOnLeft(downstreamOnLeft),
      mData(data),
      mIndex(index)
{
    SetText(text);
    SetDisplayBorderNever(true);
    if (hasPopupArrow)
        SetContentOffset({kArrowTextOffset, 0});
    SetDefaultAppearance(false);
}

// Makes an atom that shows and acts like its source and holds it through mSourceAtom. The null
// check stands in an initialiser because the initialisers read source before the body runs.
UI_PathAtomButton::UI_PathAtomButton(const UI_PathAtomButtonPtr& source)
    : mBar((qelcore::config::Require(source != nullptr), source->mBar)),
      mActionFunction(source->mActionFunction),
      mDimmed(source->mDimmed),
      mHasPopupArrow(source->mHasPopupArrow),
      mLastAtom(source->mLastAtom),
      mOverArrow(source->mOverArrow),
      mDownstreamOnLeft(source->mDownstreamOnLeft),
      mData(source->mData),
      mIndex(source->mIndex),
      mSourceAtom(source)
{
    SetText(source->GetText());
    SetDisplayBorderNever(true);
    if (mHasPopupArrow)
        SetContentOffset({kArrowTextOffset, 0});
    SetDownState(source->GetDownState());
}

UI_PathAtomButton::~UI_PathAtomButton() = default;

// The strip at the right end, over the full height: bounds at x 10 that are 100 wide give a strip
// from 110 - kArrowPartWidth to 110. UI_Draw computes the same left edge by itself as `a`, so the
// two must change together.
RectF UI_PathAtomButton::GetArrowPart(const RectF& bounds)
{
    return {bounds.x + bounds.width - kArrowPartWidth, bounds.y, kArrowPartWidth, bounds.height};
}

// The width is the text button's own, while the height is replaced: a font size of 12 gives 22.
// Without a surface the base class is asked with the text and font size alone.
PointF UI_PathAtomButton::UI_GetRecommendedSize(Limner* limner) const
{
    PointF size = limner && limner->GetSurface()
                      ? UI_TextButton::UI_GetRecommendedSize(limner)
                      : UI_TextButton::UI_GetRecommendedSize(/*supplier=*/nullptr, GetText(), GetFontSize());
    size.y = GetFontSize() + kAtomExtraHeight;
    return size;
}

UTF16String UI_PathAtomButton::UI_GetToolTip() const
{
    return mBar ? mBar->GetAtomToolTip(mIndex, mOverArrow) : UTF16String();
}

bool UI_PathAtomButton::UI_DoCursor(UI_Node* /*target*/, const PointF& /*point*/, Flags<unsigned char> /*modKeys*/)
{
    ShowControlCursor(utility::kCursorPointingHand);
    return true;
}

bool UI_PathAtomButton::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
    // Key repeats are left unhandled, so a held key closes the popup once and is not consumed
    // again.
    if (!event.IsActionKeyDown() || event.IsRepeat())
        return false;
    const KeepAlive alive(this);
    if (mBar)
        mBar->ClosePopup();
    return true;
}

bool UI_PathAtomButton::IsHot() const
{
    return UI_IsMouseOver(/*leafOnly=*/true) || (mBar && mBar->IsPopupUp(this));
}

// A move only updates mOverArrow. A left press goes to the host's function first and reaches the
// base button only if neither that function nor an open popup used it up.
bool UI_PathAtomButton::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    SendHover(event);
    if (event.IsAction(MouseEvent::Action::Move)) {
        if (mHasPopupArrow) {
            const RectF bounds = UI_GetLocalRectF();
            const RectF arrow = GetArrowPart(bounds);
            const PointF at = event.GetPosition();
            // Left and top edges count as inside, right and bottom edges as outside, so a point on
            // a border shared with a neighbour belongs to one of them.
            mOverArrow = arrow.height > 0 && arrow.x <= at.x && at.x < arrow.x + arrow.width && arrow.y <= at.y &&
                         at.y < arrow.y + arrow.height;
        }
    } else if (event.IsLeftButtonSingleDown()) {
        // The bar, too, may be released by the host's function; the copies of a popup hold their sources.
        const UI_PathBarPtr bar(mBar);
        bool handled = false;
        if (bar && mActionFunction && !mActionFunction->empty()) {
            // The bar is told of the source atom, not of its copy, and UI_Draw asks IsDepressed
            // with the same choice.
            const UI_PathAtomButtonPtr reported(mSourceAtom ? mSourceAtom.get() : this);
            // Taken before the host's function runs, so that the action reported and the steps
            // after the call agree even if mOverArrow changes meanwhile.
            const bool overArrow = mOverArrow;
            const RectF part = mHasPopupArrow ? GetArrowPart(UI_GetLocalRectF()) : RectF();
            // A press on the text marks the atom before the call, so that it already counts as
            // depressed while the host's function runs.
            if (!overArrow)
                bar->SetDepressed(reported);
            const RectF global = UI_LocalToGlobalF(part);
            const UI_PathBarAction action(overArrow ? PathBarAction::ArrowClicked : PathBarAction::AtomClicked,
                                          bar.get(), mIndex, mData, overArrow ? &global : nullptr);
            const PathBarActionFunction function = mActionFunction;
            handled = (*function)(action);
            // An arrow press that the host did not handle has opened nothing, so no popped up
            // control is recorded for it.
            if (overArrow && handled)
                bar->SetPoppedUpControl(reported);
        }
        // A popup that is up at this point is closed and uses up the press, whatever the host's
        // function answered.
        if (bar && bar->IsPoppedUp()) {
            bar->ClosePopup();
            return true;
        }
        if (handled)
            return true;
    }
    // A button whose value is On does not get the event passed to its base class, which leaves its
    // state alone, and the event counts as unhandled.
    if (GetValue() != ButtonValue::On)
        return UI_TextButton::UI_DoMouseEvent(target, event);
    return false;
}

void UI_PathAtomButton::UI_Draw(Limner* limner) const
{
    const bool popped = mBar && mBar->IsPopupUp(this);
    // An atom whose popup is up counts as hot although the pointer has moved away from it into the
    // popup.
    const bool hot = UI_IsMouseOver(/*leafOnly=*/true) || popped;
    const bool down = GetControlState(/*asDrawn=*/true).Test(kControlDown);
    const RectF r = UI_GetLocalRectF();
    const float a = r.x + r.width - kArrowPartWidth;

    // Painting works on a copy of the host's replacements, which it never changes.
    ColorChangeMap dimmedColors;
    if (mDimmed && !hot) {
        dimmedColors = GetColorChangeMap();
        // emplace adds a pair only where the host has not replaced that colour already, so the
        // host's choice wins.
        for (const auto& [from, to] : kDimmedColors)
            dimmedColors.emplace(from, to);
    }
    const ColorChangeMap* const colors = mDimmed && !hot ? &dimmedColors : nullptr;

    if (mHasPopupArrow && (down || popped) && hot) {
        // The text and the arrow part are pressed each on its own.
        const PointF offset = GetContentOffset();
        const bool depressed = mBar && mBar->IsDepressed(mSourceAtom ? mSourceAtom.get() : this);
        // The face is laid out over the whole atom and only the clip differs, so its text and
        // bevel stay in place. With no popup up, a press shows on the text part alone; with one
        // up, the arrow part is pressed and the text part only if the bar holds the atom as
        // depressed.
        DrawClippedFace(*this, limner, {r.x, r.y, a - r.x - 1, r.height}, r, offset, !popped || depressed, colors);
        DrawClippedFace(*this, limner, {a - 1, r.y, r.width - 2, r.height}, r, offset, popped, colors);
    } else if (mHasPopupArrow && down) {
        // The press is held but the pointer has left the atom: the face stops short of the arrow
        // part.
        DrawFace(*this, limner, {r.x, r.y, r.width - kArrowPartWidth, r.height}, {}, /*pressed=*/true,
                 /*outline=*/false, colors);
    } else {
        DrawFace(*this, limner, r, {}, down, /*outline=*/hot, colors);
    }

    if (!mHasPopupArrow)
        return;
    SurfaceInterface* const surface = limner->GetSurface();
    surface->SetAntiAliasPolicy(AntiAliasPolicy::None);
    if (hot) {
        StrokeLine(limner, {a - 0.5f, r.y + 1.5f}, {a - 0.5f, r.y + r.height - 0.5f},
                   GetThemeColor(kColorEtchedLineDark));
        StrokeLine(limner, {a + 1.0f, r.y + 1.5f}, {a + 1.0f, r.y + r.height - 0.5f},
                   GetThemeColor(kColorEtchedLineLight));
    }
    // The last atom shows its arrow glyph only while hot.
    if (mLastAtom && !hot)
        return;
    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
    // The glyph is centred vertically. Its left edge is at a + 0.5 normally and at a - 0.5 when
    // hot.
    const RectF glyph(a + kAtomGlyphInset - (hot ? kHotGlyphShift : 0), r.y + r.height * 0.5f - kGlyphHeight / 2,
                      kGlyphWidth, kGlyphHeight);
    // A hot glyph points down, so the reading direction matters only to one that is not hot. The
    // pressed look stands for dimmed here, not for a press.
    utils::DrawArrowFace(/*pressed=*/mDimmed && !hot, /*vertical=*/hot, /*reversed=*/!hot && mDownstreamOnLeft, glyph,
                         limner, UI_GetCurrentTheme());
}

// The separator arrow

UI_PathAtomArrow::UI_PathAtomArrow(bool pointsLeft) : mPointsLeft(pointsLeft)
{
    UI_SetNodeID("UI_PathAtomArrow");
}

// Delegates to the main constructor, so the copy is a fresh node that takes over only the
// direction and the disabled state.
UI_PathAtomArrow::UI_PathAtomArrow(const UI_PathAtomArrow& other) : UI_PathAtomArrow(other.mPointsLeft)
{
    UI_SetDisabled(other.UI_IsDisabled());
}

UI_PathAtomArrow::~UI_PathAtomArrow() = default;

void UI_PathAtomArrow::UI_Draw(Limner* limner) const
{
    const RectF r = UI_GetLocalRectF();
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    utils::DrawArrowFace(
        /*pressed=*/UI_IsDisabled(), /*vertical=*/false, /*reversed=*/mPointsLeft,
        {r.x + r.width * 0.5f - kGlyphWidth / 2, r.y + r.height * 0.5f - kGlyphHeight / 2, kGlyphWidth, kGlyphHeight},
        limner, UI_GetCurrentTheme());
}

// The "..." button

UI_PathEllipses::UI_PathEllipses()
{
    UI_SetNodeID("UI_PathEllipses");
    SetText(L"...");
    SetDisplayBorderNever(true);
    SetDefaultAppearance(false);
}

UI_PathEllipses::~UI_PathEllipses() = default;

bool UI_PathEllipses::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    // The base button sees the event first. A single left press is then reported as handled
    // whatever the base answered, even when there is no bar.
    const bool handled = UI_TextButton::UI_DoMouseEvent(target, event);
    if (!event.IsLeftButtonSingleDown())
        return handled;
    // Holds the bar for the length of the call, which can change or drop what the button refers
    // to.
    if (const UI_PathBarPtr bar{mBar})
        bar->OpenWholePathPopup();
    return true;
}

void UI_PathEllipses::UI_Draw(Limner* limner) const
{
    DrawTextButtonParameters parameters(this);
    const bool hot = UI_IsMouseOver(/*leafOnly=*/true);
    const bool down = parameters.IsDown();
    const bool outline = down || hot;
    // The down offset is added to the offset already in the parameters, so a press shifts the text
    // from its usual place.
    if (down)
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    if (!outline)
        MakeFlat(parameters);
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

} // namespace qelui::controls
