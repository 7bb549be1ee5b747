#include "GallerySession.h"

#include "pages/OpenGLPage.h"

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/labels/UI_TextCrawl.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/pickers/UI_StarRating.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/tabs/UI_TabItem.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/dialogs/progress/UI_FrameRateView.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/ui/window/OS_OpenGLView.h>

#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace qelui::controls::session {

using namespace qelui::testing;
using namespace qelui::automateui;
using qelcore::proplist::PropList;
namespace proplist = qelcore::proplist::utils;

namespace {

/// How long a page stands idle between the looks that find what moves by itself, and how many looks it takes.
constexpr std::chrono::milliseconds kIdleLook{300};
constexpr int kIdleLooks = 4;
/// Pixels around one that moved by itself which are left out too: the edges of what moves are drawn smoothly.
constexpr int kMovingMargin = 2;
/// The lead of each page's actions when they play.
constexpr double kLead = 0.2;
/// The longest that one page's actions may take to play.
constexpr std::chrono::seconds kLongestPage{30};
/// Where a picture keeps the pixels that comparisons leave out.
constexpr std::uint32_t kLeftOutColour = 0xFF00FF;
/// How far to the right of its first place the gallery that plays stands.
constexpr int kMovedBy = 200;
/// Enough notches to take the sidebar to its top from anywhere.
constexpr int kSidebarToTop = 40;
/// How long the user looks at a row that a triangle opened before going on. A row opens only once its triangle has
/// twirled, and a played session that runs late catches up by closing the gaps between steps: this one leaves the
/// twirl its time even then.
constexpr std::chrono::milliseconds kLookAtOpenedRow{500};

constexpr CLSID kPngEncoder{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

constexpr char kPagesFile[] = "pages.xml";
constexpr wchar_t kScriptFile[] = L"session.xml";

bool IsShownUpToWindow(const ui::UI_Node& node)
{
    for (const ui::UI_Node* each = &node; each; each = each->UI_GetParentNode()) {
        if (!each->UI_IsShown())
            return false;
    }
    return true;
}

UI_ScrollView& GetScrollerOf(ui::UI_Node& node)
{
    ui::UI_Node* each = node.UI_GetParentNode();
    while (each && !dynamic_cast<UI_ScrollView*>(each))
        each = each->UI_GetParentNode();
    ExpectStep(each != nullptr);
    return dynamic_cast<UI_ScrollView&>(*each);
}

RectF GlobalRectOf(const ui::UI_Node& node)
{
    return node.UI_LocalToGlobalF(node.UI_GetLocalRectF());
}

bool Contains(const RectF& outer, const RectF& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

/// The nodes of the class that the user can reach on the page without scrolling and that `fits`, depth first.
template <class Node>
std::vector<Node*> FindAllReachable(gallery::GalleryWindow& window, const std::function<bool(const Node&)>& fits = {})
{
    std::vector<Node*> nodes;
    CollectNodes(window.GetPage(), nodes);
    const RectF room = GlobalRectOf(GetScrollerOf(window.GetPage()));
    std::erase_if(nodes, [&](const Node* node) {
        return node->UI_IsDisabled() || !IsShownUpToWindow(*node) || !Contains(room, GlobalRectOf(*node)) ||
               (fits && !fits(*node));
    });
    return nodes;
}

template <class Node>
Node* FindReachable(gallery::GalleryWindow& window, const std::function<bool(const Node&)>& fits = {})
{
    const std::vector<Node*> nodes = FindAllReachable(window, fits);
    return nodes.empty() ? nullptr : nodes.front();
}

/// The second of the nodes, so that a click changes what the first one, often chosen from the start, shows.
template <class Node>
Node* FindSecondReachable(gallery::GalleryWindow& window)
{
    const std::vector<Node*> nodes = FindAllReachable<Node>(window);
    return nodes.size() < 2 ? nullptr : nodes[1];
}

gallery::Action& FindLink(gallery::GalleryWindow& window, std::wstring_view page)
{
    std::vector<gallery::Action*> links;
    CollectNodes(window, links);
    const auto found =
        std::find_if(links.begin(), links.end(), [&](const gallery::Action* link) { return link->GetLabel() == page; });
    ExpectStep(found != links.end());
    return **found;
}

/// Makes the gallery the foreground window. Activating it within its thread is not enough: the system gives keys,
/// also those typed into a menu that the gallery runs, to the foreground window's thread.
void BringToFront(gallery::GalleryWindow& window)
{
    if (GetForegroundWindow() != window.GetPlatformWindow())
        SetForegroundWindow(window.GetPlatformWindow());
}

/// Selects a row of the page's first tree by a click into a cell, and opens a closed row by its triangle.
void WorkTree(InputDriver& user, gallery::GalleryWindow& window)
{
    UI_MultiColumnTree* tree = FindReachable<UI_MultiColumnTree>(window);
    if (!tree)
        return;
    const ui::UI_SubViewPtr content = tree->GetContentView();
    const auto* inner = dynamic_cast<const UI_MultiColumnTreeInnerView*>(content.get());
    ExpectStep(inner != nullptr);
    const RectF shown = GlobalRectOf(*content);
    const auto isShown = [&](const UI_MultiColumnTree::RowPtr& row) {
        return Contains(shown, content->UI_LocalToGlobalF(row->GetCellRect(0)));
    };
    constexpr unsigned long kKindColumn = 1;
    if (tree->CountRows(/*withChildren=*/false) > 0 && isShown(tree->GetRow(0)))
        user.Click(*content, tree->GetRow(0)->GetCellRect(kKindColumn).Center());
    for (unsigned long index = 0; index < tree->CountRows(/*withChildren=*/false); ++index) {
        const UI_MultiColumnTree::RowPtr row = tree->GetRow(index);
        UI_DisclosureTriangleButton* triangle = inner->GetDisclosureTriangle(row.get());
        if (!row->IsOpen() && triangle && isShown(row) && IsShownUpToWindow(*triangle)) {
            user.Click(*triangle);
            ExpectStep(PumpUntil([&] { return row->IsOpen(); }));
            PumpFor(kLookAtOpenedRow);
            break;
        }
    }
    PumpUntilSettled();
}

void CollectProperties(NodeAdapterManager& adapters, const ui::UI_NodePtr& node, const StdString& place,
                       PageProperties& properties)
{
    PropList levels;
    for (const auto& [depth, adapter] : *adapters.GetAdaptersForNodeType(node))
        adapter->GetProperties(node, *levels.NewSubList(UTF16to8(adapter->GetName())), /*omitChoiceItems=*/false);
    if (!levels.IsEmpty())
        properties[place] = std::move(levels);
    int index = 0;
    for (const ui::UI_NodePtr& child : node->Children())
        CollectProperties(adapters, child, place + "/" + std::to_string(index++), properties);
}

/// The page's room as the screen shows it, with the caret left out.
Picture TakePicture(gallery::GalleryWindow& window)
{
    window.UI_UpdateNow(gallery::kUpdateAll);
    const Rect32 room = limner::RoundToIntegerRect(GlobalRectOf(GetScrollerOf(window.GetPage())));
    Picture picture{room.width, room.height, {}, std::vector<bool>(std::size_t(room.width) * room.height)};

    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), room.width, -room.height, 1, 32, BI_RGB};
    const HDC screen = GetDC(nullptr);
    const ScExit releaseScreen([&] { ReleaseDC(nullptr, screen); });
    const HDC memory = CreateCompatibleDC(screen);
    const ScExit deleteMemory([&] { DeleteDC(memory); });
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    ExpectStep(bitmap != nullptr);
    const ScExit deleteBitmap([&] { DeleteObject(bitmap); });
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, room.width, room.height, screen, room.x, room.y, SRCCOPY);
    SelectObject(memory, previous);
    const auto* const first = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(first, first + picture.leftOut.size());
    for (std::uint32_t& pixel : picture.pixels)
        pixel &= 0xFFFFFF;

