/*
 * Adds buttons that open flyout menus with text, icon, colour, custom-drawn and very long lists of
 * rows. A press makes the rows afresh, builds the menu, stores it in the one OpenMenu that all the
 * buttons share and shows it beside the button. The menu's answer is reported on the page and
 * starts a timer, whose handler in Build lets the menu go. The page keeps the shared state and the
 * callbacks, and Build sets up the timer id and its handler before it adds the first button.
 */
#include "frame/Controls.h"

#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_IconFlyoutMenuWithTearOff.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/limner/SupplierInterface.h>

#include <qelui/drawing/limner/DataDeleter.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gallery {
namespace {

constexpr float kOpenerWidth = 150, kOpenerHeight = 22;
constexpr int kLongMenuRows = 80;
constexpr short kShortMenuHeight = 160;
constexpr int kIconSize = 16;

/// The gallery's own icons, read from its program, and the cache of their pictures. The rows keep pointers to both.
struct Icons {
    utility::OS_ResourceManager resources{GetModuleHandleW(nullptr)};
    utility::LimnerImageResourceCache images;
};

/// The menu that shows. Like other clients, the page releases it from a zero-second timer after its answer, although
/// releasing it inside the handler would be safe too. It goes before the icons that its rows point to.
struct OpenMenu {
    // Declared before `menu` on purpose: members are destroyed in reverse order, so the menu and
    // its rows go first.
    Icons icons;
    UI_IconFlyoutMenuPtr menu;
    // Holds no usable id until Build asks the node manager for one.
    long releaseTimer = 0;
};

const utility::ResourceManager& Resources()
{
    return *UI_NodeManager::Get()->GetResourceManager();
}

const utility::LimnerImageResourceCache& Images()
{
    return *UI_NodeManager::Get()->GetLimnerImageResourceCache();
}

BasicFlyoutMenuItemPtr TextRow(long id, const wchar_t* name, const wchar_t* shortcut, bool selected = false)
{
    auto model = MakeRef<BasicMenuItem>(id, name, L"");
    model->SetShortcutString(shortcut);
    return MakeRef<TextFlyoutMenuItem>(model, selected, Resources(), Images());
}

// A row made without a model is a separator.
BasicFlyoutMenuItemPtr Separator()
{
    return MakeRef<TextFlyoutMenuItem>(Resources(), Images());
}

// The ids equal the positions, and the separator uses up 3, so "Print..." has id 4 and is also
// rows[4], the row disabled below. Insert a row and both the later ids and that index have to
// follow.
std::vector<BasicFlyoutMenuItemPtr> TextRows()
{
    std::vector<BasicFlyoutMenuItemPtr> rows = {TextRow(0, L"New", L"Ctrl+N"),
                                                TextRow(1, L"Open...", L"Ctrl+O"),
                                                TextRow(2, L"Save", L"Ctrl+S", /*selected=*/true),
                                                Separator(),
                                                TextRow(4, L"Print...", L"Ctrl+P"),
                                                TextRow(5, L"Close", L"Ctrl+W")};
    rows[4]->SetItemEnabled(false);
    return rows;
}

/// The gallery's own icons: each has a rollover form, and both have dark forms, named with "_D".
std::vector<BasicFlyoutMenuItemPtr> IconRows(const Icons& own)
{
    // `own` has to outlive the rows, which is why the callers pass the icons of the kept OpenMenu.
    // "Pencil" asks for Pencil_N and Pencil_R, and in the dark for Pencil_N_D and Pencil_R_D. The
    // id is the size before the row is added, so it runs from 0 to 3 and Eraser, with id 1, starts
    // selected.
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (const wchar_t* name : {L"Pencil", L"Eraser", L"Zoom", L"Crop"}) {
        const long id = static_cast<long>(rows.size());
        const UTF16String normal = UTF16String(name) + L"_N", rollover = UTF16String(name) + L"_R";
        auto model = MakeRef<IconMenuItem>(id, name, normal, L"");
        model->SetImageRollover(rollover);
        model->SetImageDarkNormal(normal + L"_D");
        model->SetImageDarkRoolover(rollover + L"_D");
        rows.push_back(MakeRef<IconFlyoutMenuItem>(model, /*selected=*/id == 1, own.resources, own.images));
    }
    return rows;
}

std::vector<BasicFlyoutMenuItemPtr> ColorRows()
{
    struct Swatch {
        const wchar_t* name;
        ColorRGBA color;
    };
    const Swatch swatches[] = {{L"Red", {0.85f, 0.2f, 0.2f}},
                               {L"Orange", {0.95f, 0.6f, 0.15f}},
                               {L"Green", {0.25f, 0.65f, 0.3f}},
                               {L"Blue", {0.2f, 0.4f, 0.85f}},
                               {L"Grey", {0.5f, 0.5f, 0.5f}}};
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (const Swatch& swatch : swatches) {
        const long id = static_cast<long>(rows.size());
        rows.push_back(MakeRef<ColorFlyoutMenuItem>(MakeRef<ColorMenuItem>(id, swatch.name, swatch.color, L""),
                                                    /*selected=*/id == 3, Resources(), Images()));
    }
    return rows;
}

/// A disc of the given colour, drawn here, 16 by 16.
limner::ImageInterfacePtr MakeDisc(const limner::SupplierInterface* supplier, const ColorRGBA& color)
{
    constexpr int kBytesPerPixel = 4;
    // 7 for an icon of 16, which leaves a pixel free all round for the soft edge.
    constexpr float kRadius = kIconSize / 2.0f - 1;
    auto* const pixels = static_cast<std::uint8_t*>(std::calloc(kIconSize * kIconSize, kBytesPerPixel));
    if (!pixels)
        return nullptr;
    // Takes over the buffer together with the function that frees it, so nothing below calls free.
    // It goes along with the image, which reads these pixels.
    const auto owner = MakeRef<limner::DataDeleter>(pixels, std::free);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const float dx = x + 0.5f - kIconSize / 2.0f, dy = y + 0.5f - kIconSize / 2.0f;
            // Distances are taken from the pixel's middle to the centre at 8, 8, and the edge
            // fades over one pixel. At x 2, y 3 the offsets are -5.5 and -4.5, the distance is
            // 7.11 and the coverage 7.5 - 7.11 = 0.39, an alpha of 100; nearer than 6.5 it is
            // full, beyond 7.5 nothing.
            const float coverage = std::clamp(kRadius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* const pixel = pixels + (y * kIconSize + x) * kBytesPerPixel;
            // Premultiplied BGRA.
            pixel[0] = static_cast<std::uint8_t>(255 * color.blue * coverage);
            pixel[1] = static_cast<std::uint8_t>(255 * color.green * coverage);
            pixel[2] = static_cast<std::uint8_t>(255 * color.red * coverage);
            pixel[3] = static_cast<std::uint8_t>(255 * coverage);
        }
    }
    return limner::ImageInterfacePtr(supplier->NewImageBuffer(kIconSize, kIconSize, kIconSize * kBytesPerPixel,
                                                              limner::PixelLayout::BGRA, pixels, owner));
}

