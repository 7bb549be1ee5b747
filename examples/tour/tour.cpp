// A window with one control of each family, each wired to a status line at the bottom that says what it did last.
// Copy it as the start of a window of your own: every control is made, placed, filled and listened to in the same few
// lines.

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/pickers/UI_StarRating.h>
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/controls/popups/UI_PopupButton.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabView.h>
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/controls/toolbars/UI_ButtonBar.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/sharedviews/colorpicker/ColorPickerDialog.h>
#include <qelui/ui/node/OS_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <ole2.h> // The package builds with WIN32_LEAN_AND_MEAN, which leaves OLE out of <windows.h>.

#include <map>
#include <string>

using namespace qelui;
using namespace qelui::controls;

struct Manager : ui::OS_NodeManager {};

// The window's grid: a column of labelled rows on the left, the tabs on the right, the status line below both.
constexpr float kMargin = 12, kLabelWidth = 110, kRowHeight = 30, kFieldWidth = 250;
constexpr float kFieldX = kMargin + kLabelWidth;
constexpr float kTabsX = kFieldX + kFieldWidth + 2 * kMargin, kTabsWidth = 330, kTabsHeight = 300;
constexpr float kStatusY = kMargin + kTabsHeight + kMargin;
constexpr float kWindowWidth = kTabsX + kTabsWidth + kMargin, kWindowHeight = kStatusY + 22 + kMargin;

class Tour : public ui::OS_Window {
public:
    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return Manager::Get()->GetOSDrawSupplier(); }
    // A window that hosts nodes paints its background and then its children; without this it shows black.
    void UI_Draw(limner::Limner* limner) const override
    {
        UI_DispatchDrawFromRoot(GetThemeColor(ui::kColorBackground), limner, /*useLayer=*/true);
    }
    void UI_PostClose() override { PostQuitMessage(0); }

    /// Places a node in `parent` (the window when null) at `frame`, in the parent's coordinates, and shows it.
    template <class Node>
    boost::intrusive_ptr<Node> Place(boost::intrusive_ptr<Node> node, const RectF& frame, ui::UI_Node* parent = nullptr)
    {
        node->UI_SetLocalRectF(frame);
        (parent ? parent : this)->ChildPushBack(node);
        node->UI_Show(true);
        return node;
    }

    /// Starts row `row` of the left column with its label, and answers the rectangle that its controls share.
    RectF Row(int row, const UTF16String& label)
    {
        const float top = kMargin + static_cast<float>(row) * kRowHeight;
        const auto text = MakeRef<UI_StaticText>();
        text->SetLabelText(label);
        Place(text, {kMargin, top + 4, kLabelWidth - 8, 16});
        return {kFieldX, top, kFieldWidth, kRowHeight - 8};
    }

    void ShowStatus(const UTF16String& text) { mStatus->SetLabelText(text); }

    boost::intrusive_ptr<UI_StaticText> mStatus = MakeRef<UI_StaticText>();
};

/// Cuts `width` off the left of `area`, and answers that part.
static RectF TakeLeft(RectF& area, float width)
{
    constexpr float kGap = 8;
    const RectF taken{area.x, area.y, width, area.height};
    area.x += width + kGap;
    area.width -= width + kGap;
    return taken;
}

/// The text of a number without decimals.
static UTF16String Whole(double value)
{
    return std::to_wstring(static_cast<long long>(value));
}

