/*
 * Shows how colours come from themes, first on two like panels and then as a palette of all theme
 * colours. GetSeaTheme reads a theme from XML and registers it by name, and AddNamedTheme gives
 * that name to one panel. The drawing functions ask their node for colours at each paint, so the
 * same code paints both panels differently. The brightness actions change the shared theme object
 * and then notify it, which makes the panel repaint.
 */
#include "frame/Page.h"

#include <qelui/core/xml/Parser.h>
#include <qelui/drawing/theme/KeyframeThemeEditor.h>
#include <qelui/drawing/theme/KeyframeThemeParser.h>

#include <cmath>

namespace gallery {
namespace {

// Serves as the key for registering the theme, for finding it again and for the panel's theme
// name, so the three must agree.
constexpr wchar_t kThemeName[] = L"Sea";

// 277 is kColorBackground, 282 kColorText and 18 kColorFocusRing. The text holds its colour and then jumps, so that it
// never fades into the background.
constexpr char kThemeDescription[] = R"(<SeaTheme>
  <ThemeColors>
    <Theme t="0">
      <KeyFrame name="277" h="205" s="0.6" v="0.15"/>
      <KeyFrame name="282" h="190" s="0.1" v="0.95" hold="true"/>
      <KeyFrame name="18" h="40" s="0.8" v="1"/>
    </Theme>
    <KeyFrame name="282" t="0.55" h="205" s="0.6" v="0.12"/>
    <Theme t="1">
      <KeyFrame name="277" h="185" s="0.15" v="0.97"/>
      <KeyFrame name="18" h="15" s="0.8" v="0.8"/>
    </Theme>
  </ThemeColors>
</SeaTheme>)";

ThemePtr GetSeaTheme()
{
    // Parsing happens just once per registered name. A later call, as when the page is built
    // again, finds the theme and skips the block.
    if (!Theme::GetTheme(kThemeName)) {
        const auto theme = MakeRef<KeyframeThemeEditor>();
        // The handler writes into the theme by reference. Registration comes after the parse, so
        // that nobody can look up a theme that is still empty.
        KeyframeThemeParser handler(*theme);
        qelcore::xml::GetParser(handler)->Parse(kThemeDescription);
        Theme::RegisterTheme(kThemeName, theme);
    }
    return Theme::GetTheme(kThemeName);
}

UI_SubViewPtr AddSamplePanel(Page& page, const UTF16String& caption)
{
    const auto panel =
        page.Add(caption, MakeRef<Canvas>([](const UI_Node& node, Limner* limner) {
                     PaintPanel(node, limner);
                     PaintText(node, limner, L"Brightness " + ToText(node.UI_GetCurrentTheme()->GetBrightness()),
                               {14, 8, 200, 24}, TextStyle::Heading);
                 }),
                 420, 110);

    const auto addChild = [&](const UTF16String& text, float x) {
        // The text is captured by value, because the canvas calls this function long after
        // addChild has returned.
        return Place(*panel, MakeRef<Canvas>([text](const UI_Node& node, Limner* limner) {
            const RectF bounds = node.UI_GetLocalRectF();
            // A filled rectangle with a smaller one on top leaves a frame 2 wide in the focus ring
            // colour.
            utils::DrawRect(limner, bounds, node.GetThemeColor(kColorFocusRing));
            utils::DrawRect(limner, bounds.Deflated(2), node.GetThemeColor(kColorBackground));
            PaintText(node, limner, text, bounds, TextStyle::Body, TextAlignment::Center);
        }),
                     {x, 40, 190, 56});
    };
    // The children are 190 wide, so they span 14 to 204 and 216 to 406. In a panel of 420 that
    // leaves 14 free on both sides.
    addChild(L"A child", 14);
    // Beside the plain child, a cached one that kept its old colours after a theme change would
    // stand out.
    addChild(L"A cached child", 216)->UI_SetDrawCachePolicy(UI_Node::DrawCachePolicy::Always);
    return panel;
}

void AddNamedTheme(Page& page)
{
    page.BeginSection(L"A theme for one panel", L"Keyframes from XML, blended by the brightness.");
    AddSamplePanel(page, L"The program's theme");
    const auto panel = AddSamplePanel(page, L"The theme \"Sea\"");
    const ThemePtr theme = GetSeaTheme();
    panel->SetThemeName(kThemeName);
    // Runs on NotifyThemeChanged and asks for a repaint of the panel that uses the theme.
    theme->InstallThemeChangedFunction(page.Hold([panel] { panel->UI_Invalidate(); }));

    page.NewRow();
    // The text colour jumps at 0.55, so 0, 0.25 and 0.5 show the light text and 0.75 and 1 the
    // dark one.
    for (const float brightness : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        page.AddAction(L"Brightness " + ToText(brightness), [&page, theme, brightness] {
            theme->SetBrightness(brightness);
            // Must follow SetBrightness, so that the repaint it sets off finds the new value.
            theme->NotifyThemeChanged();
            page.Report(L"Theme changes so far: " + std::to_wstring(theme->GetThemeChangeCount()));
        });
    }
}

/// Every colour of the node's theme, by id.
class Palette : public UI_SubView {
public:
    static constexpr std::size_t kColumns = 32;
    static constexpr float kCellSide = 26;
    // The division is done in integers before the float comes in, so it counts full rows: 64
    // colours would give 2 rows and a height of 52.
    static constexpr float kHeight = kThemeColorCount / kColumns * kCellSide;

    explicit Palette(Page& page) : mPage(page) {}

    void UI_Draw(Limner* limner) const override
    {
        for (std::size_t id = 0; id < kThemeColorCount; ++id) {
            // The outline keeps a cell visible even where its colour equals the background.
            utils::DrawRect(limner, CellOf(id), Shade(*this, kLineShade));
            utils::DrawRect(limner, CellOf(id).Deflated(1), GetThemeColor(id));
        }
    }

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        for (std::size_t id = 0; id < kThemeColorCount; ++id) {
            // Uses the same CellOf as the drawing, so both agree at any width. A point in the gap
            // between cells matches none and reports nothing.
            if (CellOf(id).Contains(event.GetPosition())) {
                const ColorRGBA color = GetThemeColor(id);
                // Rounds to hundredths: 0.1529 becomes 15.29, then 15, then 0.15.
                const auto text = [](float component) { return ToText(std::round(component * 100) / 100); };
                mPage.Report(L"Colour " + std::to_wstring(id) + L": red " + text(color.red) + L", green " +
                             text(color.green) + L", blue " + text(color.blue) + L", alpha " + text(color.alpha));
            }
        }
        return false;
    }

private:
    /// The columns narrow to fit in a narrow window.
    RectF CellOf(std::size_t id) const
    {
        // Id 277 lands in column 21 of row 8, since 8 * 32 = 256.
        const std::size_t column = id % kColumns, row = id / kColumns;
        // A width of 640 gives steps of 20 and cells 18 wide; from 832 on the step stays at 26.
        const float width = std::min(kCellSide, std::floor(UI_GetLocalRectF().width / kColumns));
        return {static_cast<float>(column) * width, static_cast<float>(row) * kCellSide, width - 2, kCellSide - 2};
    }

    Page& mPage;
};

void Build(Page& page)
{
    AddNamedTheme(page);
    page.BeginSection(L"The palette", L"Point at a colour for its id.");
    page.AddWide({}, MakeRef<Palette>(page), Palette::kHeight);
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"themes",
                       L"Colours by id, for the whole program or a part of the tree", Build};

} // namespace
} // namespace gallery
