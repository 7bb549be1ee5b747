#include "frame/Page.h"

#include <qelui/core/files/File.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/menu/UI_XMLMenuParser.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>
#include <qelui/ui/window/OS_Window.h>

#include <map>

namespace gallery {
namespace {

using namespace qelui::datatransfer;
using qelcore::filesupport::Dir;
using qelcore::filesupport::File;
using utility::OS_Menu;
using utility::OS_MenuPtr;

constexpr float kLineHeight = 22;
constexpr float kPadding = 8;

/// The files that the page drags and copies: the gallery's own program and its folder.
std::pair<FileList, DirList> GetOwnFiles()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const UTF16String program = path;
    return {{File(program)}, {Dir(program.substr(0, program.find_last_of(L'\\')))}};
}

UTF16String NameEffect(long effect)
{
    static const std::map<long, const wchar_t*> kNames{
        {kDropEffectCopy, L"copy"}, {kDropEffectMove, L"move"}, {kDropEffectLink, L"link"}};
    const auto found = kNames.find(effect);
    return found == kNames.end() ? L"none" : found->second;
}

/// The last part of a path.
UTF16String NameOf(const UTF16String& path)
{
    return path.substr(path.find_last_of(L'\\') + 1);
}

/// What the data holds, in a line: its text, or its files by name.
UTF16String Describe(OS_ReceiveDataBase& data)
{
    if (UTF16String text; data.GetAsText(text))
        return L"\u201C" + text + L"\u201D";
    FileList files;
    DirList dirs;
    if (data.GetAsFiles(files, dirs) && files.size() + dirs.size() > 0) {
        UTF16String names;
        for (const File& file : files)
            names += (names.empty() ? L"" : L", ") + NameOf(file.FullPath());
        for (const Dir& dir : dirs)
            names += (names.empty() ? L"" : L", ") + NameOf(dir.FullPath()) + L"\\";
        return names;
    }
    return L"nothing this page knows";
}

/// Paints a captioned panel with lines of text under the caption.
void PaintCard(const UI_Node& node, Limner* limner, const UTF16String& title, const std::vector<UTF16String>& lines,
               bool lit)
{
    const RectF bounds = node.UI_GetLocalRectF();
    utils::DrawRect(limner, bounds, lit ? kAccent : Shade(node, 2 * kLineShade));
    utils::DrawRect(limner, bounds.Deflated(lit ? 2 : 1), Shade(node, lit ? kHoverShade : kPanelShade));
    RectF line(kPadding, 2, bounds.width - 2 * kPadding, kLineHeight);
    PaintText(node, limner, title, line, node.UI_IsDisabled() ? TextStyle::Caption : TextStyle::Heading);
    for (const UTF16String& text : lines) {
        line.y += kLineHeight - 4;
        PaintText(node, limner, text, line, TextStyle::Caption);
    }
}

/// Starts a drag when the pointer moves far enough with the left button held.
class DragCard : public UI_SubView {
public:
    enum class Content { Text, Files };

    DragCard(Page& page, UTF16String title, Content content) : mPage(page), mTitle(std::move(title)), mContent(content)
    {}

    void UI_Draw(Limner* limner) const override
    {
        PaintCard(*this, limner, mTitle,
                  {mContent == Content::Text ? L"Drag me: some text" : L"Drag me: a file and a folder",
                   L"Result: " + mResult},
                  UI_IsMouseOver());
    }

