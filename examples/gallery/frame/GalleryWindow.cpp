/*
 * Builds the gallery's frame once, in the constructor, and from then on swaps pages inside it and
 * refits it as the window changes. Opening a page discards the old page's nodes, builds the new
 * one inside the scroller and then fits it. Size changes run from the window to the content view,
 * and from there to the list of pages and the open page. Painters read the current entry and
 * status texts when they draw, so changing those needs just an invalidation. The window must exist
 * before the content is placed, and the links before a theme or page is chosen.
 */
#include "frame/GalleryWindow.h"

#include <qelui/core/utility/Scoped.h>
#include <qelui/platform/Version.h>

#include <algorithm>
#include <array>
#include <optional>

namespace gallery {

using qelui::controls::UI_ScrollView;

namespace {

constexpr float kMargin = 24;
constexpr float kSidebarWidth = 150;
constexpr float kSidebarInset = 10;
constexpr float kRowHeight = 22;
constexpr float kHeaderHeight = 48;
constexpr float kStatusHeight = 26;
constexpr float kWidth = kSidebarWidth + kMargin + Page::kWidth + kMargin;
// The first client area comes to 150 + 24 + 860 + 24 = 1058 wide and 48 + 600 + 10 + 26 = 684
// high.
constexpr float kHeight = kHeaderHeight + Page::kHeight + kSidebarInset + kStatusHeight;
constexpr Point32 kFirstPosition{40, 20};
/// The theme switch at the right end of the header, where it stays in sight however small the window gets.
constexpr float kThemeLinkWidth = 76;
constexpr float kThemeTitleWidth = 52;

// Indexed by the value of PageEntry::Group, so the order must match the enum; a group without a
// title here makes at() throw while the list is built.
constexpr std::array kGroupTitles{L"Foundations", L"Controls", L"Layout"};

void PaintBar(const UI_Node& node, Limner* limner)
{
    limner->GetSurface()->PaintRect(Shade(node, kPanelShade), node.UI_GetLocalRectF());
}

} // namespace

GalleryWindow::GalleryWindow()
{
    // Recorded sessions find the window, and the controls in it, by their node ids.
    UI_SetNodeID("Gallery");
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, LONG{RoundToInt(kWidth)}, LONG{RoundToInt(kHeight)}};
    // The layout sizes describe the client area, so the frame is grown by the borders and title
    // bar before it becomes the window's outer size.
    AdjustWindowRect(&frame, kStyle, /*bMenu=*/FALSE);
    // On a small screen the window starts as large as the room beside the task bar, and the pages follow its size.
    Rect32 place{kFirstPosition, {frame.right - frame.left, frame.bottom - frame.top}};
    if (RECT workArea{}; SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) {
        // The size is cut before the position is clamped: std::clamp needs its lower bound not to
        // exceed its upper one, which holds once the window is no larger than the work area.
        place.width = std::min(place.width, workArea.right - workArea.left);
        place.height = std::min(place.height, workArea.bottom - workArea.top);
        place.x = std::clamp(place.x, workArea.left, workArea.right - place.width);
        place.y = std::clamp(place.y, workArea.top, workArea.bottom - place.height);
    }
    UI_CreateWindow((L"qelui " + config::GetVersionString() + L" gallery").c_str(), nullptr, place, kStyle, 0);

    mContent = MakeRef<UI_SubView>();
    mContent->UI_SetLayoutsChildren(true);
    Place(*this, mContent, {0, 0, kWidth, kHeight});
    AddSidebar();
    AddHeaderAndStatusLine();

    mPageScroller = Place(*mContent, MakeRef<UI_ScrollView>(UI_ScrollView::kNoHorizontalScrollBar),
                          {kSidebarWidth + kMargin, kHeaderHeight, Page::kWidth, Page::kHeight});
    mPageScroller->UI_SetLayoutBinding(kBindStretch);
    mPageHolder = mPageScroller->GetContentView();
    mSidebarFoot = Place(*mContent, MakeRef<Canvas>(PaintBar), {});
    // The frame is laid out for the first size; a window that the screen made smaller has its own already.
    if (const RectF bounds = UI_GetLocalRectF(); !bounds.IsEmpty())
        mContent->UI_SetLocalRectF(bounds);
    FitSidebar();

