#pragma once

/// Drawing without pixels, for tests of geometry, colours and order:
///
///     RecordingCanvas canvas(100, 20);
///     DrawButton(canvas.GetLimner(), parameters);
///     EXPECT_THAT(canvas.GetTexts(), ElementsAre(L"OK"));
///     EXPECT_EQ(canvas.GetCalls(DrawKind::Fill).at(0).bounds, RectF(0, 0, 100, 20));
///     EXPECT_EQ(canvas.GetColorAt({50, 10}), faceColor);

#include <qelui/testing/Printers.h>
#include <qelui/testing/RecordingSupplier.h>

#include <optional>

namespace qelui::testing {

enum class DrawKind {
    Fill, ///< PaintRect or FillPath.
    Stroke,
    Shade,
    Text,
    MultiLineText,
    Image,
};

/// One thing that was drawn. `bounds`, `clip` and `anchor` are in the surface's pixels; `path` and `gradient` are as
/// the caller gave them, before `transform`.
struct DrawCall {
    DrawKind kind{};
    /// For a stroke, without the pen's width; for a line of text, from ascent to descent.
    RectF bounds;
    /// For a gradient, its first colour; for an image, white with the opacity as alpha.
    limner::ColorRGBA color;

    RectF clip;
    MatrixF transform;
    limner::AntiAliasPolicy antiAlias{};
    limner::InterpolationPolicy interpolation{};

    /// In the form of PathRecord::ToString.
    std::string path;
    limner::FillType fillType = limner::FillType::Winding;
    PenRecord pen;
    /// For a stroke by StrokePathOver, the colour that its caller told lies below it.
    std::optional<limner::ColorRGBA> over;
    GradientRecord gradient;

    /// As shown, that is, after truncation.
    UTF16String text;
    PointF anchor;
    limner::TextAlignment alignment{};
    float fontSize = 0.0f;
    UTF16String fontFamily;
    UTF16String fontStyle;

    boost::intrusive_ptr<const limner::ImageInterface> image;
    /// Null for an image of another back end.
    const RecordedImage* GetRecordedImage() const { return dynamic_cast<const RecordedImage*>(image.get()); }
};

void PrintTo(DrawKind kind, std::ostream* out);
void PrintTo(const DrawCall& call, std::ostream* out);

/// A surface that keeps a list of what is drawn on it, clipped away or not. A clip is reduced to its bounds.
/// It takes the pens, brushes, shaders and paths of a RecordingSupplier, and fonts and images of any back end.
class RecordingSurface : public limner::SurfaceInterface {
public:
    RecordingSurface(const limner::SupplierInterface* supplier, const Rect32& bounds);

    /// While off, the surface follows its state but draws and keeps nothing.
    void SetRecording(bool recording) { mRecording = recording; }
    void ClearCalls();

    /// In the order of drawing.
    const std::vector<DrawCall>& GetCalls() const { return *mCalls; }
    std::vector<DrawCall> GetCalls(DrawKind kind) const;
    std::vector<DrawKind> GetKinds() const;
    std::vector<limner::ColorRGBA> GetColors() const;
    std::vector<UTF16String> GetTexts() const;
    /// The last call that drew the text, so not its shadow. Raises when there is none.
    DrawCall GetTextCall(UTF16StringView text) const;
    /// The colour of the last fill or gradient whose bounds and clip hold the pixel.
    std::optional<limner::ColorRGBA> GetColorAt(const PointF& pixel) const;
    /// The paths that were clipped to, in the form of PathRecord::ToString.
    const std::vector<std::string>& GetClipPaths() const { return mClipPaths; }
    /// How many pushed states are not popped yet.
    int GetStateDepth() const { return static_cast<int>(mStates.size()) - 1; }

    using SurfaceInterface::GetTransform;

    void PushStateStack() override { mStates.push_back(State()); }
    /// Fails the running test when nothing is pushed.
    void PopStateStack() override;
    void SetInterpolationPolicy(limner::InterpolationPolicy policy) override { mStates.back().interpolation = policy; }
    limner::InterpolationPolicy GetInterpolationPolicy() const override { return State().interpolation; }
    void SetAntiAliasPolicy(limner::AntiAliasPolicy policy) override { mStates.back().antiAlias = policy; }
    limner::AntiAliasPolicy GetAntiAliasPolicy() const override { return State().antiAlias; }
    void SetTextDisplayPolicy(limner::TextDisplayPolicy policy) override { mStates.back().textDisplay = policy; }
    limner::TextDisplayPolicy GetTextDisplayPolicy() const override { return State().textDisplay; }