    bool UI_InvalidateOnMouseOverChange(bool) const override { return true; }

    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        constexpr float kDragDistance = 4;
        if (event.IsPress(MouseButton::Left)) {
            mPressedAt = event.GetPosition();
            return true;
        }
        if (!mPressedAt || !event.IsAction(MouseEvent::Action::Move) || !event.IsButton(MouseButton::Left))
            return false;
        const PointF moved = event.GetPosition() - *mPressedAt;
        if (std::max(std::abs(moved.x), std::abs(moved.y)) < kDragDistance)
            return true;
        mPressedAt.reset();
        Drag(event);
        return true;
    }

private:
    void Drag(const MouseEvent& event)
    {
        const KeepAlive alive(this);
        OS_SendData data(event.GetOSEvent());
        if (mContent == Content::Text) {
            data.PutText(L"Greetings from the " + mTitle);
        } else {
            const auto [files, dirs] = GetOwnFiles();
            data.PutFiles(files, dirs);
        }
        long effect = kDropEffectNone;
        const bool dropped = data.DoDragAndDrop(kDropEffectCopy | kDropEffectMove | kDropEffectLink, &effect);
        // Released over nothing that took it, the drag still ends in a drop, and the effect stays none.
        mResult = !dropped                    ? L"cancelled"
                  : effect == kDropEffectNone ? L"not taken"
                                              : L"dropped as " + NameEffect(effect);
        mPage.Report(mTitle + L": " + mResult);
        UI_Invalidate();
    }

    Page& mPage;
    UTF16String mTitle;
    Content mContent;
    UTF16String mResult = L"none yet";
    std::optional<PointF> mPressedAt;
};

/// Takes what it accepts, lit while a drag that it would take is over it. Ctrl asks for a copy.
class DropTray : public UI_SubView {
public:
    /// `accepts` null takes anything.
    DropTray(Page& page, UTF16String title, const wchar_t* accepts, long effect)
        : mPage(page), mTitle(std::move(title)), mAccepts(accepts), mEffect(effect)
    {}

    void UI_Draw(Limner* limner) const override { PaintCard(*this, limner, mTitle, {mLast}, mLit); }

    bool UI_WantsDragDropEvents() const override { return UI_IsEnabled(); }

    bool UI_HandleDragEnter(PointF point, OS_ReceiveData& data, long& effect) override
    {
        return UI_HandleDragOver(point, data, effect);
    }

    bool UI_HandleDragOver(PointF, OS_ReceiveData& data, long& effect) override
    {
        const bool takes = Takes(data);
        SetLit(takes);
        effect = takes ? ChooseEffect() : kDropEffectNone;
        return takes;
    }

    void UI_HandleDragLeave(OS_ReceiveData&) override { SetLit(false); }

    bool UI_HandleDrop(PointF point, OS_ReceiveData& data, long& effect) override
    {
        SetLit(false);
        if (!Takes(data))
            return false;
        effect = ChooseEffect();
        mLast = Describe(data);
        mPage.Report(mTitle + L": " + NameEffect(effect) + L" of " + mLast + L" at " + ToText(point.x) + L", " +
                     ToText(point.y));
        UI_Invalidate();
        return true;
    }

private:
    bool Takes(OS_ReceiveData& data) const { return !mAccepts || data.DataAvailable(mAccepts); }

    long ChooseEffect() const { return GetKeyState(VK_CONTROL) < 0 ? kDropEffectCopy : mEffect; }

    void SetLit(bool lit)
    {
        if (std::exchange(mLit, lit) != lit)
            UI_Invalidate();
    }

    Page& mPage;
    UTF16String mTitle;
    const wchar_t* mAccepts;
    long mEffect;
    UTF16String mLast = L"Nothing dropped yet";
    bool mLit = false;
};

/// Lets its window take drops while it is in one; the host's part of drag and drop.
class DropRegistration : public UI_SubView {
protected:
    void UI_NodeChanged(NodeChange change) override
    {
        UI_SubView::UI_NodeChanged(change);
        if (change != NodeChange::Window && change != NodeChange::Parent)
            return;
        auto* window = dynamic_cast<OS_Window*>(UI_GetRootNode());
        if (window == mWindow.Get())
            return;
        mTarget.RevokeWindow();
        mWindow = {};
        if (window && mTarget.RegisterWindow(window))
            mWindow = UI_WeakNodeRef(window);
    }

private:
    OS_DropTarget mTarget;
    UI_WeakNodeRef mWindow;
};

