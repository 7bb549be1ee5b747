/*
 * Creates drawing resources that remember how they were built and render nothing. Paths, pens,
 * brushes and shaders keep their input as plain records, which GetRecord and GetRecordedColor hand
 * out again after a checked downcast; RecordingSurface reads them when it draws. Fonts measure by
 * a fixed character width, and images made from PNG data take only the size from the header, so
 * results depend on the input and not on installed fonts or a decoder.
 */
#include <qelui/testing/RecordingSupplier.h>

#include <qelui/core/files/ByteStream.h>
#include <qelui/drawing/limner/BasicSurfaceReferenceInterface.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/testing/RecordingSurface.h>

#include <span>
#include <sstream>

namespace qelui::testing {

using namespace limner;
using Verb = PathRecord::Verb;

namespace {

class RecordedPath : public PathInterface {
public:
    void MoveTo(const PointF& point) override { record.Add(Verb::Move, {point.x, point.y}); }
    void LineTo(const PointF& point) override { record.Add(Verb::Line, {point.x, point.y}); }
    void BezierTo(const PointF& a, const PointF& b, const PointF& end) override
    {
        record.Add(Verb::Bezier, {a.x, a.y, b.x, b.y, end.x, end.y});
    }
    void AddRect(const RectF& rect) override { record.Add(Verb::Rect, {rect.x, rect.y, rect.width, rect.height}); }
    void AddArc(const PointF& center, float radius, float startAngle, float sweepAngle) override
    {
        record.Add(Verb::Arc, {center.x, center.y, radius, startAngle, sweepAngle});
    }
    void ClosePath() override { record.Add(Verb::Close, {}); }

    PathRecord record;
};

class RecordedPen : public PenInterface {
public:
    RecordedPen(const ColorRGBA& color, float width) : color(color), record{.width = width} {}

    void SetWidth(float width) override { record.width = width; }
    float GetWidth() const override { return record.width; }
    void SetMiterLimit(float limit) override { record.miterLimit = limit; }
    float GetMiterLimit() const override { return record.miterLimit; }
    void SetLineJoin(LineJoin join) override { record.join = join; }
    LineJoin GetLineJoin() const override { return record.join; }
    void SetLineCap(LineCap cap) override { record.cap = cap; }
    LineCap GetLineCap() const override { return record.cap; }
    void SetDashArray(const float* dashes, int count) override { record.dashes.assign(dashes, dashes + count); }
    void GetDashArray(int count, float* dashes) const override
    {
        std::copy_n(record.dashes.begin(), std::min(count, GetDashCount()), dashes);
    }
    int GetDashCount() const override { return static_cast<int>(record.dashes.size()); }

    ColorRGBA color;
    PenRecord record;
};

struct RecordedBrush : BrushInterface {
    explicit RecordedBrush(const ColorRGBA& color) : color(color) {}