std::vector<BasicFlyoutMenuItemPtr> CustomIconRows(Page& page)
{
    // The client draws the pictures and keeps them for as long as the page lives.
    auto& discs = page.Keep<std::vector<limner::ImageInterfacePtr>>();
    const ColorRGBA colors[] = {{0.85f, 0.2f, 0.2f}, {0.2f, 0.6f, 0.3f}, {0.2f, 0.4f, 0.85f}};
    // The function runs when a row wants its picture, after CustomIconRows has returned. It can
    // refer to `discs` because the page keeps them, but takes its own copy of the local `colors`.
    const CustomIconMenuItem::ImageFunction supply =
        page.Hold<void(UI_PictureSupplyMessage*, long)>([&discs, colors](UI_PictureSupplyMessage* request, long id) {
            const limner::SupplierInterface* const supplier = request->GetDrawSupplier();
            if (!supplier)
                return;
            // The discs are made at the first request, since the supplier comes with it, and all
            // together, so that the id can serve as index: 0 is the red Stop, 1 the green Go, 2
            // the blue Water. A request without a supplier leaves the list empty for the next one
            // to fill.
            if (discs.empty()) {
                for (const ColorRGBA& color : colors)
                    discs.push_back(MakeDisc(supplier, color));
            }
            request->SetImage(discs.at(static_cast<std::size_t>(id)).get());
        });
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (const wchar_t* name : {L"Stop", L"Go", L"Water"}) {
        const long id = static_cast<long>(rows.size());
        rows.push_back(MakeRef<IconFlyoutMenuItem>(MakeRef<CustomIconMenuItem>(id, name, supply, L""), false,
                                                   Resources(), Images()));
    }
    return rows;
}

std::vector<BasicFlyoutMenuItemPtr> LongRows()
{
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (int i = 0; i < kLongMenuRows; ++i) {
        // Names count from 1 but ids from 0, so "Row 1" has id 0.
        const UTF16String name = L"Row " + ToText(i + 1);
        rows.push_back(TextRow(i, name.c_str(), L""));
    }
    return rows;
}

// ScrollBar and TearOff choose how the menu is constructed; Adjusted builds the same menu as Plain
// and changes only where it is placed.
enum class Kind { Plain, ScrollBar, Adjusted, TearOff };

