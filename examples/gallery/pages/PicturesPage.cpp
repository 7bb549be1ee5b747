/*
 * Shows artwork and mouse cursors as cells in a grid, each drawn once at 1x and once at 2x. Build
 * opens a section, makes a Sheet sized for a known number of cells and fills it; the Sheet passes
 * the cells to a SheetBlock, which places them again whenever its size or content changes. A Cell
 * carries a paint function and reports its tooltip to the page when the pointer enters it.
 * Pictures are looked up in the image cache at each paint, while a cursor's picture is read from
 * the system once, as the page is built.
 */
#include "frame/Page.h"

#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/platform/win32/Handles.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace gallery {
namespace {

using namespace utility;

// Base names: AddPictures appends "_D" to them at paint time when the icon type is light, so an
// entry here is written without that suffix.
constexpr const char* kMarks[] = {"SP_IconWell_N",
                                  "SP_ConstrainedProportions_Sm_N",
                                  "SP_UnconstrainedProportions_Sm_N",
                                  "SP_LockAll_Xs_N",
                                  "SP_UnlockAll_Xs_N",
                                  "SP_ClearEditControl_Xs_N",
                                  "SP_ClearEditControl_Xs_R",
                                  "SP_GoTo_Md_N",
                                  "SP_SearchMagnify_Wi_N",
                                  "SP_SearchMagnifyDropDown_Wi_N",
                                  "SP_SearchStop_14x14_N",
                                  "SP_Slider_N",
                                  "SP_SliderRight_N",
                                  "SP_FBColorSwapper_Xs_N",
                                  "SP_FBColorDefault_Xs_N",
                                  "SP_FBColorDefaultRev_Xs_N",
                                  "SP_Pickwhip_Xs_N",
                                  "SP_Gripper_3x10_N",
                                  "SP_HorizToolbarGripper_3x20_N",
                                  "SP_VertToolbarGripper_19x4_N",
                                  "SP_Close_5x7_N",
                                  "SP_Close_5x7_R",
                                  "SP_Flyout_SM_N",
                                  "SP_SortArrowUp_14x8_N",
                                  "SP_SortArrow_14x8_N",
                                  "SP_SelectedToolFlyout_Xs_N",
                                  "TR7_Popup_ToolSelect",
                                  "SP_TearOff_8x16_N",
                                  "SP_Chevron_Sm_N",
                                  "SP_Add_Sm_N",
                                  "SP_Close_Xs_N",
                                  "SP_Pause_Xs_N",
                                  "SP_Play_Xs_N",
                                  "SP_Error_Sm_N",
                                  "SP_Alert_Sm_N",
                                  "SP_Info_Sm_N"};
constexpr const char* kLargeSigns[] = {"SP_Error_Xl_N", "SP_Alert_Xl_N", "SP_Info_Xl_N"};

struct NamedCursor {
    CursorID id;
    const wchar_t* name;
};
// The cells made by AddCursors keep references to these entries, so the table must stay in static
// storage. Its order is the order of the cells on the page.
constexpr NamedCursor kCursors[] = {{kCursorArrow, L"Arrow"},
                                    {kCursorIBeam, L"IBeam"},
                                    {kCursorWait, L"Wait"},
                                    {kCursorCross, L"Cross"},
                                    {kCursorNotAllowed, L"NotAllowed"},
                                    {kCursorSplitLeftRight, L"SplitLeftRight"},
                                    {kCursorSplitUpDown, L"SplitUpDown"},
                                    {kCursorSplitFourWay, L"SplitFourWay"},
                                    {kCursorOpenHand, L"OpenHand"},
                                    {kCursorClosedHand, L"ClosedHand"},
                                    {kCursorLeftRight, L"LeftRight"},
                                    {kCursorUpDown, L"UpDown"},
                                    {kCursorPointingHand, L"PointingHand"},
                                    {kCursorScrub, L"Scrub"},
                                    {kCursorArrowWithPage, L"ArrowWithPage"},
                                    {kCursorArrowWithPages, L"ArrowWithPages"},
                                    {kCursorRing, L"Ring"},
                                    {kCursorFourWay, L"FourWay"},
                                    {kCursorPencil, L"Pencil"},
                                    {kCursorDiagonalDown, L"DiagonalDown"},
                                    {kCursorDiagonalUp, L"DiagonalUp"},
                                    {kCursorRightFromBar, L"RightFromBar"},
                                    {kCursorLeftFromBar, L"LeftFromBar"},
                                    {kCursorHand, L"Hand"},
                                    {kCursorThinCross, L"ThinCross"}};

/// Draws an image centred on a point; `find` picks it for the surface as that is scaled.
template <class Find>
void PaintCentered(Limner* limner, const PointF& center, float scale, Find find)
{
    // PaintBothScales calls this twice on one surface, so the policy and transform set here must
    // not leak into the second call; the state object is there to confine them to this scope.
    SurfaceInterface* const surface = limner->GetSurface();
    const ScSurfaceState state(surface);
    surface->SetInterpolationPolicy(InterpolationPolicy::NearestNeighbor);
    // The scaling comes first in the product, so it enlarges the image about the origin and leaves
    // the centre point where it is. The other order would scale the centre too and push the 2x
    // image out of place. The centre is made a whole pixel first, which keeps the artwork on the
    // pixel grid.
    surface->Transform(MatrixF::Scaling(scale, scale) * MatrixF::Translation(PointF(Point32(center))));
    // The search must follow the transform, as it is handed the surface and may choose by its
    // scale. A null result leaves the spot empty. A 16 by 16 image is drawn from (-8, -8), which
    // puts its middle on the translated origin.
    if (const ImageInterfacePtr image = find(surface))
        surface->DrawImage(*image, PointF(-Point32(image->GetWidth(), image->GetHeight()) / 2));
}

/// Paints a cell with an image at 1x on the left and at 2x on the right.
template <class Find>
void PaintBothScales(Limner* limner, const RectF& area, Find find)
{
    // The centres are off the middle so that the larger image gets more room: in an area 100 wide
    // they lie at 20 and 65.
    PaintCentered(limner, {area.width * 0.2f, area.Center().y}, 1, find);
    PaintCentered(limner, {area.width * 0.65f, area.Center().y}, 2, find);
}

class Cell : public Canvas {
public:
    // The tooltip doubles as the cell's stored name, which UI_MouseOverChanged reads back for the
    // report. The page is held by reference and so must outlive the cell.
    Cell(Page& page, const UTF16String& name, NodePainter paint) : Canvas(std::move(paint)), mPage(page)
    {
        UI_SetToolTip(name);
    }

protected:
    void UI_MouseOverChanged() override
    {
        Canvas::UI_MouseOverChanged();
        // Only entering is reported; on leaving, the last name stays with the page.
        if (UI_IsMouseOver())
            mPage.Report(UI_GetToolTip());
    }

private:
    Page& mPage;
};

/// Cells in rows of a fixed count, without gaps, each as wide as its picture asks or narrower, so that the rows fit
/// in the page's width also while the page stands beside a scroll bar.
class SheetBlock : public UI_SubView {
public:
    // The column count must be at least 1, since PlaceCells divides by it and takes remainders
    // with it.
    SheetBlock(const PointF& cellSize, std::size_t columns) : mCellSize(cellSize), mColumns(columns) {}

