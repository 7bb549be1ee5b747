/*
 * Loads the library's own pictures and cursors through the classes that a host uses and compares
 * them with tables of expected sizes and hot spots. Pictures go through LimnerImageResourceCache
 * with a surface zoomed to the scale under test; cursors are displayed by OS_ResourceManager and
 * then read back from Windows. A resource that is missing, misnamed or wrongly sized fails with
 * its name or id in the message.
 */
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/Printers.h>

#include <gtest/gtest.h>

namespace qelui::utility {
namespace {

using namespace limner;
using qelui::testing::PixelProbe;

struct Picture {
    const char* name;
    Point32 size;
};

// Sizes are in unscaled units and hold at both scales: at scale 2 an icon listed as 16 by 16 must
// still report 16 by 16, with a scale ratio of 2.
constexpr Picture kPictures[] = {{"SP_IconWell_N", {16, 16}},
                                 {"SP_ConstrainedProportions_Sm_N", {9, 15}},
                                 {"SP_UnconstrainedProportions_Sm_N", {9, 15}},
                                 {"SP_LockAll_Xs_N", {11, 13}},
                                 {"SP_UnlockAll_Xs_N", {11, 13}},
                                 {"SP_ClearEditControl_Xs_N", {11, 11}},
                                 {"SP_ClearEditControl_Xs_R", {11, 11}},
                                 {"SP_GoTo_Md_N", {13, 13}},
                                 {"SP_SearchMagnify_Wi_N", {13, 13}},
                                 {"SP_SearchMagnifyDropDown_Wi_N", {21, 13}},
                                 {"SP_SearchStop_14x14_N", {14, 14}},
                                 {"SP_Slider_N", {11, 9}},
                                 {"SP_SliderRight_N", {8, 9}},
                                 {"SP_FBColorSwapper_Xs_N", {11, 11}},
                                 {"SP_FBColorDefault_Xs_N", {10, 10}},
                                 {"SP_FBColorDefaultRev_Xs_N", {10, 10}},
                                 {"SP_Pickwhip_Xs_N", {13, 13}},
                                 {"SP_Gripper_3x10_N", {3, 10}},
                                 {"SP_Close_5x7_N", {5, 7}},
                                 {"SP_Close_5x7_R", {5, 7}},
                                 {"SP_Flyout_SM_N", {9, 7}},
                                 {"SP_HorizToolbarGripper_3x20_N", {3, 20}},
                                 {"SP_VertToolbarGripper_19x4_N", {19, 4}},
                                 {"SP_SortArrowUp_14x8_N", {14, 8}},
                                 {"SP_SortArrow_14x8_N", {14, 8}},
                                 {"SP_SelectedToolFlyout_Xs_N", {10, 9}},
                                 {"TR7_Popup_ToolSelect", {10, 9}},
                                 {"SP_TearOff_8x16_N", {8, 16}},
                                 {"SP_Chevron_Sm_N", {11, 9}},
                                 {"SP_Add_Sm_N", {11, 11}},
                                 {"SP_Close_Xs_N", {9, 9}},
                                 {"SP_Pause_Xs_N", {9, 9}},
                                 {"SP_Play_Xs_N", {9, 9}},
                                 {"SP_Error_Xl_N", {48, 48}},
                                 {"SP_Alert_Xl_N", {48, 48}},
                                 {"sp_info_xl_n", {48, 48}},
                                 {"SP_ERROR_SM_N", {24, 24}},
                                 {"SP_Alert_Sm_N", {24, 24}},
                                 {"SP_Info_Sm_N", {24, 24}}};

TEST(ArtworkTest, EveryPictureIsInTheLibraryForBothThemesAndBothScales)
{
    const OS_ResourceManager resources(GetLibraryModule());
    for (const int scale : {1, 2}) {
        // A new probe for each scale starts without the last one's transform. Nothing is drawn on
        // its single pixel; it lends its supplier and its zoom.
        PixelProbe probe(1, 1);
        SurfaceInterface* const surface = probe.GetLimner().GetSurface();
        surface->Transform(MatrixF::Scaling(scale, scale));
        const LimnerImageResourceCache cache;
        for (const Picture& picture : kPictures) {
            for (const StdString& name : {StdString(picture.name), StdString(picture.name) + "_D"}) {
                const auto image =
                    cache.GetImage(&resources, surface->GetSupplier(), name, ImageFileType::PNG, surface);
                ASSERT_TRUE(image) << name;
                // The cache can fall back on an image of another scale, so a picture without its
                // double-size variant would still load. The ratio is what shows the gap.
                EXPECT_EQ(image->GetScaleRatio(), ScaleRatio(scale)) << name;
                EXPECT_EQ(Point32(image->GetWidth(), image->GetHeight()), picture.size) << name;
            }
        }
    }
}

TEST(ArtworkTest, EveryCursorShowsWithItsSizeAndHotSpot)
{
    const struct {
        int id;
        Point32 hotSpot;
        // Entries that give no width get 32; ids 26 and 27 are 15 wide.
        long width = 32;
    } cursors[] = {{1, {15, 15}},    {10, {15, 15}}, {11, {15, 15}}, {12, {15, 15}}, {13, {15, 15}}, {14, {15, 15}},
                   {15, {15, 15}},   {16, {15, 15}}, {17, {8, 3}},   {18, {8, 3}},   {19, {1, 1}},   {20, {1, 1}},
                   {21, {7, 7}},     {22, {15, 15}}, {23, {15, 16}}, {24, {7, 8}},   {25, {8, 8}},   {26, {14, 5}, 15},
                   {27, {2, 5}, 15}, {28, {0, 0}},   {29, {8, 8}}};

    // Not used again, but it has to outlive the resource manager declared after it, since GDI+
    // works only between its startup and its shutdown.
    const PixelProbe keepsGdiPlusRunning(1, 1);
    const OS_ResourceManager resources(GetLibraryModule());
    for (const auto& [id, hotSpot, width] : cursors) {
        // Without this, an id that fails to display would leave the previous cursor in place, and
        // the checks below would measure that one. With no cursor set, GetIconInfo() fails
        // instead.
        SetCursor(nullptr);
        resources.DisplayCursor(id);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(GetCursor(), &info)) << id;
        // GetIconInfo() hands over copies of both bitmaps, which the caller must delete. The width
        // is taken from the mask because a black and white cursor has no color bitmap. Its mask
        // then holds two images one above the other, so the height would not compare directly.
        const UniqueBitmap mask(info.hbmMask), color(info.hbmColor);
        BITMAP bitmap{};
        GetObjectW(mask.get(), sizeof bitmap, &bitmap);
        EXPECT_FALSE(info.fIcon) << id;
        EXPECT_EQ(Point32(static_cast<long>(info.xHotspot), static_cast<long>(info.yHotspot)), hotSpot) << id;
        EXPECT_EQ(bitmap.bmWidth, width) << id;
    }
    // Leaves the plain arrow showing rather than the last cursor of the table.
    resources.DisplayCursor(kCursorArrow);
}

} // namespace
} // namespace qelui::utility