void AddDragAndDrop(Page& page)
{
    page.BeginSection(L"Drag and drop",
                      L"Drag a card onto a tray, or to another program. Ctrl copies; Escape cancels.");
    Place(page, MakeRef<DropRegistration>(), {});
    page.Add(L"Drags text", MakeRef<DragCard>(page, L"Text card", DragCard::Content::Text), 200, 70);
    page.Add(L"Drags files", MakeRef<DragCard>(page, L"File card", DragCard::Content::Files), 200, 70);
    page.NewRow();
    page.Add(L"Takes text: move", MakeRef<DropTray>(page, L"Text tray", kUnicodeTextType, kDropEffectMove), 200, 70);
    page.Add(L"Takes files: link", MakeRef<DropTray>(page, L"File tray", kFilesType, kDropEffectLink), 200, 70);
    page.Add(L"Takes anything: copy", MakeRef<DropTray>(page, L"Any tray", nullptr, kDropEffectCopy), 200, 70);
    const auto disabled =
        page.Add(L"Disabled", MakeRef<DropTray>(page, L"Closed tray", nullptr, kDropEffectCopy), 200, 70);
    disabled->UI_SetEnabled(false);
}

void AddClipboard(Page& page)
{
    page.BeginSection(L"Clipboard", L"Copy here and paste here or in another program, or copy there and paste here.");
    auto& shown = page.Keep<UTF16String>(L"Press Paste to see what the clipboard holds");
    const auto pasted = page.Add(L"Pasted", MakeRef<Canvas>([&shown](const UI_Node& node, Limner* limner) {
                                     PaintPanel(node, limner);
                                     PaintText(node, limner, shown, node.UI_GetLocalRectF().Deflated(kPadding, 0));
                                 }),
                                 430, 28);
    page.NewRow();
    const auto put = [&page](const UTF16String& what, const std::function<void(OS_SendDataBase&)>& fill) {
        const auto data = NewClipboardSendData();
        fill(*data);
        page.Report(data->PutOnClipboard() ? L"Copied " + what : L"The clipboard is busy; nothing was copied");
    };
    page.AddAction(L"Copy text", [put] {
        put(L"a line of text", [](OS_SendDataBase& data) { data.PutText(L"A line of text & a second thought"); });
    });
    page.AddAction(L"Copy files", [put] {
        put(L"this program and its folder", [](OS_SendDataBase& data) {
            const auto [files, dirs] = GetOwnFiles();
            data.PutFiles(files, dirs);
        });
    });
    page.AddAction(L"Paste", [&page, &shown, pastedArea = UI_WeakNodeRef(pasted.get())] {
        shown = Describe(*NewClipboardReceiveData());
        page.Report(L"Pasted " + shown);
        if (UI_Node* node = pastedArea.Get())
            node->UI_Invalidate();
    });
}

constexpr char kViewMenu[] = R"xml(<menudef>
  <menuitem title="$$$/gallery/Transfer/Refresh=Refresh" command="refresh"/>
  <separator/>
  <menu title="$$$/gallery/Transfer/View=&amp;View" bullet="true" menuid="view">
    <menuitem title="Icons" command="view.icons"/>
    <menuitem title="List" command="view.list"/>
    <menuitem title="Details" command="view.details"/>
  </menu>
  <menu title="Sort by">
    <menuitem title="Name" command="sort.name"/>
    <menuitem title="Date" command="sort.date"/>
    <menu title="More">
      <menuitem title="Size" command="sort.size"/>
      <menuitem title="Kind" command="sort.kind"/>
    </menu>
  </menu>
  <menuitem title="Services" command="reveal" os="mac"/>
  <menuitem title="(Properties)" command="properties"/>
</menudef>)xml";

/// Opens the menu of an XML definition at a right click, with a bullet at the view that was chosen last.
class ContextArea : public UI_SubView {
public:
    explicit ContextArea(Page& page) : mPage(page) {}

    void UI_Draw(Limner* limner) const override
    {
        PaintCard(*this, limner, L"Right-click here", {L"View: " + mView}, UI_IsMouseOver());
    }