    void UI_SizeChanged(const RectF& bounds) override
    {
        UI_SubView::UI_SizeChanged(bounds);
        PlaceCells();
    }

    void Add(const UI_SubViewPtr& cell)
    {
        ChildPushBack(cell);
        cell->UI_Show(true);
        // Each addition places all the cells from the start again, so a cell's place follows from
        // the order of the additions alone.
        PlaceCells();
    }

private:
    void PlaceCells()
    {
        // The asked width is an upper limit, and an equal share of the present width applies when
        // that is smaller. With cells of 95, 7 columns and a width of 650, the share is about
        // 92.86.
        const float width = std::min(mCellSize.x, UI_GetLocalRectF().width / static_cast<float>(mColumns));
        std::size_t index = 0;
        // A child that is no UI_SubView is passed over before the index is raised, so it leaves no
        // hole in the grid.
        for (const UI_NodePtr& child : Children()) {
            auto* const cell = dynamic_cast<UI_SubView*>(child.get());
            if (!cell)
                continue;
            const std::size_t column = index % mColumns, row = index / mColumns;
            ++index;
            // Both edges are rounded down from a multiple of the unrounded width, so a cell's
            // right edge is the next one's origin and rounding errors do not add up. At 92.86 the
            // cells start at 0, 92 and 185, and are 92 and then 93 wide.
            const PointF origin(std::floor(static_cast<float>(column) * width), static_cast<float>(row) * mCellSize.y);
            const float right = std::floor(static_cast<float>(column + 1) * width);
            // The gap comes off the right and bottom of the cell, so the distance between origins
            // stays as computed.
            cell->UI_SetLocalRectF({origin, PointF(right - origin.x, mCellSize.y) - PointF(kCellGap, kCellGap)});
        }
    }