    InstallThemeChangedFunction(mHeldFunctions.Hold([this] { UI_Invalidate(); }));
    // Needs both theme links, which AddHeaderAndStatusLine has made by now.
    SetDark(false);
}

GalleryWindow::~GalleryWindow()
{
    DeleteChildren(); // They paint and report through this object's members.
}

void GalleryWindow::AddSidebar()
{
    const auto sidebar = MakeRef<Canvas>(PaintBar);
    mSidebar = Place(*mContent, MakeRef<UI_ScrollView>(UI_ScrollView::kNoHorizontalScrollBar, sidebar),
                     {0, 0, kSidebarWidth, kHeight});

    // A cursor that moves down the list. The first title stands at 10 to 32, and the first link
    // follows at 32 to 54.
    RectF row(kSidebarInset, 0, kSidebarWidth - 2 * kSidebarInset, kRowHeight);
    const auto addTitle = [&](const UTF16String& title) {
        row.y += kSidebarInset;
        Place(*sidebar, MakeLabel(title, TextStyle::Heading), row);
        mSidebarRows.push_back(row);
        row.y += kRowHeight;
    };
    const auto addLink = [&](std::wstring_view label, std::function<void()> action) {
        const auto link = Place(*sidebar, MakeRef<Action>(UTF16String(label), mHeldFunctions.Hold(action)), row);
        mSidebarRows.push_back(row);
        row.y += kRowHeight;
        return link;
    };

    std::optional<PageEntry::Group> group;
    for (const PageEntry* entry : PageEntry::All()) {
        // The empty optional differs from any group, so the first entry gets a title too. One
        // title per group relies on All() being sorted by group.
        if (std::exchange(group, entry->group) != entry->group)
            addTitle(kGroupTitles.at(static_cast<std::size_t>(entry->group)));
        mPageLinks[entry] = addLink(entry->name, [this, entry] { OpenPage(*entry); });
    }
    mSidebarHeight = row.y + kSidebarInset;
    mSidebar->SetContentRectF({0, 0, kSidebarWidth, mSidebarHeight});
    mSidebar->Update();
}

void GalleryWindow::FitSidebar()
{
    // The foot is made last in the constructor, so until then there is nothing to fit.
    if (!mSidebarFoot)
        return;
    // A list taller than its room ends with the last row that it shows whole, where it stands scrolled; the panel
    // goes on below it.
    const float room = mContent->UI_GetLocalRectF().height;
    float height = room;
    if (mSidebarHeight > room) {
        const float top = mSidebar->GetViewedContentRectF().y;
        const auto fits = [room, top](const RectF& row) { return row.Bottom() - top <= room; };
        // Searched from the bottom, since rows scrolled off above the view pass the test as well.
        // With a room of 100, no scrolling and links ending at 76, 98 and 120, the list becomes 98
        // high and the foot fills the other 2. If no row fits, the list keeps the whole room.
        const auto last = std::ranges::find_if(mSidebarRows.rbegin(), mSidebarRows.rend(), fits);
        if (last != mSidebarRows.rend())
            height = last->Bottom() - top;
    }
    mSidebar->UI_SetLocalRectF({0, 0, kSidebarWidth, height});
    mSidebar->Update();
    mSidebarFoot->UI_SetLocalRectF({0, height, kSidebarWidth, room - height});
}

void GalleryWindow::ShowInSidebar(const UI_Node& link)
{
    const RectF place = link.UI_GetLocalRectF(/*inParent=*/true);
    const RectF viewed = mSidebar->GetViewedContentRectF();
    if (place.y >= viewed.y && place.Bottom() <= viewed.Bottom())
        return;
    // The list then starts with a whole row: the first from which the link shows whole, when it lies below.
    float top = place.y;
    if (place.y > viewed.y) {
        // With a view 98 high and a link ending at 208, the view must start at 110 or lower down.
        // If rows start at 98 and 120, it starts at 120 and reaches 218, so the link shows whole.
        const auto showsLink = [&](const RectF& row) { return row.y >= place.Bottom() - viewed.height; };
        if (const auto first = std::ranges::find_if(mSidebarRows, showsLink); first != mSidebarRows.end())
            top = first->y;
    }
    mSidebar->ScrollIntoView({place.x, top, place.width, viewed.height}, /*updateNow=*/true);
    // The cut depends on the scroll position, so the list is fitted again after it has moved.
    FitSidebar();
}

