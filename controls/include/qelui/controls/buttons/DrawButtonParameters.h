#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/drawing/limner/LimnerFwd.h>

namespace qelui::controls {

class UI_Button;

/// Paints what a button shows on its body: a label, a picture, a mark.
class QELUI_API DrawButtonFace {
public:
    virtual ~DrawButtonFace() = default;

    /// `rect` is the whole button, though the surface is clipped to the inside of its outline. `offset` moves the
    /// content; `colorChanges` may be null.
    virtual void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                          const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const = 0;
};

/// What UI_Button::Draw paints.
class QELUI_API DrawButtonParameters : public DrawParameters {
public:
    DrawButtonParameters() = default;
    /// The defaults for null.
    explicit DrawButtonParameters(const UI_Button* button);

    /// The defaults of DrawParameters and of the button's look: every part drawn, no default or selected ring, a stroke
    /// of 1, no offset and no face.
    virtual void SetDefaults();

    /// Without its container a button is only its face.
    bool GetDrawContainer() const { return mLook.drawContainer; }
    /// See GetDrawContainer.
    void SetDrawContainer(bool draw) { mLook.drawContainer = draw; }
    /// Whether the outline around the face is painted.
    bool GetDrawOutline() const { return mLook.drawOutline; }
    /// See GetDrawOutline.
    void SetDrawOutline(bool draw) { mLook.drawOutline = draw; }
    /// Whether the outline of the inner bevel is painted.
    bool ShouldDrawInnerBevelOutline() const { return mLook.drawInnerBevelOutline; }
    /// See ShouldDrawInnerBevelOutline.
    void SetDrawInnerBevelOutline(bool draw) { mLook.drawInnerBevelOutline = draw; }
    /// Whether the outline of the outer bevel is painted.
    bool ShouldDrawOuterBevelOutline() const { return mLook.drawOuterBevelOutline; }
    /// See ShouldDrawOuterBevelOutline.
    void SetDrawOuterBevelOutline(bool draw) { mLook.drawOuterBevelOutline = draw; }
    /// Whether the face is painted with its gradient, or flat.
    bool ShouldDrawInnerGradient() const { return mLook.drawInnerGradient; }
    /// See ShouldDrawInnerGradient.
    void SetDrawInnerGradient(bool draw) { mLook.drawInnerGradient = draw; }
    /// Whether the inner parts keep their place when the outer ones are not drawn.
    bool ShouldInsetUndrawnSpace() const { return mLook.insetUndrawnSpace; }
    /// See ShouldInsetUndrawnSpace.
    void SetInsetUndrawnSpace(bool inset) { mLook.insetUndrawnSpace = inset; }

    /// The ring of a dialog's default button.
    bool GetDefaultAppearance() const { return mLook.defaultAppearance; }
    /// See GetDefaultAppearance.
    void SetDefaultAppearance(bool isDefault) { mLook.defaultAppearance = isDefault; }
    /// The colours of a selected button, as a toggle that is on shows.
    bool GetSelectedAppearance() const { return mLook.selectedAppearance; }
    /// See GetSelectedAppearance.
    void SetSelectedAppearance(bool selected) { mLook.selectedAppearance = selected; }
    /// Squares the corners on the left.
    bool GetSemiRounded() const { return mLook.semiRounded; }
    /// See GetSemiRounded.
    void SetSemiRounded(bool semiRounded) { mLook.semiRounded = semiRounded; }

    /// A button that is no larger than its stroke is not drawn.
    float GetStrokeSize() const { return mLook.strokeSize; }
    /// In pixels; see GetStrokeSize.
    void SetStrokeSize(float size) { mLook.strokeSize = size; }
    /// These two are for other painters; the library's button body has no use for them.
    float GetCornerRadius() const { return mLook.cornerRadius; }
    /// In pixels; see GetCornerRadius.
    void SetCornerRadius(float radius) { mLook.cornerRadius = radius; }
    /// Whether the face's gradient runs across rather than down; for other painters too.
    bool GetRotatedGradient() const { return mLook.rotatedGradient; }
    /// See GetRotatedGradient.
    void SetRotatedGradient(bool rotated) { mLook.rotatedGradient = rotated; }

    /// Moves the face.
    const PointF& GetOffset() const { return mLook.offset; }
    /// In pixels; see GetOffset.
    void SetOffset(const PointF& offset) { mLook.offset = offset; }

    /// Not owned, and may be null. Painters that are handed a constant record lend it their face: see ScButtonFace.
    const DrawButtonFace* GetDrawButtonFace() const { return mFace; }
    /// Sets the face even on a constant record, which is what ScButtonFace does; the face must outlive its use.
    void SetDrawButtonFace(const DrawButtonFace* face) const { mFace = face; }

private:
    struct Look {
        bool drawContainer = true;
        bool drawOutline = true;
        bool drawInnerBevelOutline = true;
        bool drawOuterBevelOutline = true;
        bool drawInnerGradient = true;
        bool insetUndrawnSpace = true;
        bool defaultAppearance = false;
        bool selectedAppearance = false;
        bool semiRounded = false;
        bool rotatedGradient = false;
        float strokeSize = 1;
        float cornerRadius = 0;
        PointF offset;
    };

    Look mLook;
    mutable const DrawButtonFace* mFace = nullptr;
};

/// Gives a record a face for a scope.
class [[nodiscard]] ScButtonFace {
public:
    /// Lends `face` to `parameters` until the end of the scope, then gives the record its earlier face back.
    ScButtonFace(const DrawButtonParameters& parameters, const DrawButtonFace& face)
        : mParameters(parameters), mEarlierFace(parameters.GetDrawButtonFace())
    {
        mParameters.SetDrawButtonFace(&face);
    }
    ScButtonFace(const ScButtonFace&) = delete;
    ScButtonFace& operator=(const ScButtonFace&) = delete;
    ~ScButtonFace() { mParameters.SetDrawButtonFace(mEarlierFace); }

private:
    const DrawButtonParameters& mParameters;
    const DrawButtonFace* mEarlierFace;
};

} // namespace qelui::controls