static void AddControls(Tour& window, std::map<const UI_MultiColumnTreeRow*, UTF16String>& treeTexts)
{
    const auto show = [&window](UTF16String text) { return [&window, text] { window.ShowStatus(text); }; };

    // Buttons: a push button sends a change when it is clicked.
    RectF area = window.Row(0, L"Button");
    const auto button = window.Place(MakeRef<UI_TextButton>(), TakeLeft(area, 90));
    button->SetText(L"Say hello");
    button->NotifyWhenChanged(MakeListener(show(L"Hello!")));

    // Check boxes and radio groups: a group's value is the index of the button that is on. A listener holds its
    // control by a plain pointer: the control owns its listeners, so a counted one would keep it alive for good.
    area = window.Row(1, L"Check and radio");
    // A check box and a radio button draw their mark and text from the top of their frame: both get a frame of one
    // line's height in the middle of the row, so that their texts share a baseline.
    constexpr float kButtonHeight = 16;
    const float buttonTop = (area.height - kButtonHeight) / 2;
    const RectF boxArea = TakeLeft(area, 60);
    const auto checkbox =
        window.Place(MakeRef<UI_Checkbox>(), {boxArea.x, boxArea.y + buttonTop, boxArea.width, kButtonHeight});
    checkbox->SetText(L"Bold");
    checkbox->SetChecked(false); // a new box's value is unknown, which shows a dash
    checkbox->NotifyWhenChanged(MakeListener(
        [&window, checkbox = checkbox.get()] { window.ShowStatus(checkbox->IsChecked() ? L"Bold on" : L"Bold off"); }));
    const auto group = window.Place(MakeRef<UI_RadioGroup>(/*drawBorder=*/false), area);
    static constexpr const wchar_t* kSizes[] = {L"Small", L"Medium", L"Large"};
    constexpr float kRadioWidth = 62;
    for (std::size_t index = 0; index < std::size(kSizes); ++index) {
        const auto radio = MakeRef<UI_RadioButton>();
        radio->SetText(kSizes[index]);
        window.Place(radio, {static_cast<float>(index) * kRadioWidth, buttonTop, kRadioWidth - 2, kButtonHeight},
                     group.get());
    }
    group->SetIndex(0);
    group->NotifyWhenChanged(MakeListener([&window, group = group.get()] {
        const auto index = static_cast<std::size_t>(group->GetIndex()); // None is -1, which is past the end here.
        window.ShowStatus(index < std::size(kSizes) ? UTF16String(L"Size ") + kSizes[index] : L"No size");
    }));

    // Sliders, meters and progress: the slider drives the level meter and the progress bar.
    area = window.Row(2, L"Slider");
    const auto direction = SliderDirection::X_POINTER_UP;
    const float sliderHeight = UI_Slider::GetRecommendedSize(direction, /*hasBorder=*/false);
    const auto slider =
        window.Place(MakeRef<UI_Slider>(direction, /*hasBorder=*/false), {area.x, area.y, area.width, sliderHeight});
    slider->SetExtent({0, 100});
    slider->SetValue(40);

    area = window.Row(3, L"Meters");
    const auto meter = window.Place(MakeRef<UI_LevelMeter>(), {area.x, area.y + 4, 100, 14});
    TakeLeft(area, 100);
    const auto progress = window.Place(MakeRef<UI_ProgressBar>(), {area.x, area.y + 4, area.width, 14});
    const auto follow = [&window, slider = slider.get(), meter = meter.get(), progress = progress.get()] {
        constexpr double kHundred = 100;
        meter->SetLevel(static_cast<float>(slider->GetValue() / kHundred));
        progress->SetProgress(static_cast<std::uint32_t>(slider->GetValue()), static_cast<std::uint32_t>(kHundred));
        window.ShowStatus(L"Level " + Whole(slider->GetValue()) + L"%");
    };
    slider->NotifyWhenChanged(MakeListener(follow));
    meter->SetLevel(0.4f);
    progress->SetProgress(40, 100);

    // Numbers and units: type "2in", "5cm + 3mm" or an expression; the value is always in points.
    area = window.Row(4, L"Length");
    const auto length = window.Place(MakeRef<UI_UnitNumberEdit>(), TakeLeft(area, 100));
    length->SetUnits(NumberEditUnit::MM);
    length->SetDecimalPlaces(1);
    length->SetMinValue(0);
    length->SetMaxValue(720);
    length->SetValue(72);
    length->NotifyWhenChanged(MakeListener(
        [&window, length = length.get()] { window.ShowStatus(L"Length " + Whole(length->GetValue()) + L" points"); }));

    // Text and search: Return records a search.
    area = window.Row(5, L"Search");
    const auto search = window.Place(MakeRef<UI_SearchBox>(/*hasDropDown=*/false, /*keepsHistory=*/false), area);
    search->SetGhostText(L"Search");
    search->NotifyWhenChanged(MakeListener(
        [&window, search = search.get()] { window.ShowStatus(L"Search \"" + search->GetValue() + L"\""); }));

    // Popups and flyout menus: a drop-down list, and a menu button whose drawn flyout runs commands.
    area = window.Row(6, L"Popup and menu");
    const auto popup = window.Place(MakeRef<UI_Popup>(), TakeLeft(area, 120));
    for (const wchar_t* item : {L"Left", L"Centre", L"Right"})
        popup->AddItem(item);
    popup->SetValue(0);
    popup->NotifyWhenChanged(
        MakeListener([&window, popup = popup.get()] { window.ShowStatus(L"Align " + popup->GetValueString()); }));
    const auto menu = window.Place(MakeRef<UI_PopupButton>(), TakeLeft(area, 30));
    for (const wchar_t* item : {L"Copy", L"Paste", L"Delete"})
        menu->AddItem(item);
    menu->NotifyWhenChanged(MakeListener([&window, menu = menu.get()] {
        if (menu->GetValue() >= 0)
            window.ShowStatus(L"Command " + menu->GetValueString());
    }));

    // Tool bars: a bar of segments of which one is down.
    area = window.Row(7, L"Tool bar");
    const auto bar = window.Place(MakeRef<UI_ButtonBar>(), area);
    for (const auto& [text, value] : {std::pair{L"Day", 1.0}, {L"Week", 7.0}, {L"Month", 30.0}})
        bar->AddTextButton(text, value);
    bar->SetValue(7);
    bar->UI_SetLocalRectF({area.x, area.y, bar->GetButtonbarWidth(), bar->GetButtonbarHeight()});
    bar->NotifyWhenChanged(
        MakeListener([&window, bar = bar.get()] { window.ShowStatus(L"Every " + Whole(bar->GetValue()) + L" days"); }));

    // Pickers and colour: stars to rate with, and a swatch whose button opens the colour dialog.
    area = window.Row(8, L"Rating and colour");
    const auto stars = window.Place(MakeRef<UI_StarRating>(), TakeLeft(area, 100));
    stars->SetValue(3);
    stars->NotifyWhenChanged(
        MakeListener([&window, stars = stars.get()] { window.ShowStatus(L"Rated " + Whole(stars->GetValue())); }));
    const auto swatch = window.Place(MakeRef<UI_Swatch>(), TakeLeft(area, 22));
    limner::ColorRGBA chosen{0.2f, 0.5f, 0.8f};
    swatch->SetDisplayBorder(true);
    swatch->SetValue(MakeRef<limner::UnManagedRGBA>(chosen));

    // A dialog button: it runs a modal dialog and takes its answer.
    const auto choose = window.Place(MakeRef<UI_TextButton>(), TakeLeft(area, 80));
    choose->SetText(L"Colour\u2026");
    choose->NotifyWhenChanged(MakeListener([&window, swatch = swatch.get()] {
        const auto dialog = MakeRef<sharedui::ColorPickerDialog>(window.UI_GetDrawSupplier(), &window,
                                                                 /*hdrSupported=*/false);
        dialog->SetColor({0.2f, 0.5f, 0.8f});
        dialog->RunModal();
        if (dialog->GetDialogViewContainer()->GetResponse() != ui::UI_Dialog::Response::Ok) {
            window.ShowStatus(L"Colour unchanged");
            return;
        }
        swatch->SetValue(MakeRef<limner::UnManagedRGBA>(dialog->GetColorRGB()));
        window.ShowStatus(L"Colour chosen");
    }));

    // Tabs and panels: each tab shows one page. The pages hold a list, a tree, and scroll and split views.
    const auto tabs = window.Place(MakeRef<UI_TabContainer>(), {kTabsX, kMargin, kTabsWidth, kTabsHeight});
    const RectF page = tabs->GetTabViewRect();
    const RectF inside{8, 8, page.width - 16, page.height - 16};
    const auto addPage = [&tabs](const UTF16String& name) {
        const auto tab = MakeRef<UI_TabView>();
        tab->SetName(name);
        tabs->AddTab(tab);
        return tab;
    };

    // Lists: one item is selected at a time.
    const auto listPage = addPage(L"List");
    const auto list = window.Place(MakeRef<UI_ListBox>(), inside, listPage.get());
    list->Init();
    static constexpr const wchar_t* kFruit[] = {L"Apple", L"Banana", L"Cherry", L"Damson", L"Elderberry"};
    for (const wchar_t* fruit : kFruit)
        list->AppendItem(fruit);
    UI_ListBox* const rawList = list.get();
    list->SetItemSelectedCallback(
        MakeSharedFunction<void(UI_ListBox::ModKeys)>([&window, rawList](UI_ListBox::ModKeys) {
            const auto& selected = rawList->GetSelectedItems();
            window.ShowStatus(selected.empty() ? L"List: nothing" : UTF16String(L"List: ") + kFruit[*selected.begin()]);
        }));

    // The host paints each cell in the tree's draw callback; here a map keeps the texts. The tree keeps none: it asks
    // for a cell's text only when it writes its rows out.
    const auto treePage = addPage(L"Tree");
    const auto tree = window.Place(MakeRef<UI_MultiColumnTree>(1), inside, treePage.get());
    tree->Init();
    tree->SetColumnWidth(0, inside.width);
    const auto text = [&treeTexts](UI_MultiColumnTree::RowPtr row, unsigned long) {
        const auto found = row ? treeTexts.find(row.get()) : treeTexts.end();
        return found == treeTexts.end() ? UTF16String() : found->second;
    };
    tree->SetRequestDataForCellOfRowCallback(
        MakeSharedFunction<UTF16String(UI_MultiColumnTree::RowPtr, unsigned long)>(text));
    UI_MultiColumnTree* const rawTree = tree.get();
    tree->SetDrawCellOfRowCallback(
        MakeSharedFunction<void(limner::Limner*, UI_MultiColumnTree::RowPtr, unsigned long, RectF)>(
            [rawTree, text](limner::Limner* limner, UI_MultiColumnTree::RowPtr row, unsigned long column, RectF cell) {
                UI_MultiColumnTree::DrawCellString(limner, rawTree->UI_GetCurrentTheme(), cell, text(row, column),
                                                   ui::kColorText, {});
            }));
    const auto addRow = [&](const UI_MultiColumnTree::RowPtr& parent, const UTF16String& name) {
        const auto row = tree->CreateAndAppendRow(parent, /*noLayout=*/true);
        treeTexts[row.get()] = name;
        return row;
    };
    const auto fruit = addRow(nullptr, L"Fruit");
    addRow(fruit, L"Apple");
    addRow(fruit, L"Pear");
    const auto vegetables = addRow(nullptr, L"Vegetables");
    tree->LayoutAfterAppendRow(addRow(vegetables, L"Leek"));
    tree->SetRowsSelectionChangedCallback(MakeSharedFunction<void(const UI_MultiColumnTree::RowList&)>(
        [&window, rawTree, text](const UI_MultiColumnTree::RowList&) {
            UI_MultiColumnTree::RowList selected;
            rawTree->GetSelectedRows(selected);
            window.ShowStatus(selected.size() == 1 ? L"Tree: " + text(selected.front(), 0) : L"Tree: no row");
        }));

    // Scroll and split views: a splitter between two panes, the right one a scroll view over a tall list.
    const auto splitPage = addPage(L"Split");
    const auto splitter =
        window.Place(MakeRef<UI_SplitterView>(UI_SplitterView::SplitDirection::Vertical, /*splitPercentage=*/0.4f),
                     inside, splitPage.get());
    const auto note = MakeRef<UI_StaticText>();
    note->SetLabelText(L"Drag the bar");
    note->UI_Show(true);
    splitter->SetTopLeftView(note);
    const auto content = MakeRef<ui::UI_SubView>();
    const auto scroller = MakeRef<UI_ScrollView>(UI_ScrollView::Flags(), content);
    constexpr float kLines = 40, kLineHeight = 18;
    for (int line = 0; line < kLines; ++line) {
        const auto label = MakeRef<UI_StaticText>();
        label->SetLabelText(L"Line " + std::to_wstring(line + 1));
        window.Place(label, {4, static_cast<float>(line) * kLineHeight, 120, kLineHeight - 2}, content.get());
    }
    scroller->UI_Show(true);
    splitter->SetBottomRightView(scroller);
    splitter->SetSplitPercentage(0.4f);
    scroller->SetContentRectF({0, 0, 130, kLines * kLineHeight});
    scroller->Update();
    splitter->NotifyWhenSplitChanged(MakeSharedFunction<void(float)>(
        [&window](float fraction) { window.ShowStatus(L"Split at " + Whole(fraction * 100) + L"%"); }));
    tabs->BringTabToFront(0);

    window.Place(window.mStatus, {kMargin, kStatusY, kWindowWidth - 2 * kMargin, 18});
    window.ShowStatus(L"Use any control; this line says what it did.");
}

int main()
{
    OleInitialize(nullptr); // For the text fields' clipboard and drag and drop.
    {
        const utility::StartupShutdownGdiPlus gdiPlus;
        ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
        Manager manager;

        // The window's frame is the client area that the controls need, with the caption and borders around it.
        constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        RECT frame{100, 100, 100 + static_cast<LONG>(kWindowWidth), 100 + static_cast<LONG>(kWindowHeight)};
        AdjustWindowRectEx(&frame, kStyle, /*bMenu=*/FALSE, 0);
        const auto window = MakeRef<Tour>();
        window->UI_CreateWindow(L"Tour", nullptr,
                                {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}, kStyle, 0);
        std::map<const UI_MultiColumnTreeRow*, UTF16String> treeTexts;
        AddControls(*window, treeTexts);

        // TranslateMessage turns key presses into the characters that the text fields take.
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        window->DeleteChildren(); // Their listeners refer to the window.
    }
    OleUninitialize();
}