    ColorRGBA color;
};

// Inheriting the record beside the interface lets GetRecord reach it by a cross-cast from
// ShaderInterface, with one function for linear and radial shaders alike.
template <typename Interface>
struct RecordedShader : Interface, GradientRecord {
    explicit RecordedShader(GradientRecord record) : GradientRecord(std::move(record)) {}
};

// Resources reach the surface as interfaces, so the concrete type is checked at run time. A
// resource of another kind of supplier throws instead of being misread.
template <typename Recorded, typename Interface>
const Recorded& As(const Interface& resource)
{
    const auto* recorded = dynamic_cast<const Recorded*>(&resource);
    if (!recorded)
        ThrowDrawingError(DrawingError::Unspecified);
    return *recorded;
}

// A null text gives an empty view, a negative length reads up to the terminator, and any other
// length is taken as it is, without looking for one.
UTF16StringView ViewOf(const wchar_t* text, int length)
{
    return !text ? UTF16StringView() : length < 0 ? UTF16StringView(text) : UTF16StringView(text, length);
}

/// The ends of an arc, and where it crosses the axes.
void AddArcExtremes(std::vector<PointF>& points, const PointF& center, float radius, float start, float sweep)
{
    constexpr float kQuarter = 90.0f;
    const auto addPoint = [&](float angle) {
        const double radians = qelcore::math::DegreesToRadians<double>(angle);
        // The cosine of 90 degrees comes out near 6e-17 in floating point; such residue is snapped
        // to zero so that the point lands exactly on the axis.
        const auto exact = [](double value) { return std::abs(value) < 1e-9 ? 0.0f : static_cast<float>(value); };
        points.push_back(center + PointF(exact(std::cos(radians)), exact(std::sin(radians))) * radius);
    };
    // A negative sweep runs backwards, so the ends are sorted: start 90 with sweep -90 covers 0 to
    // 90.
    const float from = std::min(start, start + sweep);
    const float to = std::max(start, start + sweep);
    addPoint(from);
    // Four quarter turns from the first axis at or after the start cover one full turn. Angles
    // past the end are clamped to it and only repeat that point: for 45 to 135 the loop adds 90,
    // 135, 135 and 135.
    for (int i = 0; i < 4; ++i)
        addPoint(std::min((std::ceil(from / kQuarter) + i) * kQuarter, to));
    addPoint(to);
}

RecordedImage* NewImageFromPNG(std::span<const std::uint8_t> bytes, const UTF16String& name)
{
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G'};
    constexpr std::size_t kWidthOffset = 16;
    constexpr std::size_t kHeightOffset = 20;
    // The length is tested first, since first<4>() and the size fields below need their bytes to
    // be there. The height ends at byte 24, so shorter data throws.
    if (bytes.size() < kHeightOffset + 4 || !std::ranges::equal(bytes.first<4>(), kSignature))
        ThrowDrawingError(DrawingError::UnableToReadImageFile);

    const auto bigEndian = [&](std::size_t at) {
        // PNG stores integers with the high byte first: 00 00 01 2C gives 1 << 8 | 44, which is
        // 300.
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    return new RecordedImage(bigEndian(kWidthOffset), bigEndian(kHeightOffset), name);
}

} // namespace

FixedWidthFont::FixedWidthFont(float size, UTF16String family, UTF16String style)
    : mSize(size), mFamily(std::move(family)), mStyle(std::move(style))
{}

float FixedWidthFont::MeasureStringWidth(const wchar_t* text, int length) const
{
    return ViewOf(text, length).size() * CharWidth(mSize);
}

// Wraps by column and not by word. With a character width of 10 and a width of 25, "abc" takes two
// lines, because c would end at 30. A width of zero or less turns wrapping off.
float FixedWidthFont::MeasureMultiLineStringHeight(const wchar_t* text, float width, int length) const
{
    int lines = 0;
    int column = 0;
    for (const wchar_t character : ViewOf(text, length)) {
        if (character == L'\r')
            continue;
        const bool isFull = character != L'\n' && width > 0 && (column + 1) * CharWidth(mSize) > width;
        // A line is counted when its first character arrives, be it a line break. So a break at
        // the very end opens no further line, two breaks between a and b make three lines, and
        // empty text has no height.
        if (column == 0 || isFull) {
            ++lines;
            column = 0;
        }
        column = character == L'\n' ? 0 : column + 1;
    }
    return lines * LineHeight(mSize);
}

// Rounding to two decimals keeps small float noise out of comparisons: 0.333 is written as 0.33.
std::string PathRecord::ToString() const
{
    std::ostringstream out;
    for (const Step& step : mSteps) {
        out << (&step == &mSteps.front() ? "" : " ") << static_cast<char>(step.verb);
        for (const float value : step.values)
            out << ' ' << std::round(value * 100.0) / 100.0 + 0.0; // The sum turns -0 into 0.
    }
    return out.str();
}

// The result encloses the path but may be larger: the control points of a Bezier count like its
// ends, although the curve may not reach them. Pen width plays no part.
RectF PathRecord::GetBounds() const
{
    std::vector<PointF> points;
    for (const auto& [verb, values] : mSteps) {
        if (verb == Verb::Arc) {
            AddArcExtremes(points, {values[0], values[1]}, values[2], values[3], values[4]);
        } else if (verb == Verb::Rect) {
            points.insert(points.end(), {{values[0], values[1]}, {values[0] + values[2], values[1] + values[3]}});
        } else {
            for (std::size_t i = 0; i < values.size(); i += 2)
                points.emplace_back(values[i], values[i + 1]);
        }
    }
    RectF bounds;
    return *BoundingRectOfPoints(&bounds, points.data(), static_cast<int>(points.size()));
}

RecordedImage::RecordedImage(int pixelWidth, int pixelHeight, UTF16String name)
    : pixelWidth(pixelWidth), pixelHeight(pixelHeight), name(std::move(name))
{}

// A clip region takes precedence over the clip of the DC. Either one is reduced to its bounding
// box, so the surface also covers the gaps of a complex region.
SurfaceInterface* RecordingSupplier::NewWindowSurface(HDC dc, HRGN clipRegion, bool) const
{
    RECT box{};
    if (clipRegion)
        GetRgnBox(clipRegion, &box);
    else
        GetClipBox(dc, &box);
    return new RecordingSurface(this, Rect32::FromEdges(box.left, box.top, box.right, box.bottom));
}

SurfaceInterface* RecordingSupplier::NewLayerSurface(SurfaceInterface* reference, bool opaque,
                                                     const Rect32* limit) const
{
    // The smart pointer frees the layer if the clipping throws; release hands it to the caller
    // only at the end.
    auto layer = std::make_unique<BasicSurfaceReferenceInterface>(this, reference, opaque, limit);
    if (limit)
        layer->ClipToReferenceSurface(this);
    return layer.release();
}

SurfaceInterface* RecordingSupplier::NewBitmapSurface(unsigned width, unsigned height, bool) const
{
    return new RecordingSurface(this, Rect32(0, 0, SaturatingCast<long>(width), SaturatingCast<long>(height)));
}

SurfaceInterface* RecordingSupplier::NewBufferSurface(unsigned width, unsigned height, int, PixelLayout, void*,
                                                      DataDeleterPtr) const
{
    return NewBitmapSurface(width, height, /*forScreen=*/false);
}

PenInterface* RecordingSupplier::NewPen(const ColorRGBA& color, float width) const
{
    return new RecordedPen(color, width);
}

BrushInterface* RecordingSupplier::NewSolidBrush(const ColorRGBA& color) const
{
    return new RecordedBrush(color);
}

PathInterface* RecordingSupplier::NewPath() const
{
    return new RecordedPath;
}

// The count is tested before the positions, because those tests read the first and the last
// element. Positions must begin at exactly 0 and end at exactly 1, and the two points must differ.
LinearShaderInterface* RecordingSupplier::NewLinearShader(const PointF& start, const PointF& end,
                                                          const ColorRGBA* colors, const float* positions,
                                                          unsigned count) const
{
    // As strict as GDI+, so that a painter that would fail in a window fails here too.
    if (count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f || start == end)
        ThrowDrawingError(DrawingError::Unspecified);
    return new RecordedShader<LinearShaderInterface>(
        {start, end, {colors, colors + count}, {positions, positions + count}});
}

RadialShaderInterface* RecordingSupplier::NewRadialShader(const PointF& center, const PointF& rim,
                                                          const ColorRGBA& centerColor, const ColorRGBA& rimColor) const
{
    return new RecordedShader<RadialShaderInterface>({center, rim, {centerColor, rimColor}, {0.0f, 1.0f}});
}

FontInterface* RecordingSupplier::NewFont(const wchar_t* family, const wchar_t* style, float size) const
{
    return new FixedWidthFont(size, family ? family : L"", style ? style : L"");
}

ImageInterface* RecordingSupplier::NewImage(const qelcore::filesupport::File& file) const
{
    return NewImageFromPNG(qelcore::filesupport::ReadWholeFile(file), file.FullPath());
}

ImageInterface* RecordingSupplier::NewImage(const utility::ResourceManager& resources, const UTF16String& name) const
{
    utility::ResourceManager::Bytes bytes;
    resources.GetBinary(name, L"png", &bytes);
    // The buffer may go after this, as the image keeps only the size and the name. An empty buffer
    // fails the length check and throws.
    return NewImageFromPNG(bytes, name);
}

// The file type is not consulted: the signature decides, so data in another format throws. These
// images have an empty name.
ImageInterface* RecordingSupplier::NewImage(ImageFileType, const void* bytes, std::size_t byteCount) const
{
    return NewImageFromPNG({static_cast<const std::uint8_t*>(bytes), byteCount}, {});
}

ImageInterface* RecordingSupplier::NewImageBuffer(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                                  void* pixels, DataDeleterPtr owner) const
{
    auto* image = new RecordedImage(SaturatingCast<int>(width), SaturatingCast<int>(height));
    image->pixels = pixels;
    image->rowBytes = rowBytes;
    image->layout = layout;
    image->owner = std::move(owner);
    return image;
}

// The reference points into the path object and is valid only as long as that lives.
const PathRecord& GetRecord(const PathInterface& path)
{
    return As<RecordedPath>(path).record;
}

const GradientRecord& GetRecord(const ShaderInterface& shader)
{
    return As<GradientRecord>(shader);
}

const PenRecord& GetRecord(const PenInterface& pen)
{
    return As<RecordedPen>(pen).record;
}

ColorRGBA GetRecordedColor(const PenInterface& pen)
{
    return As<RecordedPen>(pen).color;
}

ColorRGBA GetRecordedColor(const BrushInterface& brush)
{
    return As<RecordedBrush>(brush).color;
}

} // namespace qelui::testing