    // Whether the caret shows depends on when the picture is taken.
    if (GUITHREADINFO thread{sizeof(GUITHREADINFO)}; GetGUIThreadInfo(0, &thread) && thread.hwndCaret) {
        RECT caret = thread.rcCaret;
        MapWindowPoints(thread.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
        for (int y = std::max<int>(caret.top - room.y, 0); y < std::min<int>(caret.bottom - room.y, room.height); ++y) {
            for (int x = std::max<int>(caret.left - room.x, 0); x < std::min<int>(caret.right - room.x, room.width);
                 ++x)
                picture.leftOut[std::size_t(y) * room.width + x] = true;
        }
    }
    return picture;
}

/// Marks in `moved` the pixels in which `later` differs from `picture`, or which it leaves out.
void FindMoved(const Picture& picture, const Picture& later, std::vector<bool>& moved)
{
    if (later.width != picture.width || later.height != picture.height)
        return;
    for (std::size_t each = 0; each < moved.size(); ++each) {
        if (picture.pixels[each] != later.pixels[each] || later.leftOut[each])
            moved[each] = true;
    }
}

void LeaveOutArea(Picture& picture, const Rect32& room, const Rect32& area)
{
    const Rect32 inside = area.Intersection(room);
    for (int y = inside.y; y < inside.Bottom(); ++y) {
        for (int x = inside.x; x < inside.Right(); ++x)
            picture.leftOut[std::size_t(y - room.y) * room.width + (x - room.x)] = true;
    }
}

/// The shown nodes below the page, by their place as CollectProperties names it, with their rectangles on screen.
void CollectShownAreas(const ui::UI_Node& node, const StdString& place, std::map<StdString, Rect32>& areas)
{
    int index = 0;
    for (const ui::UI_NodePtr& child : node.Children()) {
        const StdString childPlace = place + "/" + std::to_string(index++);
        if (!IsShownUpToWindow(*child))
            continue;
        areas[childPlace] = limner::RoundToIntegerRect(GlobalRectOf(*child));
        CollectShownAreas(*child, childPlace, areas);
    }
}

/// Leaves out of the picture what moved while the page stood idle: the whole of each node whose properties changed
/// meanwhile, and for each pixel that changed, the smallest node that holds it, since the rest of a moving control
/// may move only later. A pixel that no node below the page holds is left out with a margin, as the edges of what
/// moves are drawn smoothly.
void LeaveOutMovingNodes(gallery::GalleryWindow& window, PageEnd& end, const std::vector<bool>& moved)
{
    Picture& picture = end.picture;
    const Rect32 room = limner::RoundToIntegerRect(GlobalRectOf(GetScrollerOf(window.GetPage())));
    if (room.width != picture.width || room.height != picture.height)
        return;
    std::map<StdString, Rect32> areas;
    CollectShownAreas(window.GetPage(), "", areas);

    // For each pixel, the area of the smallest node that holds it.
    std::vector<const Rect32*> smallest(moved.size());
    for (const auto& [place, area] : areas) {
        if (const auto levels = end.properties.find(place);
            levels != end.properties.end() && levels->second.HasKey(kLeftOut))
            LeaveOutArea(picture, room, area);
        const Rect32 inside = area.Intersection(room);
        const long long size = static_cast<long long>(area.width) * area.height;
        for (int y = inside.y; y < inside.Bottom(); ++y) {
            for (int x = inside.x; x < inside.Right(); ++x) {
                const Rect32*& best = smallest[std::size_t(y - room.y) * room.width + (x - room.x)];
                if (!best || static_cast<long long>(best->width) * best->height > size)
                    best = &area;
            }
        }
    }
    std::set<const Rect32*> moving;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t each = std::size_t(y) * picture.width + x;
            if (!moved[each])
                continue;
            if (smallest[each]) {
                moving.insert(smallest[each]);
                continue;
            }
            for (int v = std::max(y - kMovingMargin, 0); v <= std::min(y + kMovingMargin, picture.height - 1); ++v) {
                for (int u = std::max(x - kMovingMargin, 0); u <= std::min(x + kMovingMargin, picture.width - 1); ++u)
                    picture.leftOut[std::size_t(v) * picture.width + u] = true;
            }
        }
    }
    for (const Rect32* area : moving)
        LeaveOutArea(picture, room, *area);
}