void GalleryWindow::AddHeaderAndStatusLine()
{
    const auto paintHeader = [this](const UI_Node& node, Limner* limner) {
        if (!mEntry)
            return;
        const UTF16String name(mEntry->name);
        const RectF line = node.UI_GetLocalRectF();
        PaintText(node, limner, name, line, TextStyle::Title);
        // The summary stops short of the theme switch: 52 + 2 * 76 + 24 = 228 are kept free at the
        // right.
        const float switchWidth = kThemeTitleWidth + 2 * kThemeLinkWidth + kMargin;
        PaintText(node, limner, UTF16String(mEntry->summary),
                  line.Deflated(TextWidth(name, TextStyle::Title) + kMargin, 4, switchWidth, 0));
    };
    mHeader = Place(*mContent, MakeRef<Canvas>(paintHeader), {kSidebarWidth + kMargin, 0, Page::kWidth, kHeaderHeight});
    mHeader->UI_SetLayoutBinding(kBindRightEdge);
    mHeader->UI_SetLayoutsChildren(true);

    // A list of its own: one Tab stop, and the arrow keys switch the theme.
    const auto themeSwitch =
        Place(*mHeader, MakeRef<UI_SubView>(),
              {Page::kWidth - kThemeTitleWidth - 2 * kThemeLinkWidth, (kHeaderHeight - kRowHeight) / 2,
               kThemeTitleWidth + 2 * kThemeLinkWidth, kRowHeight});
    themeSwitch->UI_SetLayoutBinding(kBindMoveWithRight);
    Place(*themeSwitch, MakeLabel(L"Theme", TextStyle::Heading), {0, 0, kThemeTitleWidth, kRowHeight});
    mLightLink = Place(*themeSwitch, MakeRef<Action>(L"default", mHeldFunctions.Hold([this] { SetDark(false); })),
                       {kThemeTitleWidth, 0, kThemeLinkWidth, kRowHeight});
    mDarkLink = Place(*themeSwitch, MakeRef<Action>(L"dark", mHeldFunctions.Hold([this] { SetDark(true); })),
                      {kThemeTitleWidth + kThemeLinkWidth, 0, kThemeLinkWidth, kRowHeight});

    const auto paintStatus = [this](const UI_Node& node, Limner* limner) {
        PaintBar(node, limner);
        // Joined at each painting, so the note and the message can change independently of each
        // other.
        const UTF16String line = mStatusNote.empty() ? mStatus : mStatusNote + L" " + mStatus;
        PaintText(node, limner, line, node.UI_GetLocalRectF().Deflated(kMargin, 0));
    };
    mStatusLine = Place(*mContent, MakeRef<Canvas>(paintStatus),
                        {kSidebarWidth, kHeight - kStatusHeight, kWidth - kSidebarWidth, kStatusHeight});
    mStatusLine->UI_SetLayoutBinding(kBindRightEdge | kBindMoveWithBottom);
}

void GalleryWindow::OpenPage(const PageEntry& entry)
{
    // The old page leaves the window before mPage lets go of it below.
    mPageHolder->DeleteChildren();
    // A new page starts at the top.
    mPageScroller->SetContentRectF({});
    mPageScroller->Update();
    mPage = MakeRef<Page>([this](const UTF16String& text) { SetStatus(text); });
    mEntry = &entry;
    // Compares with mEntry, which therefore has to be set first.
    for (const auto& [linked, link] : mPageLinks)
        link->SetListStyle(/*selected=*/linked == mEntry);
    // The links are made once, in the constructor; at() throws for an entry that was not in
    // PageEntry::All() by then.
    ShowInSidebar(*mPageLinks.at(mEntry));
    mHeader->UI_Invalidate();

    // Built inside the window, where nodes can measure text and run timers.
    mPageHolder->ChildPushBack(mPage);
    mPage->UI_Show(true);
    entry.build(*mPage);
    // Set after the build, so that arrangements during it do not call FitPage through this
    // function. Later ones do, which keeps the scroll range in step with exhibits that change.
    mPage->SetArrangedFunction([this] { FitPage(); });
    FitPage();
    // Replaces whatever the page reported while it was being built; a status note stays.
    SetStatus(L"The last message shows here.");
}