    static constexpr float kCellGap = 2;

    PointF mCellSize;
    std::size_t mColumns;
};

/// Lays cells out in a block, as many in a row as fit in the page's first width.
class Sheet {
public:
    Sheet(Page& page, std::size_t cellCount, const PointF& cellSize)
    {
        // The fraction is dropped, so only whole cells count. A cell wider than the page would
        // give 0 columns and a division by zero in the next step.
        const auto columns = static_cast<std::size_t>(Page::kWidth / cellSize.x);
        // Rounds up, so a partly filled last row gets its height: 36 cells in 7 columns give (36 +
        // 6) / 7 = 6 rows.
        const std::size_t rows = (cellCount + columns - 1) / columns;
        // The block's height is fixed here from the announced count, so the caller must add no
        // more cells than that; further rows would lie below the block.
        mBlock =
            page.Add({}, MakeRef<SheetBlock>(cellSize, columns), Page::kWidth, static_cast<float>(rows) * cellSize.y);
    }

    void Add(const UI_SubViewPtr& cell) { mBlock->Add(cell); }

private:
    boost::intrusive_ptr<SheetBlock> mBlock;
};

void AddPictures(Page& page, std::span<const char* const> names, const PointF& cellSize)
{
    Sheet sheet(page, names.size(), cellSize);
    // The name is a copy per round and the paint function captures it by value, because painting
    // happens long after this loop has ended. The inner function may capture by reference, as it
    // runs within the paint call.
    for (const StdString name : names) {
        sheet.Add(MakeRef<Cell>(page, UTF8to16(name), [name](const UI_Node& node, Limner* limner) {
            PaintPanel(node, limner);
            PaintBothScales(limner, node.UI_GetLocalRectF(), [&](const SurfaceInterface* surface) {
                const UI_NodeManager* const manager = UI_NodeManager::Get();
                // Asking at each paint, and not once while building, lets the cell follow a change
                // of icon type or of the surface's scale.
                return manager->GetLimnerImageResourceCache()->GetImage(
                    manager->GetResourceManager(), limner->GetSupplier(),
                    GetIconType() == kIconTypeLight ? name + "_D" : name, ImageFileType::PNG, surface);
            });
        }));
    }
}

/// The picture of a cursor, read back from the system: drawn over black and over white, which together give its alpha.
/// It is cut to what the cursor draws, which lies anywhere in its square (a ring at the top, an arrow at the left), so
/// that a cell centres the drawing and not the square.
ImageInterfacePtr CursorPicture(CursorID id)
{
    constexpr int kSide = 32;
    constexpr int kPixelCount = kSide * kSide;
    constexpr std::uint32_t kColorBits = 0x00FFFFFF;
    constexpr int kAlphaShift = 24;

    // There is no direct way here to get the handle for an id, so the cursor is put on display and
    // SetCursor returns it as the previous one while restoring the earlier cursor. The three calls
    // must stay in this order.
    const HCURSOR earlier = GetCursor();
    UI_NodeManager::Get()->GetResourceManager()->DisplayCursor(id);
    const HCURSOR cursor = SetCursor(earlier);

    // One bitmap holds two squares of 32 by 32, one above the other. The negative height stores
    // the rows from the top down, so the upper square is the first 1024 pixels and the lower one
    // follows directly.
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kSide, -2 * kSide, 1, 32, BI_RGB}};
    std::uint32_t* overBlack = nullptr;
    // The pixel memory belongs to the bitmap, so overBlack and overWhite may be used only while it
    // lives.
    const utility::UniqueBitmap bitmap(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&overBlack), nullptr, 0));
    const utility::UniqueDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        return nullptr;
    // Declared after the bitmap and the device context, so it is destroyed before them; GDI does
    // not delete a bitmap that is still selected.
    const utility::ScSelectObject selected(dc.get(), bitmap.get());
    std::uint32_t* const overWhite = overBlack + kPixelCount;
    // The lower square is filled with white, and the upper one is used as it was created, as the
    // black ground.
    std::fill_n(overWhite, kPixelCount, kColorBits);
    DrawIconEx(dc.get(), 0, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc.get(), 0, kSide, cursor, 0, 0, 0, nullptr, DI_NORMAL);
    // GDI may queue drawing calls, so they have to be finished before the memory is read directly.
    GdiFlush();

    auto* const pixels = static_cast<std::uint32_t*>(std::malloc(kPixelCount * sizeof(std::uint32_t)));
    // Takes over the allocation and frees it with the function that matches malloc, also on the
    // early return below. It keeps the start of the block, while the image gets a pointer into the
    // middle of it.
    const auto owner = MakeRef<DataDeleter>(pixels, std::free);
    Rect32 drawn;
    for (int i = 0; i < kPixelCount; ++i) {
        // A pixel with alpha a shows its premultiplied colour over black and that plus 255 - a
        // over white, so the difference is what shows through. For 100 over black and 227 over
        // white it is 127, which gives alpha 128. One channel is enough, as the difference is the
        // same in each. A pixel that inverts the screen goes from 255 to 0, hence the negative
        // case.
        const int showsThrough = GetRValue(overWhite[i]) - GetRValue(overBlack[i]);
        const bool inverts = showsThrough < 0; // Shown as black.
        pixels[i] =
            inverts ? ~kColorBits : std::uint32_t(0xFF - showsThrough) << kAlphaShift | (overBlack[i] & kColorBits);
        // Grows the bounds by each pixel that is not fully transparent; index 70 is column 6 of
        // row 2.
        if (pixels[i] >> kAlphaShift != 0)
            drawn = drawn.Union(Rect32(i % kSide, i / kSide, 1, 1));
    }
    // A cursor that draws nothing has no picture, and PaintCentered then leaves its cell empty.
    if (drawn.IsEmpty())
        return nullptr;
    // The cut copies nothing: the image starts at the first drawn row and column, and its row
    // stride remains that of the full square, 128 bytes.
    return UI_NodeManager::Get()->GetOSDrawSupplier()->NewImageBuffer(
        drawn.width, drawn.height, kSide * sizeof(std::uint32_t), PixelLayout::BGRAPremultiplied,
        pixels + drawn.y * kSide + drawn.x, owner);
}