void LeaveOutMoved(PageProperties& properties, const PageProperties& later)
{
    for (auto& [place, levels] : properties) {
        const auto other = later.find(place);
        if (other == later.end() || !(other->second == levels)) {
            levels.Clear();
            levels.SetValue(kLeftOut, true);
        }
    }
}

/// Leaves out the pixels of the nodes that a timer moves by themselves, and slowly enough to look still for a while:
/// a crawl of text, a frame-rate view, which shows how fast the machine paints, and an OpenGL view and the copy of its
/// frames, which the screen gives back at its own pace.
void LeaveOutDrawnApart(gallery::GalleryWindow& window, PageEnd& end)
{
    std::vector<ui::UI_Node*> views;
    CollectNodes(window.GetPage(), views);
    std::erase_if(views, [](const ui::UI_Node* node) {
        return !dynamic_cast<const ui::OS_OpenGLView*>(node) && !dynamic_cast<const gallery::FrameMirror*>(node) &&
               !dynamic_cast<const UI_TextCrawl*>(node) && !dynamic_cast<const UI_FrameRateView*>(node);
    });
    const Rect32 room = limner::RoundToIntegerRect(GlobalRectOf(GetScrollerOf(window.GetPage())));
    for (const ui::UI_Node* view : views)
        LeaveOutArea(end.picture, room, limner::RoundToIntegerRect(GlobalRectOf(*view)));
}