void GalleryWindow::SetDark(bool dark)
{
    mLightLink->SetListStyle(/*selected=*/!dark);
    mDarkLink->SetListStyle(/*selected=*/dark);
    mTheme.SetDark(dark);
}

void GalleryWindow::ShowWholePage(bool whole)
{
    const HWND handle = GetPlatformWindow(/*required=*/true);
    // Everything but the page takes 84, so a page 900 high asks for 984. Asking for the whole page
    // needs an open one, as mPage is read without a check.
    const float height = whole ? kHeight - Page::kHeight + std::max(Page::kHeight, mPage->GetContentHeight()) : kHeight;
    RECT frame{0, 0, LONG{RoundToInt(kWidth)}, LONG{RoundToInt(height)}};
    const auto style = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE));
    AdjustWindowRectEx(&frame, style, /*bMenu=*/FALSE, static_cast<DWORD>(GetWindowLongW(handle, GWL_EXSTYLE)));
    RECT place{};
    GetWindowRect(handle, &place);
    // A tall page takes the screen from its top; the first size goes back to the first place.
    LONG top = kFirstPosition.y;
    LONG frameHeight = frame.bottom - frame.top;
    if (RECT workArea{}; SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) {
        top = whole ? workArea.top : std::max(top, workArea.top);
        // Measured from the chosen top, so the lower edge stays within the work area.
        frameHeight = std::min(frameHeight, workArea.bottom - top);
    }
    SetWindowPos(handle, nullptr, place.left, top, frame.right - frame.left, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void GalleryWindow::SetStatus(const UTF16String& text)
{
    mStatus = text;
    mStatusLine->UI_Invalidate();
}

void GalleryWindow::SetStatusNote(const UTF16String& note)
{
    mStatusNote = note;
    mStatusLine->UI_Invalidate();
}

const SupplierInterface* GalleryWindow::UI_GetDrawSupplier() const
{
    return UI_NodeManager::Get()->GetOSDrawSupplier();
}

void GalleryWindow::UI_Draw(Limner* limner) const
{
    UI_DispatchDrawFromRoot(GetThemeColor(kColorBackground), limner, /*useLayer=*/true);
}

void GalleryWindow::UI_SizeChanged(const RectF& bounds)
{
    OS_Window::UI_SizeChanged(bounds);
    // mContent is still null while the constructor creates the window, and an empty size would
    // collapse the layout.
    if (!mContent || bounds.IsEmpty())
        return;
    // Goes first: FitSidebar reads the content's height, and FitPage the scroller's size, which is
    // bound to the content.
    mContent->UI_SetLocalRectF(bounds);
    FitSidebar();
    FitPage();
}

void GalleryWindow::FitPage()
{
    if (!mPage || mFittingPage)
        return;
    // Page::Arrange calls the arranged function, which is this method, so without the flag each
    // arrangement below would start another fitting.
    const ScValue fitting(mFittingPage, true);
    const RectF room = mPageScroller->UI_GetLocalRectF();
    if (room.IsEmpty())
        return;
    // The whole width, unless the page is taller than its room: then beside the bar.
    float width = room.width;
    const auto arrange = [&](float height) {
        mPage->UI_SetLocalRectF({0, 0, width, height});
        mPage->Arrange();
    };
    // Measured at the room's height, not the page's last one, because a filling exhibit grows with
    // the page. Starting at 200 in a room of 600 it takes 400, the content ends at 600 and no bar
    // is needed.
    arrange(room.height);
    if (mPage->GetContentHeight() > room.height) {
        width -= mPageScroller->GetScrollBarSize();
        // Cells may wrap into more lines at the smaller width, so the height is measured anew.
        arrange(room.height);
    }
    const float height = std::max(room.height, mPage->GetContentHeight());
    // The frame now covers all the exhibits: content 900 high in a room of 600 gives a page 900
    // high, and the scroller gets the same extent.
    arrange(height);
    mPageScroller->SetContentRectF({0, 0, width, height});
    mPageScroller->Update();
}

void GalleryWindow::UI_PostClose()
{
    PostQuitMessage(0);
}

} // namespace gallery