void AddCursors(Page& page)
{
    constexpr float kNameHeight = 14;
    Sheet sheet(page, std::size(kCursors), {95, 78});
    for (const NamedCursor& cursor : kCursors) {
        // The picture is captured once and shared by both scales, so the 2x one is the same pixels
        // enlarged.
        const auto paint = [&cursor, picture = CursorPicture(cursor.id)](const UI_Node& node, Limner* limner) {
            const RectF bounds = node.UI_GetLocalRectF();
            PaintPanel(node, limner);
            // In a cell 76 high the pictures are centred between y 2 and 64, and the name takes
            // the strip from 60 to 74.
            PaintBothScales(limner, bounds.Deflated(0, 2, 0, kNameHeight - 2), [&](auto) { return picture; });
            PaintText(node, limner, cursor.name, bounds.Deflated(0, bounds.height - kNameHeight - 2, 0, 2),
                      TextStyle::Caption, TextAlignment::Center);
        };
        const auto cell = MakeRef<Cell>(page, UTF16String(L"kCursor") + cursor.name, paint);
        // The page holds the function and the cell is given what Hold returns. The function puts
        // the cursor on display itself, then sets the flag and returns true in one expression.
        cell->UI_SetCustomDoCursorFunction(page.Hold<bool(UI_Node*, const PointF&, ModKeys, bool&)>(
            [&cursor](UI_Node*, const PointF&, ModKeys, bool& useResult) {
                UI_NodeManager::Get()->GetResourceManager()->DisplayCursor(cursor.id);
                return useResult = true;
            }));
        sheet.Add(cell);
    }
}

void Build(Page& page)
{
    page.BeginSection(L"Pictures", L"Each at 1x and 2x. Point at one for its name.");
    AddPictures(page, kMarks, {95, 42});
    AddPictures(page, kLargeSigns, {190, 102});
    page.BeginSection(L"Cursors", L"Point at one to try it.");
    AddCursors(page);
}

// Build has internal linkage, so this object is the only way to reach it from elsewhere.
const PageEntry kEntry{PageEntry::Group::Foundations, L"pictures", L"The artwork that is built into the library",
                       Build};

} // namespace
} // namespace gallery
