#pragma once

#include <qelui/drawing/limner/Limner.h>

#include <string>
#include <vector>

namespace qelui::testing {

struct DrawCall;

/// A font whose measures are easy to work out by hand: every character is half the size wide, the ascent is the size,
/// the descent a quarter of it, and there is no leading. Lines break at line feeds and after any character.
class FixedWidthFont : public limner::FontInterface {
public:
    explicit FixedWidthFont(float size, UTF16String family = {}, UTF16String style = {});

    static constexpr float CharWidth(float size) { return size / 2; }
    static constexpr float LineHeight(float size) { return size + size / 4; }

    const UTF16String& GetFamily() const { return mFamily; }
    const UTF16String& GetStyle() const { return mStyle; }

    float GetAscent() const override { return mSize; }
    float GetDescent() const override { return LineHeight(mSize) - mSize; }
    float GetSize() const override { return mSize; }
    float GetLeading() const override { return 0.0f; }
    float MeasureStringWidth(const wchar_t* text, int length = limner::kWholeText) const override;
    float MeasureMultiLineStringHeight(const wchar_t* text, float width,
                                       int length = limner::kWholeText) const override;

private:
    float mSize;
    UTF16String mFamily;
    UTF16String mStyle;
};

/// The steps that a path was built from.
class PathRecord {
public:
    enum class Verb : char { Move = 'M', Line = 'L', Bezier = 'C', Rect = 'R', Arc = 'A', Close = 'Z' };

    void Add(Verb verb, std::vector<float> values) { mSteps.push_back({verb, std::move(values)}); }

    /// The verbs with their arguments, to two decimals: "M 0 0 L 5 0 A 5 5 5 270 90 R 1 1 8 8 Z".
    std::string ToString() const;
    /// Encloses all points, control points too, and all arcs.
    RectF GetBounds() const;

private:
    struct Step {
        Verb verb;
        std::vector<float> values;
    };

    std::vector<Step> mSteps;
};

/// For a radial gradient, `start` is the centre and `end` the point on the rim.
struct GradientRecord {
    PointF start;
    PointF end;
    std::vector<limner::ColorRGBA> colors;
    std::vector<float> positions;
};

struct PenRecord {
    float width = 0.0f;
    float miterLimit = 3.0f;
    limner::LineJoin join = limner::LineJoin::Miter;
    limner::LineCap cap = limner::LineCap::Flat;
    std::vector<float> dashes;
};

/// An image that has a size and knows where it came from.
class RecordedImage : public limner::ImageInterface {
public:
    RecordedImage(int pixelWidth, int pixelHeight, UTF16String name = {});

    int GetWidth() const override { return AdjustForScaleRatio(pixelWidth); }
    int GetHeight() const override { return AdjustForScaleRatio(pixelHeight); }

    int pixelWidth;
    int pixelHeight;
    /// The resource's name or the file's path.
    UTF16String name;

    /// For the image of a surface, as of a cache: what was drawn on it.
    std::shared_ptr<const std::vector<DrawCall>> calls;

    /// For an image over a caller's memory.
    const void* pixels = nullptr;
    int rowBytes = 0;
    limner::PixelLayout layout{};
    limner::DataDeleterPtr owner;
};

/// A back end that needs no GDI+ and makes RecordingSurfaces, FixedWidthFonts and RecordedImages.
/// Of encoded images it reads the size of a PNG and refuses all else.
class RecordingSupplier : public limner::SupplierInterface {
public:
    using SupplierInterface::NewLinearShader;

    limner::SurfaceInterface* NewWindowSurface(HDC dc, HRGN clipRegion, bool forScreen) const override;
    /// The layer draws straight on its reference.
    limner::SurfaceInterface* NewLayerSurface(limner::SurfaceInterface* reference, bool opaque,
                                              const Rect32* limit) const override;
    limner::SurfaceInterface* NewBitmapSurface(unsigned width, unsigned height, bool forScreen) const override;
    limner::SurfaceInterface* NewBufferSurface(unsigned width, unsigned height, int rowBytes,
                                               limner::PixelLayout layout, void* pixels,
                                               limner::DataDeleterPtr owner) const override;

    limner::PenInterface* NewPen(const limner::ColorRGBA& color, float width) const override;
    limner::BrushInterface* NewSolidBrush(const limner::ColorRGBA& color) const override;
    limner::PathInterface* NewPath() const override;

    bool SupportsLinearShaders() const override { return GetShadersEnabled(); }
    limner::LinearShaderInterface* NewLinearShader(const PointF& start, const PointF& end,
                                                   const limner::ColorRGBA* colors, const float* positions,
                                                   unsigned count) const override;
    bool SupportsRadialShaders() const override { return GetShadersEnabled(); }
    limner::RadialShaderInterface* NewRadialShader(const PointF& center, const PointF& rim,
                                                   const limner::ColorRGBA& centerColor,
                                                   const limner::ColorRGBA& rimColor) const override;

    bool SupportsFonts() const override { return true; }
    limner::FontInterface* NewFont(const wchar_t* family, const wchar_t* style, float size) const override;

    limner::ImageInterface* NewImage(const qelcore::filesupport::File& file) const override;
    limner::ImageInterface* NewImage(const utility::ResourceManager& resources, const UTF16String& name) const override;
    limner::ImageInterface* NewImage(limner::ImageFileType type, const void* bytes,
                                     std::size_t byteCount) const override;
    limner::ImageInterface* NewImageBuffer(unsigned width, unsigned height, int rowBytes, limner::PixelLayout layout,
                                           void* pixels, limner::DataDeleterPtr owner) const override;
};

/// What a resource of a RecordingSupplier holds. One of another back end raises DrawingError::Unspecified.
const PathRecord& GetRecord(const limner::PathInterface& path);
const GradientRecord& GetRecord(const limner::ShaderInterface& shader);
const PenRecord& GetRecord(const limner::PenInterface& pen);
limner::ColorRGBA GetRecordedColor(const limner::PenInterface& pen);
limner::ColorRGBA GetRecordedColor(const limner::BrushInterface& brush);

} // namespace qelui::testing