void AddOpener(Page& page, OpenMenu& open, const UTF16String& label, Kind kind,
               std::function<std::vector<BasicFlyoutMenuItemPtr>()> rows, std::function<void(UI_IconFlyoutMenu&)> setUp)
{
    // The button is the anchor; it lives as long as the page.
    auto& anchor = page.Keep<const UI_Node*>(nullptr);
    // Serves as both callbacks of the tear-off menu and tells them apart by the type of the
    // message: a changed message carries a choice, or a negative index for a dismissal, and
    // anything else counts as torn off.
    const auto answer = page.Hold<void(UI_NodeMessage*)>([&page, &open, label](UI_NodeMessage* message) {
        if (const auto* const changed = dynamic_cast<IconFlyoutMenuChangedMessage*>(message))
            page.Report(
                label + L": " +
                (changed->GetItemIndex() < 0 ? UTF16String(L"dismissed") : L"row " + ToText(changed->GetItemIndex())));
        else
            page.Report(label + L": torn off");
        page.UI_InstallTimer(0, open.releaseTimer);
    });
    // Runs at later presses, so it copies `rows`, `setUp` and `answer`, while `page`, `open` and
    // `anchor` can be references because they outlast the button. `anchor` is still null here: the
    // button needs this function first, and the slot is filled once the button exists.
    const auto act = page.Hold([&page, &open, &anchor, kind, rows, setUp, answer] {
        const limner::SupplierInterface* const supplier = page.UI_GetDrawSupplier();
        // A press while a menu shows is ignored; going on would replace open.menu and drop the
        // reference to the menu on the screen.
        if (!supplier || !anchor || (open.menu && open.menu->IsFlyoutShown()))
            return;
        UI_IconFlyoutMenuPtr menu;
        if (kind == Kind::TearOff)
            menu = MakeRef<UI_IconFlyoutMenuWithTearOff>(answer, answer, supplier, UI_NodePtr(&page));
        else
            menu = MakeRef<UI_IconFlyoutMenu>(answer, supplier, UI_NodePtr(&page), kind == Kind::ScrollBar);
        menu->SetAdjustPositionOfSelectedItem(kind == Kind::Adjusted);
        if (setUp)
            setUp(*menu);
        std::vector<BasicFlyoutMenuItemPtr> items = rows();
        menu->AddButtons(items);
        // Stored before DoFlyout, so that the shared state already refers to this menu when its
        // answer comes. This also drops an earlier menu whose release timer has not fired yet.
        open.menu = menu;
        menu->DoFlyout(anchor->UI_LocalToGlobalF(anchor->UI_GetLocalRectF()));
    });
    anchor = page.Add({}, MakeRef<Action>(label, act), kOpenerWidth, kOpenerHeight).get();
}

void Build(Page& page)
{
    auto& open = page.Keep<OpenMenu>();
    open.releaseTimer = UI_NodeManager::Get()->GetUniqueTimerID();
    // False leaves timers with other ids to whoever set them. The timer is removed at its first
    // tick so that it does not repeat. If another menu was opened between the answer and this
    // tick, it is showing, and the check keeps it.
    page.UI_InstallTimerNotifyFunction(page.Hold<bool(long)>([&page, &open](long id) {
        if (id != open.releaseTimer)
            return false;
        page.UI_RemoveTimer(id);
        if (open.menu && !open.menu->IsFlyoutShown())
            open.menu.reset();
        return true;
    }));

    page.BeginSection(L"Flyout menus", L"Open one, then choose with the mouse or the keys; Escape dismisses");
    AddOpener(page, open, L"Text with shortcuts", Kind::Plain, TextRows,
              [](UI_IconFlyoutMenu& menu) { menu.SetFlyoutMenuMinWidth(180); });
    AddOpener(
        page, open, L"Icons", Kind::Plain, [&open] { return IconRows(open.icons); },
        [](UI_IconFlyoutMenu& menu) { menu.EnableVerticalSeparator(true); });
    AddOpener(page, open, L"Colours", Kind::Plain, ColorRows, nullptr);
    AddOpener(page, open, L"Custom icons", Kind::Plain, [&page] { return CustomIconRows(page); }, nullptr);
    page.NewRow();
    AddOpener(page, open, L"Long, scroller buttons", Kind::Plain, LongRows, nullptr);
    // The height limit of 160 is far less than 80 rows need, so the bar has something to scroll.
    AddOpener(page, open, L"Long, scroll bar", Kind::ScrollBar, LongRows,
              [](UI_IconFlyoutMenu& menu) { menu.SetMaxFlyoutHeight(kShortMenuHeight); });
    AddOpener(page, open, L"Selected over the button", Kind::Adjusted, TextRows, nullptr);
    AddOpener(page, open, L"Tear-off", Kind::TearOff, [&open] { return IconRows(open.icons); }, nullptr);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"flyouts", L"Drawn flyout menus and the tear-off flyout", Build};

} // namespace
} // namespace gallery