std::filesystem::path PictureFile(const std::filesystem::path& folder, const gallery::PageEntry& entry)
{
    return folder / (UTF16String(entry.name) + L".png");
}

Picture LoadPicture(const std::filesystem::path& file)
{
    Gdiplus::Bitmap bitmap(file.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        throw std::runtime_error("Cannot read " + UTF16to8(file.native()));
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height),
                    std::vector<bool>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Gdiplus::Color colour;
            bitmap.GetPixel(x, y, &colour);
            const std::size_t each = std::size_t(y) * width + x;
            picture.pixels[each] = colour.GetValue() & 0xFFFFFF;
            picture.leftOut[each] = picture.pixels[each] == kLeftOutColour;
        }
    }
    return picture;
}

} // namespace

void ExpectStep(bool taken, std::source_location where)
{
    if (!taken)
        throw std::runtime_error(std::string(where.file_name()) + ':' + std::to_string(where.line()) +
                                 ": the step in " + where.function_name() + " did not take");
}

void SavePicture(const Picture& picture, const std::filesystem::path& file)
{
    Gdiplus::Bitmap bitmap(picture.width, picture.height, PixelFormat32bppRGB);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t each = std::size_t(y) * picture.width + x;
            const std::uint32_t rgb = picture.leftOut[each] ? kLeftOutColour : picture.pixels[each];
            bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000 | rgb));
        }
    }
    if (bitmap.Save(file.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("Cannot write " + UTF16to8(file.native()));
}

int Picture::CountDifferences(const Picture& other, Rect32& where) const
{
    where = {};
    if (width != other.width || height != other.height) {
        where = {0, 0, std::max(width, other.width), std::max(height, other.height)};
        return where.width * where.height;
    }
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t each = std::size_t(y) * width + x;
            if (leftOut[each] || other.leftOut[each] || pixels[each] == other.pixels[each])
                continue;
            where = where.IsEmpty() ? Rect32(x, y, 1, 1) : where.Union(Rect32(x, y, 1, 1));
            ++count;
        }
    }
    return count;
}

std::vector<const gallery::PageEntry*> PagesOfPart(std::size_t part)
{
    const std::vector<const gallery::PageEntry*>& all = gallery::PageEntry::All();
    const std::size_t size = (all.size() + kPartCount - 1) / kPartCount;
    const auto first = all.begin() + std::ptrdiff_t(std::min(all.size(), part * size));
    const auto last = all.begin() + std::ptrdiff_t(std::min(all.size(), (part + 1) * size));
    return {first, last};
}

