/*
 * Logs what a painter does as a list of DrawCall entries, for tests to query, and renders nothing.
 * The drawing methods work out bounds and colour and pass them to Record, which adds a snapshot of
 * the current transform, clip and modes; the callers then fill in path, pen, gradient or text
 * through the returned reference. Clips and recorded bounds are in surface pixels, after the
 * transform, while path texts keep the painter's own coordinates. Clipping takes effect even while
 * recording is off.
 */
#include <qelui/testing/RecordingSurface.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qelui::testing {

using namespace limner;

namespace {

template <typename Member>
std::vector<Member> Collect(const std::vector<DrawCall>& calls, Member DrawCall::* member)
{
    std::vector<Member> values;
    std::ranges::transform(calls, std::back_inserter(values), member);
    return values;
}

} // namespace

// The names are looked up by enumerator value, so their order must follow that of DrawKind.
void PrintTo(DrawKind kind, std::ostream* out)
{
    constexpr const char* kNames[] = {"Fill", "Stroke", "Shade", "Text", "MultiLineText", "Image"};
    *out << kNames[static_cast<int>(kind)];
}

void PrintTo(const DrawCall& call, std::ostream* out)
{
    PrintTo(call.kind, out);
    *out << ' ' << call.bounds << ' ' << call.color << ' ' << call.path << UTF16to8(call.text);
}

RecordingSurface::RecordingSurface(const SupplierInterface* supplier, const Rect32& bounds)
    : SurfaceInterface(supplier), mBounds(bounds), mStates{{.clip = RectF(bounds)}}
{}

// Images from GetSurfaceImage share the list, so they lose their calls as well. The clip state
// stays.
void RecordingSurface::ClearCalls()
{
    mCalls->clear();
    mClipPaths.clear();
}

std::vector<DrawCall> RecordingSurface::GetCalls(DrawKind kind) const
{
    std::vector<DrawCall> calls = GetCalls();
    std::erase_if(calls, [kind](const DrawCall& call) { return call.kind != kind; });
    return calls;
}

std::vector<DrawKind> RecordingSurface::GetKinds() const
{
    return Collect(GetCalls(), &DrawCall::kind);
}

std::vector<ColorRGBA> RecordingSurface::GetColors() const
{
    return Collect(GetCalls(), &DrawCall::color);
}

std::vector<UTF16String> RecordingSurface::GetTexts() const
{
    std::vector<UTF16String> texts = Collect(GetCalls(), &DrawCall::text);
    std::erase(texts, UTF16String());
    return texts;
}

// Searches from the back, so a text drawn twice yields its latest call. A miss throws with the
// list of texts that were drawn.
DrawCall RecordingSurface::GetTextCall(UTF16StringView text) const
{
    const auto found = std::ranges::find(mCalls->rbegin(), mCalls->rend(), text, &DrawCall::text);
    if (found == mCalls->rend())
        throw std::runtime_error(UTF16to8(text) + " is not among " + ::testing::PrintToString(GetTexts()));
    return *found;
}

// The last covering call wins, as later paint lies on top. Coverage goes by bounding box and not
// by the path itself, a shade counts with its first colour, and strokes, texts and images are
// passed over. Without a hit the result is empty.
std::optional<ColorRGBA> RecordingSurface::GetColorAt(const PointF& pixel) const
{
    std::optional<ColorRGBA> color;
    for (const DrawCall& call : GetCalls()) {
        const bool coversArea = call.kind == DrawKind::Fill || call.kind == DrawKind::Shade;
        if (coversArea && call.bounds.Contains(pixel) && call.clip.Contains(pixel))
            color = call.color;
    }
    return color;
}

void RecordingSurface::PopStateStack()
{
    // On failure ASSERT_GT returns from this function, so the pop below is not reached.
    ASSERT_GT(GetStateDepth(), 0) << "A surface state was popped that nobody had pushed.";
    mStates.pop_back();
}

// Narrows the clip to the box around the path, mapped to pixels. Under a scale of 2, a rectangle
// from 10 to 30 cuts a clip of 0 to 50 down to 20 to 50.
void RecordingSurface::Clip(const PathInterface& path, FillType)
{
    const PathRecord& record = GetRecord(path);
    mStates.back().clip = State().clip.Intersection(State().transform.Map(record.GetBounds()));
    if (mRecording)
        mClipPaths.push_back(record.ToString());
}

// The clip is kept in pixels, so it is mapped back through the inverse transform: 100 pixels under
// a scale of 2 are 50 units. A transform without an inverse gives an empty rectangle.
Rect32 RecordingSurface::GetClipBounds() const
{
    MatrixF pixelsToUser = State().transform;
    if (State().clip.IsEmpty() || !pixelsToUser.Invert())
        return {};
    return RoundToIntegerRect(pixelsToUser.Map(State().clip));
}

void RecordingSurface::GetOutputClipRects(std::vector<Rect32>* rects) const
{
    *rects = {RoundToIntegerRect(State().clip)};
}

void RecordingSurface::PaintRect(const ColorRGBA& color, const RectF& rect)
{
    if (!mRecording || rect.IsEmpty())
        return;
    PathRecord path;
    path.Add(PathRecord::Verb::Rect, {rect.x, rect.y, rect.width, rect.height});
    RecordPath(DrawKind::Fill, path, color);
}