    bool UI_InvalidateOnMouseOverChange(bool) const override { return true; }

    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        if (!event.IsPress(MouseButton::Right))
            return false;
        const KeepAlive alive(this);
        const OS_MenuPtr menu = utility::CreateOSMenu();
        std::vector<UTF16String> commands;
        ui::UI_XMLMenuParser::MenuMap menus;
        ui::UI_XMLMenuParser(menu, kViewMenu, &menus, [&commands](const UTF16String& command) -> unsigned long {
            commands.push_back(command);
            return static_cast<unsigned long>(commands.size());
        });
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].starts_with(L"view."))
                menu->SetItemIDRadioChecked(static_cast<unsigned long>(i + 1), commands[i] == L"view." + mView);
        }

        const unsigned long chosen = UI_DoContextMenu(*menu, *this, event.GetPosition());
        if (chosen == 0 || chosen > commands.size()) {
            mPage.Report(L"Context menu: dismissed");
            return true;
        }
        const UTF16String& command = commands[chosen - 1];
        if (command.starts_with(L"view."))
            mView = command.substr(command.find(L'.') + 1);
        mPage.Report(L"Context menu: " + command + L" (id " + ToText(chosen) + L")");
        UI_Invalidate();
        return true;
    }

private:
    Page& mPage;
    UTF16String mView = L"icons";
};

/// Drops a native menu of every kind of item from itself.
class MenuButton : public UI_SubView {
public:
    explicit MenuButton(Page& page) : mPage(page) {}

    void UI_Draw(Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        utils::DrawRect(limner, bounds, Shade(*this, UI_IsMouseOver() ? kLineShade : kHoverShade));
        PaintText(*this, limner, L"Format menu", bounds, TextStyle::Body, TextAlignment::Center);
    }

    bool UI_InvalidateOnMouseOverChange(bool) const override { return true; }

    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        enum Command : unsigned long { Save = 1, Bold, Left, Center, Right, Mixed, Print, Pdf, Png, Salt };
        if (!event.IsPress(MouseButton::Left))
            return false;
        const KeepAlive alive(this);
        const OS_MenuPtr menu = utility::CreateOSMenu();
        menu->AppendItem(L"Save", Save);
        menu->SetItemIDShortcutKey(Save, Key::S, kControlKey);
        menu->AppendSeparator();
        menu->AppendItem(L"Bold", Bold);
        menu->SetItemIDMark(Bold, mBold ? OS_Menu::ItemMark::Check : OS_Menu::ItemMark::None);
        for (const auto& [name, id] : {std::pair(L"Left", Left), {L"Center", Center}, {L"Right", Right}}) {
            menu->AppendItem(name, id);
            menu->SetItemIDRadioChecked(id, id == mAlignment);
        }
        menu->AppendItem(L"Mixed styles", Mixed);
        menu->SetItemIDMark(Mixed, OS_Menu::ItemMark::Dash);
        menu->AppendSeparator();
        menu->AppendItem(L"Print", Print);
        menu->SetItemIDEnabled(Print, false);
        const OS_MenuPtr exports = utility::CreateOSMenu();
        exports->AppendItem(L"PDF", Pdf);
        exports->AppendItem(L"PNG", Png);
        menu->AppendItem(L"Export", 0, exports);
        menu->AppendItem(L"Salt & Pepper", Salt);

        const unsigned long chosen = UI_DoPopupMenu(*menu, *this, UI_GetLocalRectF(), /*beside=*/false);
        if (chosen == Bold)
            mBold = !mBold;
        else if (chosen >= Left && chosen <= Right)
            mAlignment = static_cast<Command>(chosen);
        const UTF16String text = chosen == 0 ? UTF16String() : menu->GetItemIDText(chosen);
        mPage.Report(chosen == 0 ? L"Format menu: dismissed"
                                 : L"Format menu: " + text + L" (id " + ToText(chosen) + L")");
        return true;
    }

private:
    Page& mPage;
    bool mBold = true;
    unsigned long mAlignment = 3;
};

void AddMenus(Page& page)
{
    page.BeginSection(L"Menus",
                      L"Native menus: one from an XML definition, one built by hand with every kind of item.");
    page.Add(L"From XML", MakeRef<ContextArea>(page), 200, 70);
    page.Add(L"Drop-down", MakeRef<MenuButton>(page), 120, 26);
}

void Build(Page& page)
{
    AddDragAndDrop(page);
    AddClipboard(page);
    AddMenus(page);
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"transfer", L"Drag and drop, the clipboard, and native menus",
                       Build};

} // namespace
} // namespace gallery
