/*
 * Paints one sampler of shapes by three routes, then rows of truncated text, zoomed pictures, and
 * a colour and an image that go through colour management. The paint functions draw from the node
 * and limner they are handed, which lets the same one serve a plain canvas, a native window and a
 * cached canvas. For managed colours, HostColor and HostImage pack their values into Colors and
 * call Manage, and the callback ConvertToSepia writes the results into the buffer they passed.
 */
#include "frame/Page.h"

#include <qelui/drawing/color/ColorManagement.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/ui/window/OS_ViewContainer.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <array>

namespace gallery {
namespace {

constexpr ColorRGBA kOrange{0.95f, 0.6f, 0.15f};
constexpr ColorRGBA kGreen{0.25f, 0.7f, 0.4f};

// Looks the picture up at each paint and draws nothing if there is none. The surface is part of
// the lookup, so the variant can follow the scale that is being drawn at.
void PaintPicture(Limner* limner, const PointF& topLeft)
{
    const UI_NodeManager* const manager = UI_NodeManager::Get();
    SurfaceInterface* const surface = limner->GetSurface();
    if (const auto image = manager->GetLimnerImageResourceCache()->GetImage(
            manager->GetResourceManager(), limner->GetSupplier(), "SP_Info_Sm_N", ImageFileType::PNG, surface))
        surface->DrawImage(*image, topLeft);
}

// The panel goes first, as the background. Columns start at 12, 77, 142 and 207, which is 54 wide
// plus a gap of 11; the last ends at 261 and leaves the margin of 12 in a width of 273. A gradient
// spans two columns: 54 + 11 + 54 = 119.
void PaintSampler(const UI_Node& node, Limner* limner)
{
    SurfaceInterface* const surface = limner->GetSurface();
    const SupplierInterface* const supplier = limner->GetSupplier();
    PaintPanel(node, limner);
    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);

    utils::DrawRect(limner, {12, 12, 54, 40}, kAccent);
    utils::DrawRoundedFill(limner, {77, 12, 54, 40}, kOrange, 10);
    utils::DrawOutline(limner, {142, 12, 54, 40}, kGreen, 10, utils::kAllCorners, 2);
    PathP ellipse;
    GetEllipsePath(supplier, {207, 12, 54, 40}, &ellipse);
    surface->FillPath(BrushP(supplier, kGreen), ellipse);

    utils::DrawGradient(limner, {12, 62, 119, 40}, kAccent, kGreen, 0.5f, utils::kGradientLeftToRight);
    utils::DrawRoundedGradient(limner, {142, 62, 119, 40}, 10, kOrange, kAccent, 0.5f, utils::kGradientTopToBottom);

    RectF arrow(12, 116, 16, 16);
    for (const bool vertical : {false, true}) {
        for (const bool reversed : {true, false}) {
            // A state for each arrow, so that what DrawArrowFace sets on the surface does not
            // carry over to the next one.
            const ScSurfaceState arrowState(surface);
            utils::DrawArrowFace(/*pressed=*/false, vertical, reversed, arrow, limner, node.UI_GetCurrentTheme());
            arrow.x += arrow.width + 2;
        }
    }
    PaintPicture(limner, {96, 112});
    PaintText(node, limner, L"Sphinx of black quartz", {132, 112, 136, 24});
}

void AddSamplers(Page& page)
{
    constexpr float kWidth = 273, kHeight = 146;
    page.BeginSection(L"Shapes", L"Three ways to the same picture.");
    page.Add(L"Drawn at each paint", MakeRef<Canvas>(PaintSampler), kWidth, kHeight);

    const auto adapter =
        page.Add(L"In a double-buffered native window", MakeRef<UI_OSSubViewAdapter>(), kWidth, kHeight);
    const auto container = MakeRef<OS_ViewContainer>(/*doubleBuffered=*/true);
    Place(*container, MakeRef<Canvas>(PaintSampler), adapter->UI_GetLocalRectF());
    HostNativeView(*adapter, container);
    // The canvas sits in a native container and not directly among the page's nodes, so a change
    // of theme has to invalidate that container itself. The function held by the page also keeps
    // the container referenced.
    InstallThemeChangedFunction(page.Hold([container] { container->UI_Invalidate(); }));

    page.Add(L"Replayed from a cache", MakeRef<Canvas>(PaintSampler), kWidth, kHeight)
        ->UI_SetDrawCachePolicy(UI_Node::DrawCachePolicy::Always);
}

void AddTruncation(Page& page)
{
    page.BeginSection(L"Truncation", L"The underline stays under its letter, or goes with it.");

    const auto add = [&](const wchar_t* caption, TextTruncation truncation, const wchar_t* text,
                         std::size_t underlined) {
        constexpr float kRowHeight = 22;
        static constexpr std::array kWidths{273.0f, 190.0f, 150.0f, 110.0f, 70.0f, 30.0f};
        // Captures by value, because the canvas paints long after `add` has returned. The text
        // stays a bare pointer, which works because the callers pass string literals.
        const auto paint = [=](const UI_Node& node, Limner* limner) {
            RectF row(0, 0, 0, kRowHeight - 2);
            // The same text in ever narrower rows, from 273 down to 30; with 4 off each side, the
            // last leaves 22 for the text. Six rows of 22 make the canvas 132 high.
            for (const float width : kWidths) {
                row.width = width;
                utils::DrawRect(limner, row, Shade(node, kHoverShade));
                utils::DrawString(limner, GetFontName(kFontUI).c_str(), node.GetThemeColor(kColorText), text,
                                  row.Deflated(4, 0), 12, TextAlignment::Left, truncation, /*showUnderline=*/true,
                                  /*mnemonic=*/true, underlined);
                row.y += kRowHeight;
            }
        };
        page.Add(caption, MakeRef<Canvas>(paint), kWidths.front(), kRowHeight * kWidths.size());
    };
    // The view covers a whole literal, so data() ends in a null as the const wchar_t* parameter
    // needs. find() gives 15, the index of the underlined "e" of "every".
    constexpr std::wstring_view kSentence = L"Save a copy of every open document";
    add(L"Cut", TextTruncation::End, kSentence.data(), kSentence.find(L"every"));
    add(L"Ellipsis at the end", TextTruncation::EndEllipsis, kSentence.data(), kSentence.find(L"every"));
    add(L"Ellipsis in the middle", TextTruncation::PathEllipsis, L"C:\\Projects\\Autumn\\Drafts\\Notes.txt", 0);
}

void AddZoom(Page& page)
{
    const auto paint = [](const UI_Node& node, Limner* limner) {
        PaintPicture(limner, {0, 0});
        PaintText(node, limner, L"Zoom", {28, 0, 40, 24});
    };
    for (const float zoom : {1.0f, 2.0f}) {
        const auto panel = page.Add(L"Zoom " + ToText(zoom), MakePanel(), 200, 88);
        // Keeps the panel itself at 200 by 88 while its child is scaled: at zoom 2 the canvas at
        // 10, 10 of 70 by 24 covers 20, 20 to 160, 68, still inside the panel.
        panel->UI_SetMatrixOnlyForChildren(true);
        panel->UI_SetMatrix(ScaleMatrixF::Scaling(zoom, zoom));
        Place(*panel, MakeRef<Canvas>(paint), {10, 10, 70, 24});
    }
}

/// What this host's colour management converts: colours, which it shows in sepia.
struct Colors : OpaqueApplicationData {
    std::vector<ColorRGBA> values;
};

// `data` has to be a Colors, as the cast is unchecked, and `target` needs room for one ColorRGBA
// per value. Grey is the plain mean: kOrange gives 1.7 / 3 = 0.567, and so 0.567, 0.453, 0.312.
void ConvertToSepia(const ColorDestinationProfile&, const OpaqueApplicationData& data, void* target)
{
    auto* converted = static_cast<ColorRGBA*>(target);
    for (const ColorRGBA& color : static_cast<const Colors&>(data).values) {
        const float grey = (color.red + color.green + color.blue) / 3;
        *converted++ = {grey, grey * 0.8f, grey * 0.55f};
    }
}

struct HostColor : AbstractColor {
    bool IsManaged() const override { return true; }