void WorkPage(InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry)
{
    BringToFront(window);
    // The sidebar goes to its top first, so that the page's part plays alike whatever the parts before did.
    gallery::Action& link = FindLink(window, entry.name);
    UI_ScrollView& sidebar = GetScrollerOf(link);
    user.MoveTo(sidebar);
    user.Wheel(kSidebarToTop);
    while (!Contains(GlobalRectOf(sidebar), GlobalRectOf(link)))
        user.Wheel(-1);
    const gallery::Page* before = &window.GetPage();
    user.Click(link);
    ExpectStep(PumpUntil([&] { return &window.GetPage() != before; }));
    PumpUntilSettled();

    if (UI_Checkbox* check = FindReachable<UI_Checkbox>(window)) {
        user.Click(*check, {8, 8});
        user.DoubleClick(*check, {8, 8});
    }
    if (UI_Slider* slider = FindReachable<UI_Slider>(window)) {
        const PointF thumb = slider->GetThumbRect().Center();
        const RectF bounds = slider->UI_GetLocalRectF();
        const bool across = bounds.width >= bounds.height;
        user.Drag(*slider, thumb,
                  across ? PointF(bounds.x + bounds.width * 0.7f, thumb.y)
                         : PointF(thumb.x, bounds.y + bounds.height * 0.3f));
    }
    const auto plainText = [](const UI_TextEdit& edit) {
        return !dynamic_cast<const UI_NumberEdit*>(&edit) && !edit.GetFlags().Test(kEditPassword) &&
               !edit.GetFlags().Test(kEditReadOnly);
    };
    if (UI_TextEdit* edit = FindReachable<UI_TextEdit>(window, plainText)) {
        user.Click(*edit);
        user.Type(L"Hello");
    }
    if (UI_NumberEdit* number = FindReachable<UI_NumberEdit>(window)) {
        user.MoveTo(*number);
        user.Wheel(1);
        user.Wheel(1);
    }
    if (UI_RadioButton* radio = FindSecondReachable<UI_RadioButton>(window))
        user.Click(*radio, {8, 8});
    if (UI_ListBoxItem* item = FindSecondReachable<UI_ListBoxItem>(window))
        user.Click(*item);
    if (UI_TabItemBase* tab = FindSecondReachable<UI_TabItemBase>(window))
        user.Click(*tab);
    if (UI_StarRating* stars = FindReachable<UI_StarRating>(window)) {
        const RectF bounds = stars->UI_GetLocalRectF();
        user.Click(*stars, {bounds.x + bounds.width * 0.8f, bounds.y + bounds.height / 2});
    }
    WorkTree(user, window);
    WorkPageControls(user, window, entry);
    // Last, the wheel over the middle of the page's room, which scrolls the page or turns what lies there.
    UI_ScrollView& room = GetScrollerOf(window.GetPage());
    user.MoveTo(room);
    user.Wheel(-2);
    PumpUntilSettled();
    FinishPageControls(user, window, entry);
}

PageEnd TakePageEnd(gallery::GalleryWindow& window, const gallery::PageEntry& entry, NodeAdapterManager& adapters,
                    bool idle)
{
    PumpUntilSettled();
    // A triangle that a played click set twirling changes its row only once it has twirled, on a timer that a pump
    // until settled need not reach.
    std::vector<UI_DisclosureTriangleButton*> found;
    CollectNodes(window.GetPage(), found);
    const std::vector<UI_DisclosureTriangleButtonPtr> triangles(found.begin(), found.end());
    ExpectStep(PumpUntil([&] {
        return std::ranges::none_of(triangles,
                                    [](const UI_DisclosureTriangleButtonPtr& each) { return each->IsTwirling(); });
    }));
    PumpUntilSettled();
    PageEnd end{&entry, 0, {}, {}};
    CollectProperties(adapters, &window.GetPage(), "", end.properties);
    end.picture = TakePicture(window);
    LeaveOutDrawnApart(window, end);
    if (!idle)
        return end;
    std::vector<bool> moved(end.picture.leftOut.size());
    for (int look = 0; look < kIdleLooks; ++look) {
        PumpFor(kIdleLook);
        PageProperties later;
        CollectProperties(adapters, &window.GetPage(), "", later);
        LeaveOutMoved(end.properties, later);
        FindMoved(end.picture, TakePicture(window), moved);
    }
    LeaveOutMovingNodes(window, end, moved);
    return end;
}

StdString Differences(const PageProperties& expected, const PageProperties& actual)
{
    StdString text;
    for (const auto& [place, levels] : expected) {
        const auto other = actual.find(place);
        if (other == actual.end()) {
            text += place + " is missing; ";
            continue;
        }
        if (levels.HasKey(kLeftOut))
            continue;
        for (const StdString& level : levels.GetKeys()) {
            const PropList* mine = levels.GetSubList(level);
            const PropList* theirs = other->second.GetSubList(level);
            if (!mine || !theirs) {
                text += place + " " + level + " is missing; ";
                continue;
            }
            for (const StdString& key : mine->GetKeys()) {
                const auto a = mine->GetEntries().find(key);
                const auto b = theirs->GetEntries().find(key);
                if (b == theirs->GetEntries().end() || !(a->second == b->second))
                    text += place + " " + level + " " + key + "; ";
            }
        }
    }
    for (const auto& [place, levels] : actual) {
        if (!expected.contains(place))
            text += place + " is new; ";
    }
    return text;
}

std::map<StdString, StdString> DigestProperties(const PageProperties& properties)
{
    // FNV-1a of the properties' XML, which is the same on every machine and in every build.
    constexpr std::uint64_t kOffset = 0xcbf29ce484222325;
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::map<StdString, StdString> digests;
    for (const auto& [place, levels] : properties) {
        if (levels.HasKey(kLeftOut)) {
            digests[place] = kLeftOut;
            continue;
        }
        StdString xml;
        proplist::WritePropList(xml, levels);
        std::uint64_t hash = kOffset;
        for (const char each : xml)
            hash = (hash ^ static_cast<unsigned char>(each)) * kPrime;
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        digests[place] = text;
    }
    return digests;
}

