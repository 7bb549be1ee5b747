/*
 * Builds the "arrange" page, which shows arrangement views laying out painted tiles in two
 * sections. The first holds twelve tiles, one of them in a nested column, and actions that change
 * the view or single tiles while it is on show. The second fills a view with sixty tiles and
 * leaves its kind at the default. Handlers run long after the building functions have returned, so
 * they hold counted references to the view and tiles, and keep their one changing value in the
 * page.
 */
#include "frame/Page.h"

#include <qelui/controls/layouts/UI_ArrangementView.h>

#include <array>
#include <random>

namespace gallery {
namespace {

using arrange::GroupArrangementType;

constexpr float kTileHeight = 26;
constexpr float kSpacing = 8;
constexpr float kMargin = 10;
// AddWrapping picks tiles by index up to 5 and AddTiles nests the one at index 7, so both need
// changing if this drops below 8.
constexpr int kTileCount = 12;
constexpr int kCrowdCount = 60;
constexpr float kWrappingHeight = 150;
/// "Widen tile 6" adds this much, and past the widest starts again from the narrowest.
constexpr float kWidening = 40;
// Compared with the width before widening, so a tile may end up wider than this: from 60 the
// presses give 100, 140 and 180, and then 60 again.
constexpr float kWidestTile = 150;
constexpr float kNarrowTile = 60;

struct Kind {
    GroupArrangementType type;
    const wchar_t* name;
};
// "Next kind" steps through these in order, and the first is the one that the view starts with.
constexpr std::array kKinds{
    Kind{GroupArrangementType::HorizontalWrapping, L"horizontal wrapping"},
    Kind{GroupArrangementType::VerticalWrapping, L"vertical wrapping"},
    Kind{GroupArrangementType::Row, L"row"},
    Kind{GroupArrangementType::Column, L"column"},
    Kind{GroupArrangementType::Flipping, L"flipping"},
    Kind{GroupArrangementType::AutoLayout, L"best fit"},
};

/// A named tile, as wide as its name needs.
UI_SubViewPtr MakeTile(const UTF16String& name, float extraWidth)
{
    // The name is captured by value, since the tile paints itself long after the caller's string
    // is gone.
    const auto tile = MakeRef<Canvas>([name](const UI_Node& node, Limner* limner) {
        const RectF bounds = node.UI_GetLocalRectF();
        utils::DrawRect(limner, bounds, Shade(node, 2 * kLineShade));
        utils::DrawRect(limner, bounds.Deflated(1), MixColors(Shade(node, kPanelShade), kAccent, 0.2f));
        PaintText(node, limner, name, bounds.Deflated(6, 0), TextStyle::Body, TextAlignment::Center);
    });
    // The 12 makes up for the 6 that the painter takes off either side of the text. A name 40 wide
    // gets a tile of at least 52, which leaves it just its 40.
    tile->UI_SetLocalRectF({0, 0, TextWidth(name) + 12 + extraWidth, kTileHeight});
    tile->UI_Show(true);
    return tile;
}

/// Fills a view with the twelve tiles of the page, two of which stand in a column of their own.
void AddTiles(UI_ArrangementView& view, std::vector<UI_SubViewPtr>& tiles)
{
    // A fixed seed gives the same widths, 0 to 49 extra, on each run. The remainder is used
    // directly because the standard fixes the numbers of mt19937, but not those of its
    // distributions.
    std::mt19937 random(12);
    for (int i = 0; i < kTileCount; ++i) {
        const auto tile = MakeTile(L"Tile " + ToText(i + 1), static_cast<float>(random() % 50));
        tiles.push_back(tile);
        // Index 7 is "Tile 8". It still goes into the list of tiles, so positions there match the
        // numbers, while "under 8" does not.
        if (i != 7) {
            view.ChildPushBack(tile);
            continue;
        }
        const auto nested = MakeRef<UI_ArrangementView>();
        nested->SetArrangementType(GroupArrangementType::Column);
        nested->SetVerticalSpacing(kSpacing / 2);
        nested->UI_Show(true);
        view.ChildPushBack(nested);
        nested->ChildPushBack(tile);
        nested->ChildPushBack(MakeTile(L"under 8", 0));
    }
}

/// Sixty tiles of mixed sizes, for the default kind, which chooses among all the ways of wrapping them.
void AddCrowd(UI_ArrangementView& view)
{
    std::mt19937 random(60);
    for (int i = 0; i < kCrowdCount; ++i) {
        const auto tile = MakeTile(ToText(i + 1), static_cast<float>(random() % 40));
        RectF frame = tile->UI_GetLocalRectF();
        // Heights run from 17 to 26. The width is drawn before the height for each tile; swapping
        // the two draws would change the whole crowd.
        frame.height = kTileHeight - static_cast<float>(random() % 10);
        tile->UI_SetLocalRectF(frame);
        view.ChildPushBack(tile);
    }
}

void AddWrapping(Page& page)
{
    page.BeginSection(L"Arrangement view", L"Resize the window: the tiles re-wrap, and the separators follow.");
    const auto view = MakeRef<UI_ArrangementView>();
    // Lives in the page, not on the stack, because the "Next kind" handler changes it through a
    // reference.
    auto& kind = page.Keep<std::size_t>(0);
    std::vector<UI_SubViewPtr> tiles;
    view->SetArrangementType(kKinds[kind].type);
    view->SetTopMargin(kSpacing / 2);
    view->SetHorizontalSpacing(kSpacing);
    view->SetVerticalSpacing(kSpacing);
    view->EnableSeparators(true);
    AddTiles(*view, tiles);

    page.AddAction(L"Next kind", [&kind, view, &page] {
        // The remainder leads from the last kind, index 5, back to index 0.
        kind = (kind + 1) % kKinds.size();
        view->SetArrangementType(kKinds[kind].type);
        page.Report(L"Arrangement: " + UTF16String(kKinds[kind].name));
    });
    page.AddAction(L"Separators", [view, &page] {
        view->EnableSeparators(!view->HasSeparators());
        page.Report(view->HasSeparators() ? L"Separators on" : L"Separators off");
    });
    // The actions name their tiles, which stay the same when another tile is removed.
    const UI_SubViewPtr first = tiles[0], third = tiles[2], sixth = tiles[5];
    page.AddAction(L"Hide or show tile 3", [third, view, &page] {
        third->UI_Show(!third->UI_IsShown());
        view->Invalidate();
        page.Report(third->UI_IsShown() ? L"Tile 3 shown" : L"Tile 3 hidden");
    });
    page.AddAction(L"Widen tile 6", [sixth, view, &page] {
        // Taken in the parent's coordinates, the ones in which the frame is set again, so that the
        // tile keeps its place until the view arranges it anew.
        RectF frame = sixth->UI_GetLocalRectF(/*inParent=*/true);
        frame.width = frame.width > kWidestTile ? kNarrowTile : frame.width + kWidening;
        sixth->UI_SetLocalRectF(frame);
        view->Invalidate();
        page.Report(L"Tile 6 is " + ToText(frame.width) + L" wide");
    });
    page.AddAction(L"Remove tile 1", [first, &page] {
        // Once removed, the tile has no parent, so a further press does nothing. The handler's own
        // reference keeps the tile alive.
        if (UI_Node* parent = first->UI_GetParentNode()) {
            parent->ChildRemove(first);
            page.Report(L"Tile 1 removed");
        }
    });

    // The view follows the panel's size through its binding, and the panel the window's width.
    const auto panel = page.AddWide({}, MakePanel(), kWrappingHeight);
    Place(*panel, view, panel->UI_GetLocalRectF().Deflated(kMargin));
}

void AddBestFit(Page& page)
{
    page.BeginSection(L"Best fit", L"Sixty tiles; the default kind picks the way of wrapping them that wastes least.");
    const auto view = MakeRef<UI_ArrangementView>();
    view->SetHorizontalSpacing(kSpacing / 2);
    view->SetVerticalSpacing(kSpacing / 2);
    // No kind is set on this view, which is what leaves the choice of wrapping to its default.
    AddCrowd(*view);
    const auto panel = page.AddFilling(MakePanel());
    Place(*panel, view, panel->UI_GetLocalRectF().Deflated(kMargin));
}

void Build(Page& page)
{
    AddWrapping(page);
    AddBestFit(page);
}

const PageEntry kEntry{PageEntry::Group::Layout, L"arrange", L"Arrangement views that wrap, flip and nest", Build};

} // namespace
} // namespace gallery
