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

    virtual void SetDefaults();

    /// Without its container a button is only its face.
    bool GetDrawContainer() const { return mLook.drawContainer; }
    void SetDrawContainer(bool draw) { mLook.drawContainer = draw; }
    bool GetDrawOutline() const { return mLook.drawOutline; }
    void SetDrawOutline(bool draw) { mLook.drawOutline = draw; }
    bool ShouldDrawInnerBevelOutline() const { return mLook.drawInnerBevelOutline; }
    void SetDrawInnerBevelOutline(bool draw) { mLook.drawInnerBevelOutline = draw; }
    bool ShouldDrawOuterBevelOutline() const { return mLook.drawOuterBevelOutline; }
    void SetDrawOuterBevelOutline(bool draw) { mLook.drawOuterBevelOutline = draw; }
    bool ShouldDrawInnerGradient() const { return mLook.drawInnerGradient; }
    void SetDrawInnerGradient(bool draw) { mLook.drawInnerGradient = draw; }
    /// Whether the inner parts keep their place when the outer ones are not drawn.
    bool ShouldInsetUndrawnSpace() const { return mLook.insetUndrawnSpace; }
    void SetInsetUndrawnSpace(bool inset) { mLook.insetUndrawnSpace = inset; }

    /// The ring of a dialog's default button.
    bool GetDefaultAppearance() const { return mLook.defaultAppearance; }
    void SetDefaultAppearance(bool isDefault) { mLook.defaultAppearance = isDefault; }
    bool GetSelectedAppearance() const { return mLook.selectedAppearance; }
    void SetSelectedAppearance(bool selected) { mLook.selectedAppearance = selected; }
    /// Squares the corners on the left.
    bool GetSemiRounded() const { return mLook.semiRounded; }
    void SetSemiRounded(bool semiRounded) { mLook.semiRounded = semiRounded; }

    /// A button that is no larger than its stroke is not drawn.
    float GetStrokeSize() const { return mLook.strokeSize; }
    void SetStrokeSize(float size) { mLook.strokeSize = size; }
    /// These two are for other painters; the library's button body has no use for them.
    float GetCornerRadius() const { return mLook.cornerRadius; }
    void SetCornerRadius(float radius) { mLook.cornerRadius = radius; }
    bool GetRotatedGradient() const { return mLook.rotatedGradient; }
    void SetRotatedGradient(bool rotated) { mLook.rotatedGradient = rotated; }

    /// Moves the face.
    const PointF& GetOffset() const { return mLook.offset; }
    void SetOffset(const PointF& offset) { mLook.offset = offset; }

    /// Not owned, and may be null. Painters that are handed a constant record lend it their face: see ScButtonFace.
    const DrawButtonFace* GetDrawButtonFace() const { return mFace; }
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