void RecordingSurface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fillType)
{
    if (mRecording)
        RecordPath(DrawKind::Fill, GetRecord(path), GetRecordedColor(brush)).fillType = fillType;
}

void RecordingSurface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    if (mRecording && pen.GetWidth() > 0)
        RecordPath(DrawKind::Stroke, GetRecord(path), GetRecordedColor(pen)).pen = GetRecord(pen);
}

void RecordingSurface::StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA& beneath)
{
    if (mRecording && pen.GetWidth() > 0) {
        DrawCall& call = RecordPath(DrawKind::Stroke, GetRecord(path), GetRecordedColor(pen));
        call.pen = GetRecord(pen);
        call.over = beneath;
    }
}

void RecordingSurface::ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fillType)
{
    if (!mRecording)
        return;
    const GradientRecord& gradient = GetRecord(shader);
    DrawCall& call = RecordPath(DrawKind::Shade, GetRecord(path), gradient.colors.front());
    call.gradient = gradient;
    call.fillType = fillType;
}

float RecordingSurface::MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length)
{
    return font.MeasureStringWidth(text, length);
}

float RecordingSurface::MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text, float width,
                                                     int length)
{
    return font.MeasureMultiLineStringHeight(text, width, length);
}

// The opacity test is written so that NaN fails it too. The pixel size is multiplied by the scale
// ratio: 200 pixels at 1/2 are recorded as 100.
void RecordingSurface::DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity)
{
    if (!mRecording || !(opacity > 0 && opacity <= 1))
        return;
    const PointF size(Point32(image.GetWidth(), image.GetHeight()));
    const RectF bounds(topLeft, size * boost::rational_cast<float>(image.GetScaleRatio()));
    Record(DrawKind::Image, bounds, ColorRGBA(1, 1, 1, opacity)).image = &image;
}

// Here topLeft is where the whole image would begin, so a part at x 5 drawn at x 10 is recorded at
// x 15.
void RecordingSurface::DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                                         float opacity)
{
    if (!mRecording || !(opacity > 0 && opacity <= 1))
        return;
    const RectF bounds(topLeft.x + static_cast<float>(part.x), topLeft.y + static_cast<float>(part.y),
                       static_cast<float>(part.width), static_cast<float>(part.height));
    Record(DrawKind::Image, bounds, ColorRGBA(1, 1, 1, opacity)).image = &image;
}

// The image shares the call list instead of copying it, so later drawing on the surface shows up
// in it too.
ImageInterfacePtr RecordingSurface::GetSurfaceImage()
{
    const auto image = MakeRef<RecordedImage>(mBounds.width, mBounds.height);
    image->calls = mCalls;
    return image;
}

void RecordingSurface::DrawStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                      const PointF& anchor, TextAlignment alignment)
{
    if (!mRecording || !text || !*text)
        return;
    const float width = font.MeasureStringWidth(text);
    // The anchor lies on the baseline, and the alignment says how much of the width lies left of
    // it: a width of 40 at fraction 0.5 and anchor x 100 begins at 80.
    const RectF bounds(anchor.x - GetAnchorFraction(alignment) * width, anchor.y - font.GetAscent(), width,
                       font.GetAscent() + font.GetDescent());
    RecordText(Record(DrawKind::Text, bounds, GetRecordedColor(brush)), font, text, anchor, alignment);
}

void RecordingSurface::DrawMultiLineStringImpl(const BrushInterface& brush, const FontInterface& font,
                                               const wchar_t* text, const RectF& rect, TextAlignment alignment)
{
    if (mRecording && text && *text)
        RecordText(Record(DrawKind::MultiLineText, rect, GetRecordedColor(brush)), font, text, rect.Origin(),
                   alignment);
}

// The reference is meant for filling in the rest at once; recording another call may move the
// elements of the list and invalidate it.
DrawCall& RecordingSurface::Record(DrawKind kind, const RectF& bounds, const ColorRGBA& color)
{
    const auto& [clip, transform, antiAlias, interpolation, textDisplay] = State();
    return mCalls->emplace_back(
        DrawCall{kind, transform.Map(bounds), color, clip, transform, antiAlias, interpolation});
}

DrawCall& RecordingSurface::RecordPath(DrawKind kind, const PathRecord& path, const ColorRGBA& color)
{
    DrawCall& call = Record(kind, path.GetBounds(), color);
    call.path = path.ToString();
    return call;
}

void RecordingSurface::RecordText(DrawCall& call, const FontInterface& font, const wchar_t* text, const PointF& anchor,
                                  TextAlignment alignment) const
{
    call.text = text;
    call.anchor = State().transform.Map(anchor);
    call.alignment = alignment;
    call.fontSize = font.GetSize();
    // Other fonts leave the family and style of the call unset.
    if (const auto* fixedFont = dynamic_cast<const FixedWidthFont*>(&font)) {
        call.fontFamily = fixedFont->GetFamily();
        call.fontStyle = fixedFont->GetStyle();
    }
}

RecordingCanvas::RecordingCanvas(long width, long height) : RecordingSurface(nullptr, Rect32(0, 0, width, height))
{
    SetNotToBeDeleted();
}

} // namespace qelui::testing
