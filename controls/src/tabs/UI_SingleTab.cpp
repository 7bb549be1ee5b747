/*
 * Paints a tab that counts as frontmost at every draw and lays a themed grip picture over its
 * face. The owning well is asked for its direction each time, and the answer decides both how the
 * face is painted and where the grip goes.
 */
#include <qelui/controls/tabs/UI_SingleTab.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include "tabs/TabDrawing.h"

#include <cmath>

namespace qelui::controls {

using namespace limner;

namespace {

// The well's direction and the picture's name run crosswise: a horizontal well takes the grip with
// Vert in its name, a vertical one the grip with Horiz.
constexpr char kHorizontalWellGrip[] = "SP_VertToolbarGripper_19x4_N";
constexpr char kVerticalWellGrip[] = "SP_HorizToolbarGripper_3x20_N";
/// The grip's distance from the edge that it is not centred along.
constexpr float kGripInset = 5;

} // namespace

UI_SingleTab::UI_SingleTab(TabItemActionCallback callback, const UI_TabWell& well)
    : UI_TabItemBase(std::move(callback), well)
{
    UI_SetNodeID("UI_SingleTab");
}

UI_SingleTab::~UI_SingleTab() = default;

void UI_SingleTab::Draw(const DrawTabItemParameters& parameters, Limner* limner)
{
    tabs::DrawSingleTab(parameters, limner);
}

const ImageInterface* UI_SingleTab::GetGripperImage(bool vertical) const
{
    return GetThemedLibraryImage(UI_GetDrawSupplier(), vertical ? kVerticalWellGrip : kHorizontalWellGrip);
}

void UI_SingleTab::UI_Draw(Limner* limner) const
{
    const UI_TabWell* well = GetOwningTabWell();
    const bool vertical = well && well->GetTabWellIsVertical();
    DrawTabItemParameters record(this);
    record.SetFrontmost(true);
    record.SetIsVertical(vertical);
    const ScSurfaceState state(limner->GetSurface());
    UI_ClipToSelf(limner);
    Draw(record, limner);
    // A missing picture is no grip.
    if (const ImageInterface* grip = GetGripperImage(vertical)) {
        const RectF bounds = UI_GetLocalRectF();
        const auto width = static_cast<float>(grip->GetWidth()), height = static_cast<float>(grip->GetHeight());
        // Rounding down keeps the picture on whole units. In a horizontal well, a tab 101 wide and
        // a grip 20 wide give floor(40.5), so the grip sits at (40, 5); a vertical well swaps the
        // axes.
        const PointF at = vertical ? PointF(kGripInset, std::floor((bounds.height - height) / 2))
                                   : PointF(std::floor((bounds.width - width) / 2), kGripInset);
        limner->GetSurface()->DrawImage(*grip, at, 1);
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