    void Transform(const MatrixF& matrix) override { mStates.back().transform = matrix * State().transform; }
    void GetTransform(MatrixF* matrix) const override { *matrix = State().transform; }

    void Clip(const limner::PathInterface& path, limner::FillType fillType = limner::FillType::Winding) override;
    Rect32 GetClipBounds() const override;
    void GetOutputClipRects(std::vector<Rect32>* rects) const override;

    void PaintRect(const limner::ColorRGBA& color, const RectF& rect) override;
    void FillPath(const limner::BrushInterface& brush, const limner::PathInterface& path,
                  limner::FillType fillType = limner::FillType::Winding) override;
    void StrokePath(const limner::PenInterface& pen, const limner::PathInterface& path) override;
    void StrokePathOver(const limner::PenInterface& pen, const limner::PathInterface& path,
                        const limner::ColorRGBA& beneath) override;
    void ShadePath(const limner::ShaderInterface& shader, const limner::PathInterface& path,
                   limner::FillType fillType = limner::FillType::Winding) override;

    float MeasureStringWidth(const limner::FontInterface& font, const wchar_t* text,
                             int length = limner::kWholeText) override;
    float MeasureMultiLineStringHeight(const limner::FontInterface& font, const wchar_t* text, float width,
                                       int length = limner::kWholeText) override;

    void DrawImageImpl(const limner::ImageInterface& image, const PointF& topLeft, float opacity) override;
    /// Recorded as an image whose bounds are the part's.
    void DrawImagePartImpl(const limner::ImageInterface& image, const Rect32& part, const PointF& topLeft,
                           float opacity) override;
    limner::ImageInterfacePtr GetSurfaceImage() override;
    void Flush() override {}

protected:
    void DrawStringImpl(const limner::BrushInterface& brush, const limner::FontInterface& font, const wchar_t* text,
                        const PointF& anchor, limner::TextAlignment alignment) override;
    void DrawMultiLineStringImpl(const limner::BrushInterface& brush, const limner::FontInterface& font,
                                 const wchar_t* text, const RectF& rect, limner::TextAlignment alignment) override;

private:
    struct SurfaceState {
        RectF clip;
        MatrixF transform;
        limner::AntiAliasPolicy antiAlias = limner::AntiAliasPolicy::None;
        limner::InterpolationPolicy interpolation = limner::InterpolationPolicy::NearestNeighbor;
        limner::TextDisplayPolicy textDisplay = limner::TextDisplayPolicy::System;
    };

    const SurfaceState& State() const { return mStates.back(); }
    DrawCall& Record(DrawKind kind, const RectF& bounds, const limner::ColorRGBA& color);
    DrawCall& RecordPath(DrawKind kind, const PathRecord& path, const limner::ColorRGBA& color);
    void RecordText(DrawCall& call, const limner::FontInterface& font, const wchar_t* text, const PointF& anchor,
                    limner::TextAlignment alignment) const;

    Rect32 mBounds;
    bool mRecording = true;
    std::vector<SurfaceState> mStates;
    std::shared_ptr<std::vector<DrawCall>> mCalls = std::make_shared<std::vector<DrawCall>>();
    std::vector<std::string> mClipPaths;
};

/// A recording surface for the stack, with its own supplier and drawing context.
class RecordingCanvas : public RecordingSurface {
public:
    explicit RecordingCanvas(long width = 1000, long height = 1000);
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    const limner::SupplierInterface* GetSupplier() const override { return &mOwnSupplier; }
    limner::Limner* GetLimner() { return &mLimner; }
    void SetShadersEnabled(bool enabled) { mOwnSupplier.SetShadersEnabled(enabled); }

private:
    RecordingSupplier mOwnSupplier;
    limner::Limner mLimner{&mOwnSupplier, this};
};

} // namespace qelui::testing