    ColorRGBA Convert(const ColorDestinationProfile& destination) const override
    {
        Colors colors;
        // Exactly one value, because the target passed to Manage is a single ColorRGBA.
        colors.values = {kOrange};
        ColorRGBA converted;
        Manage(destination, colors, &converted);
        return converted;
    }
};

/// A ramp from black to white.
struct HostImage : ManagedImage {
    void Convert(const ImageDestinationProfile& destination, void* pixels) const override
    {
        const Rect32 whole = destination.GetBounds(), part = destination.GetSubregion();
        Colors row;
        for (long x = part.x; x < part.Right(); ++x) {
            // Measured against the whole image and not the part, so that pieces painted separately
            // join up: in an image 200 wide that starts at 0, a part starting at x 50 begins at
            // 0.25.
            const float level = static_cast<float>(x - whole.x) / static_cast<float>(whole.width);
            row.values.emplace_back(level, level, level);
        }
        std::vector<ColorRGBA> converted(row.values.size());
        Manage(destination, row, converted.data());

        auto* byte = static_cast<unsigned char*>(pixels);
        // The ramp does not vary from top to bottom, so one converted row is written out `height`
        // times. Pixels are four bytes, alpha first, with no padding between rows.
        for (long y = 0; y < part.height; ++y) {
            for (const ColorRGBA& color : converted) {
                for (const float component : {color.alpha, color.red, color.green, color.blue})
                    *byte++ = SaturatingCast<unsigned char>(component * 255);
            }
        }
    }
};

void AddColorManagement(Page& page)
{
    // Set before the two canvases are added, so that it is in place when they first paint.
    SetColorManagementCallback(ConvertToSepia);
    page.Add(L"A managed colour", MakeRef<Canvas>([](const UI_Node& node, Limner* limner) {
                 PaintColorManagedRect(*limner, node.UI_GetLocalRectF(), node.UI_LocalToGlobal(Point32()),
                                       MakeRef<HostColor>());
             }),
             200, 88);
    page.Add(L"A managed image", MakeRef<Canvas>([](const UI_Node& node, Limner* limner) {
                 PaintColorManagedImage(*limner, node.UI_GetLocalRectF(), node.UI_LocalToGlobal(Point32()),
                                        MakeRef<HostImage>());
             }),
             200, 88);
}

void Build(Page& page)
{
    AddSamplers(page);
    AddTruncation(page);
    // AddZoom and AddColorManagement share this section; the two calls before it begin their own.
    page.BeginSection(L"Scale and colour management",
                      L"A zoomed image switches to its finer variant. The host's callback converts to sepia.");
    AddZoom(page);
    AddColorManagement(page);
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"drawing",
                       L"Shapes, text and images through the drawing interfaces", Build};

} // namespace
} // namespace gallery