StdString DigestDifferences(const std::map<StdString, StdString>& expected,
                            const std::map<StdString, StdString>& actual)
{
    StdString text;
    for (const auto& [place, digest] : expected) {
        const auto other = actual.find(place);
        if (other == actual.end())
            text += place + " is missing; ";
        else if (digest != kLeftOut && other->second != digest)
            text += place + " differs; ";
    }
    for (const auto& [place, digest] : actual) {
        if (!expected.contains(place))
            text += place + " is new; ";
    }
    return text;
}

bool PlayPage(const ActionList& actions)
{
    ActionPlayer::GetInstance().AppendActions(actions);
    ActionPlayer::GetInstance().StartPlaying();
    return PumpUntil([] { return !ActionPlayer::IsPlaying(); }, kLongestPage);
}

std::vector<ActionList> SplitByPage(ActionList script, const std::vector<double>& ends)
{
    std::vector<ActionList> pages;
    double start = 0;
    for (const double end : ends) {
        ActionList& page = pages.emplace_back();
        while (!script.empty() && script.front()->GetTimestamp() < end) {
            script.front()->SetTimestamp(script.front()->GetTimestamp() - start + kLead);
            page.push_back(script.front());
            script.pop_front();
        }
        start = end;
    }
    return pages;
}

boost::intrusive_ptr<gallery::GalleryWindow> MakeMovedGallery()
{
    const auto window = MakeRef<gallery::GalleryWindow>();
    Rect32 frame = window->UI_GetGlobalStructureRect();
    frame.x += kMovedBy;
    window->UI_SetGlobalStructureRect(frame);
    window->UI_Show(true);
    window->UI_Activate();
    BringToFront(*window);
    window->OpenPage(*gallery::PageEntry::All().front());
    PumpUntilSettled();
    return window;
}

std::filesystem::path GetCommittedSessionFolder()
{
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / L"gallery-session";
}

void SaveSession(const std::filesystem::path& folder, const ActionList& script, const std::vector<PageEnd>& pages)
{
    std::filesystem::create_directories(folder);
    ActionSerializer().Serialize(script, (folder / kScriptFile).wstring());
    PropList list;
    int index = 0;
    for (const PageEnd& page : pages) {
        PropList& entry = *list.NewSubList(std::to_string(index++));
        entry.SetValue("page", UTF16String(page.entry->name));
        entry.SetValue("end", page.time);
        entry.SetValue("status", page.status);
        PropList& digests = *entry.NewSubList("properties");
        for (const auto& [place, digest] : DigestProperties(page.properties))
            digests.SetValue(place, digest);
        SavePicture(page.picture, PictureFile(folder, *page.entry));
    }
    proplist::SavePropList((folder / kPagesFile).wstring(), list);
}

void LoadSession(const std::filesystem::path& folder, ActionList& script, std::vector<PageEnd>& pages)
{
    if (!ActionSerializer().Deserialize((folder / kScriptFile).wstring(), script))
        throw std::runtime_error("Cannot read the session's script");
    PropList list;
    if (!proplist::LoadPropList((folder / kPagesFile).wstring(), list))
        throw std::runtime_error("Cannot read the session's pages");
    pages.clear();
    for (int index = 0;; ++index) {
        const PropList* entry = list.GetSubList(std::to_string(index));
        if (!entry)
            break;
        PageEnd& page = pages.emplace_back();
        UTF16String name;
        const PropList* properties = entry->GetSubList("properties");
        if (entry->GetValue("page", name))
            page.entry = gallery::PageEntry::Find(name);
        if (!page.entry || !entry->GetValue("end", page.time) || !properties)
            throw std::runtime_error("The session names a page that the gallery does not have");
        if (entry->HasKey("status") && !entry->GetValue("status", page.status))
            throw std::runtime_error("The session's status line is damaged");
        for (const StdString& place : properties->GetKeys()) {
            if (!properties->GetValue(place, page.digests[place]))
                throw std::runtime_error("The session's properties are damaged");
        }
        page.picture = LoadPicture(PictureFile(folder, *page.entry));
    }
}

} // namespace qelui::controls::session
