/*
 * Builds and runs a modal welcome screen and returns the ID of the action that ended it. The
 * constructor fills the window's container with views in a fixed order, and the other methods find
 * them again by that index. The host then adds buttons, checkboxes, recently used items and key
 * commands, and ExecDlog lays everything out and runs the window. Buttons with an ID, item rows,
 * the exit link and key commands all end in Choose, which stores the ID and asks the window to
 * close. A screen runs once: ExecDlog drops the window, and methods that need it fail afterwards.
 */
#include <qelui/sharedviews/welcome/QELWelcomeDlog.h>

#include "welcome/WelcomeImageCache.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/sharedviews/welcome/ButtonArea.h>
#include <qelui/sharedviews/welcome/CheckboxArea.h>
#include <qelui/sharedviews/welcome/MRUHotTextBtn.h>
#include <qelui/sharedviews/welcome/PNGDrawingBackground.h>

#include <algorithm>
#include <cmath>

namespace qelui::sharedui {

using controls::UI_StaticText;

namespace {

/// The content container's children by index.
enum ViewIndex : std::size_t {
    // These values must match the order in which the constructor lists the views. The first six
    // exist in both layouts.
    kUpperPicture = 0,
    kTopButtons = 1,
    kLowerPicture = 2,
    kExitLink = 3,
    kTitle = 4,
    kCheckboxes = 5,
    // From here up to kCheckboxButtons the views exist only in the Columns version.
    kDivider = 6,
    kFirstRightHeading = 7,
    kSecondRightHeading = 8,
    kLeftButtons = 9,
    kRightUpperButtons = 10,
    kRightLowerButtons = 11,
    kCheckboxButtons = 12,
    // This view and the next exist only in the Columns version with an extra heading. AreaFor also
    // uses this index as its upper limit.
    kExtraButtons = 13,
    kExtraHeading = 14,
};

// Holds only until UpdateLayout, called with center set, gives the window the size worked out from
// its pictures.
constexpr PointF kInitialWindowSize{10, 10};
constexpr long kToolTipWidth = 400;
constexpr float kHeadingFontSize = 14;
constexpr wchar_t kBoldStyle[] = L"Bold";

/// The height that the layout adds to the pictures and the top buttons.
constexpr int kFrameAllowance = 30;
/// The window stays this far from the screen's top edge.
constexpr int kMinimumTop = 30;
constexpr float kExtraGroupHeight = 70;

constexpr RectF kTitleFrame{47, 106, 400, 20};
constexpr float kHeadingWidth = 400, kHeadingHeight = 20;
/// Columns: where headings and button groups start, from the left edge of their column.
constexpr float kColumnMargin = 22;
constexpr float kHeadingTop = 121;
constexpr float kGroupTop = 144;
constexpr float kDividerTop = 120;
constexpr float kDividerWidth = 2;
/// The column's height above Y that headings and margins take.
constexpr int kColumnsReserve = 140;
constexpr float kLeftGroupReserve = 160;
constexpr float kRightGroupsReserve = 40;

/// The exit link, from the window's right edge and the lower picture's top.
constexpr float kExitLinkFromRight = 100;
constexpr float kExitLinkFromLowerTop = 15;
constexpr PointF kExitLinkSize{75, 17};
constexpr int kCheckboxButtonsGap = 10;
constexpr float kCheckboxButtonsInset = 5;

constexpr PointF kMRURowSize{400, 20};
constexpr float kMRURowX = 47;
constexpr float kFirstMRURowY = 125;
constexpr float kMRURowPitch = 22;

float RoundHalfUp(float value)
{
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(value + 0.5f);
}

/// Sets the default theme's brightness for a scope.
class [[nodiscard]] ScThemeBrightness {
public:
    explicit ScThemeBrightness(float brightness) : mTheme(ui::Theme::Get()), mPrevious(mTheme.GetBrightness())
    {
        mTheme.SetBrightness(brightness);
    }
    ~ScThemeBrightness() { mTheme.SetBrightness(mPrevious); }
    ScThemeBrightness(const ScThemeBrightness&) = delete;
    ScThemeBrightness& operator=(const ScThemeBrightness&) = delete;

private:
    // Must stay declared before mPrevious, whose initialiser reads the brightness through this
    // reference.
    ui::Theme& mTheme;
    float mPrevious;
};

// Wraps a view's normal drawing in a temporary change of the theme's brightness. The theme is
// shared, so the old value is put back as soon as the view has drawn.
ui::UI_Node::DrawFunction MakeBrightnessDraw(float brightness)
{
    return MakeSharedFunction<bool(const ui::UI_Node*, limner::Limner*)>(
        [brightness](const ui::UI_Node* node, limner::Limner* limner) {
            // Written as a negated range test so that NaN is turned down as well. 0 and 1
            // themselves are accepted; for anything else nothing is drawn here and false is
            // returned.
            if (!(brightness >= 0.0f && brightness <= 1.0f))
                return false;
            const ScThemeBrightness theme(brightness);
            node->UI_Draw(limner);
            return true;
        });
}

boost::intrusive_ptr<UI_StaticText> MakeHeading(const UTF16String& text, WelcomeDlgVersion version)
{
    auto heading = MakeRef<UI_StaticText>();
    heading->SetLabelText(text);
    heading->SetFontStyleName(kBoldStyle);
    if (version == WelcomeDlgVersion::Columns)
        heading->SetCustomFontSize(kHeadingFontSize);
    return heading;
}

// Doesn't own the screen. Set for the length of ExecDlog, and also cleared by the destructor of
// the screen it points to.
QELWelcomeDlog* sRunningScreen = nullptr;

} // namespace

// The window

QELWelcomeDlogImpl::QELWelcomeDlogImpl(ui::OS_Window* parent, const UTF16String& title)
    : UI_Dialog(parent->UI_GetDrawSupplier(), title, PointF(), kInitialWindowSize, /*resizable=*/false, parent,
                /*center=*/true, /*plainPopup=*/false, /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0,
                ui::kDialogStandard),
      mImageCache(WelcomeImageCache().Acquire())
{
    UI_SetNodeID("QELWelcomeDlogImpl");
}

QELWelcomeDlogImpl::~QELWelcomeDlogImpl() = default;

bool QELWelcomeDlogImpl::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    // A handler may close the window, which must still exist for the base class call below.
    const KeepAlive alive(this);
    bool handled = false;
    // Loops over a copy, so a handler may change the list while it runs. The loop doesn't stop at
    // the first handler that reports success; the base class gets the event only if none did.
    for (const KeyboardHandler& handler : std::vector(mKeyboardHandlers)) {
        if (handler && !handler->empty() && (*handler)(event))
            handled = true;
    }
    return handled || OS_Window::UI_DoKeyboardEvent(target, event);
}

// The screen

/// Marks a screen as the running one for the time of its run, whatever way the run ends.
class QELWelcomeDlog::ScRunningScreen {
public:
    explicit ScRunningScreen(QELWelcomeDlog* screen) { sRunningScreen = screen; }
    ~ScRunningScreen() { sRunningScreen = nullptr; }
    ScRunningScreen(const ScRunningScreen&) = delete;
    ScRunningScreen& operator=(const ScRunningScreen&) = delete;
};

// A null parent fails in the first member initialiser, before the window is created from it. The
// extra group depends on extraHeading not being empty, and its views are made only in the Columns
// version.
QELWelcomeDlog::QELWelcomeDlog(const utility::ResourceManager* resources, ui::OS_Window* parent,
                               const UTF16String& title, const UTF16String& upperImageName,
                               const UTF16String& lowerImageName, const UTF16String& exitText,
                               const UTF16String& titleText, WelcomeDlgVersion version,
                               const UTF16String& firstRightHeading, const UTF16String& secondRightHeading,
                               float brightness, const UTF16String& extraHeading)
    : mParent((Require(parent != nullptr), parent)),
      mResources(resources),
      mVersion(version),
      mHasExtraGroup(!extraHeading.empty())
{
    mWindow = MakeRef<QELWelcomeDlogImpl>(parent, title);
    mWindow->AddKeyboardHandler(MakeSharedFunction<bool(const ui::KeyboardEvent&)>(
        [this](const ui::KeyboardEvent& event) { return MatchKeyCommand(event); }));

    const auto exitLink = MakeRef<controls::UI_TextButton>();
    exitLink->SetText(exitText);
    // The position in this list becomes the ViewIndex of the view. Adding one in the middle
    // without changing the enum makes ViewAt cast to the wrong class.
    std::vector<ui::UI_NodePtr> views{MakeRef<PNGDrawingBackground>(upperImageName, resources),
                                      MakeRef<ButtonArea>(/*whiteBackground=*/true),
                                      MakeRef<PNGDrawingBackground>(lowerImageName, resources),
                                      exitLink,
                                      MakeHeading(titleText, version),
                                      MakeRef<CheckboxArea>()};
    if (version == WelcomeDlgVersion::Columns) {
        views.insert(views.end(),
                     {MakeRef<controls::UI_Divider>(), MakeHeading(firstRightHeading, version),
                      MakeHeading(secondRightHeading, version), MakeRef<ButtonArea>(/*whiteBackground=*/true),
                      MakeRef<ButtonArea>(/*whiteBackground=*/true), MakeRef<ButtonArea>(/*whiteBackground=*/true),
                      MakeRef<ButtonArea>(/*whiteBackground=*/false)});
        if (mHasExtraGroup)
            views.insert(views.end(),
                         {MakeRef<ButtonArea>(/*whiteBackground=*/true), MakeHeading(extraHeading, version)});
    }
    const ui::UI_DialogViewContainerPtr container = mWindow->GetDialogViewContainer();
    const ui::UI_Node::DrawFunction brightnessDraw = MakeBrightnessDraw(brightness);
    for (const ui::UI_NodePtr& view : views) {
        // The exit link starts hidden; UpdateLayout shows it once there is an exit action ID.
        view->UI_Show(view != exitLink);
        container->ChildPushBack(view);
        view->UI_SetCustomDrawFunction(brightnessDraw);
    }
}

QELWelcomeDlog::~QELWelcomeDlog()
{
    if (sRunningScreen == this)
        sRunningScreen = nullptr;
}

// Fails after ExecDlog has returned, because the window is gone by then.
const QELWelcomeDlogImpl& QELWelcomeDlog::RequireWindow() const
{
    Require(mWindow != nullptr);
    return *mWindow;
}

// An index past the last child becomes a null view and is left to the checked cast, as is a view
// of another class. Callers therefore need no range check of their own.
template <class View>
View& QELWelcomeDlog::ViewAt(std::size_t index) const
{
    const ui::UI_DialogViewContainerPtr container =
        utility::CheckedDynamicCast<ui::UI_DialogViewContainer>(RequireWindow().GetDialogViewContainer());
    const ui::UI_NodePtr view = index < container->ChildSize() ? container->ChildGet(index) : nullptr;
    return *utility::CheckedDynamicCast<View>(view.get());
}

ButtonArea& QELWelcomeDlog::AreaFor(const WelcomeDlgBtnPlace& place) const
{
    // The simple layout has a single button area, so the place makes no difference there.
    if (mVersion != WelcomeDlgVersion::Columns)
        return ViewAt<ButtonArea>(kTopButtons);
    // A place below the first one falls on a view of another class, and so raises as a missing one does.
    const auto index = std::int64_t(place) + std::int64_t(kLeftButtons);
    // In the Columns version a place with value 1 gives 1 + 9 = 10, the upper right group. Value 7
    // gives 16 and is cut to 13, the extra group, which is a valid view only if the screen has
    // one. A negative sum becomes the largest index, which no child has.
    return ViewAt<ButtonArea>(index < 0 ? std::size_t(-1) : std::min<std::size_t>(std::size_t(index), kExtraButtons));
}

void QELWelcomeDlog::Choose(std::int32_t actionID)
{
    // Stored before the close request, so the ID is in place when the modal loop ends. Without a
    // window only the ID is kept.
    mChosenActionID = actionID;
    if (mWindow)
        mWindow->PostClose();
}

std::int32_t QELWelcomeDlog::ExecDlog()
{
    RequireWindow();
    // Keeps the window alive through the modal loop and the clean-up, independently of mWindow.
    const QELWelcomeDlogImplPtr window = mWindow;
    const ScRunningScreen running(this);
    // The layout takes its sizes from the buttons and pictures, so the host has to add its buttons
    // before this call.
    UpdateLayout(/*center=*/true);
    ui::UI_NodeManager* const manager = ui::UI_NodeManager::Get(/*required=*/true);
    const ui::UI_NodeManager::SetModalWindow modal(manager, nullptr);
    window->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    window->RunModal();
    // Ends any mouse or keyboard capture still held when the loop stops, so that it doesn't
    // outlast the window.
    manager->EndInputCapture(/*cancel=*/true);
    // From here on RequireWindow fails and SetCustomDrawFunction returns false; the chosen ID and
    // item can still be read.
    mWindow = nullptr;
    return mChosenActionID;
}

void QELWelcomeDlog::GetSelectedMRUItem(UTF16String& item) const
{
    // Leaves item untouched when the run ended with a different action ID.
    if (mChosenActionID == mMRUActionID)
        item = mChosenMRUItem;
}

CmdButton& QELWelcomeDlog::AddCmdButton(const UTF16String& text, const UTF16String& imageName, std::int32_t actionID,
                                        const UTF16String& toolTip, const WelcomeDlgBtnPlace& place)
{
    return *AreaFor(place).AddButton(text, imageName, actionID, mResources, toolTip, mVersion);
}

void QELWelcomeDlog::AddActionBtn(const UTF16String& text, const UTF16String& imageName, std::int32_t actionID,
                                  const UTF16String& toolTip, const WelcomeDlgBtnPlace& place)
{
    // The ID is captured by value, since the click comes long after this call has returned.
    AddCmdButton(text, imageName, actionID, toolTip, place)
        .NotifyWhenChanged(
            MakeSharedFunction<void(ui::UI_NodeMessage*)>([this, actionID](ui::UI_NodeMessage*) { Choose(actionID); }));
}

void QELWelcomeDlog::AddActionBtn(const UTF16String& text, const UTF16String& imageName, ActionHandler handler,
                                  const UTF16String& toolTip, const WelcomeDlgBtnPlace& place)
{
    // Unlike the overload with an ID, this one doesn't close the screen by itself; what a click
    // does is up to the handler.
    AddCmdButton(text, imageName, /*actionID=*/0, toolTip, place).NotifyWhenChanged(std::move(handler));
}

void QELWelcomeDlog::RemoveActionButtons(const WelcomeDlgBtnPlace& place)
{
    AreaFor(place).RemoveButtons();
}

void QELWelcomeDlog::UpdateActionButtonsImage(const WelcomeDlgBtnPlace& place, const UTF16String& newName,
                                              const UTF16String& oldName)
{
    // An empty oldName matches every command button in the area. Children of other classes are
    // passed over.
    AreaFor(place).ForEachChild([&](ui::UI_Node& child) {
        auto* button = dynamic_cast<CmdButton*>(&child);
        if (button && (oldName.empty() || button->GetImageName() == oldName))
            button->SetImageName(newName);
    });
}

void QELWelcomeDlog::AddCheckbox(const UTF16String& text, const bool& checked, ActionHandler handler,
                                 const UTF16String& toolTip)
{
    ViewAt<CheckboxArea>(kCheckboxes).AddCheckbox(text, checked, toolTip)->NotifyWhenChanged(std::move(handler));
}

float QELWelcomeDlog::FirstMRURowY() const
{
    // 125 without the extra group and 70 + 125 = 195 with it, since that group pushes the title
    // and what follows it down.
    return mHasExtraGroup ? kExtraGroupHeight + kFirstMRURowY : kFirstMRURowY;
}

void QELWelcomeDlog::AddMRURow(const UTF16String& toolTip, const UTF16String& value, const UTF16String& label, float y,
                               limner::TextTruncation truncation)
{
    const auto row = MakeRef<MRUHotTextBtn>();
    row->SetValue(value);
    row->SetLabel(label);
    row->SetTruncation(truncation);
    row->UI_SetToolTip(toolTip, kToolTipWidth);
    row->UI_SetLocalRectF({kMRURowX, y, kMRURowSize.x, kMRURowSize.y});
    row->UI_Show(true);
    // The value is copied into the closure because it is needed at the click. The action ID is
    // read from the member at that time, so it is the one set last.
    row->NotifyWhenChanged(MakeSharedFunction<void(ui::UI_NodeMessage*)>([this, value](ui::UI_NodeMessage*) {
        mChosenMRUItem = value;
        Choose(mMRUActionID);
    }));
    // The rows are children of the upper picture, so their positions count from its top left
    // corner and not from the window's.
    ViewAt<PNGDrawingBackground>(kUpperPicture).ChildPushBack(row);
}

void QELWelcomeDlog::SetMRUList(const MRUItems& items, std::int32_t actionID, limner::TextTruncation truncation)
{
    // An empty list never reaches ViewAt, so this check makes such a call fail as well once the
    // window is gone, and before the action ID changes.
    RequireWindow();
    mMRUActionID = actionID;
    // Without the extra group the rows start at 125, 147, 169 and so on.
    float y = FirstMRURowY();
    for (const auto& [value, label] : items) {
        AddMRURow(/*toolTip=*/value, value, label, y, truncation);
        y += kMRURowPitch;
    }
}

void QELWelcomeDlog::SetMRUList(const MRUItemsWithToolTips& items, std::int32_t actionID,
                                limner::TextTruncation truncation)
{
    RequireWindow();
    mMRUActionID = actionID;
    float y = FirstMRURowY();
    // Each entry holds the tool tip first and then a pair of value and label; the other overload
    // shows the value as the tool tip.
    for (const auto& [toolTip, row] : items) {
        AddMRURow(toolTip, row.first, row.second, y, truncation);
        y += kMRURowPitch;
    }
}

void QELWelcomeDlog::AddKeyCommand(std::int32_t actionID, ui::KeyboardCodeValue key, ui::KeyboardEvent::Action action,
                                   std::uint8_t modifiers)
{
    mKeyCommands.push_back({actionID, ui::KeyboardCode(key), action, modifiers});
}

bool QELWelcomeDlog::MatchKeyCommand(const ui::KeyboardEvent& event)
{
    // Caps Lock is masked out so that commands work whether it is on or off. The remaining
    // modifiers must be equal, not just included: a command for Control alone doesn't react to
    // Control with Shift.
    const auto modifiers = std::uint8_t(event.GetModKey().GetWord() & ~unsigned(kCapsLock));
    // Commands are tried in the order they were added, so with two for the same key the first one
    // wins.
    for (const KeyCommand& command : mKeyCommands) {
        if (command.action == event.GetAction() && event.CompareCode(command.code) && command.modifiers == modifiers) {
            Choose(command.actionID);
            return true;
        }
    }
    return false;
}

bool QELWelcomeDlog::SetCustomDrawFunction(const DrawFunction& function)
{
    if (!mWindow)
        return false;
    // Takes the place of the brightness drawing that the constructor gave these views.
    mWindow->GetDialogViewContainer()->ForEachChild(
        [&](ui::UI_Node& view) { view.UI_SetCustomDrawFunction(function); });
    return true;
}

// Works out all frames from the picture and button sizes. With center false the window keeps its
// place and size and only the views are laid out. The order of the blocks matters, as later ones
// overwrite or read frames set earlier.
void QELWelcomeDlog::UpdateLayout(bool center)
{
    RequireWindow();
    const auto place = [this](std::size_t index, float x, float y, float width, float height) {
        ViewAt<ui::UI_Node>(index).UI_SetLocalRectF({x, y, width, height});
    };
    const Point32 upper = ViewAt<PNGDrawingBackground>(kUpperPicture).GetImageSize();
    const Point32 lower = ViewAt<PNGDrawingBackground>(kLowerPicture).GetImageSize();
    const int topButtons = int(ViewAt<ButtonArea>(kTopButtons).GetAreaHeight());
    const int width = std::max(upper.x, lower.x);
    // With an upper picture of 600 x 300, a lower one of 600 x 80 and top buttons 50 high, the
    // window is 600 wide and 80 + 300 + 30 + 50 = 460 high.
    const int height = lower.y + upper.y + kFrameAllowance + topButtons;

    if (center) {
        const Rect32 parent = mParent->UI_GetGlobalStructureRect();
        // Centres on the parent but keeps the top left corner on positive ground. A parent at y 0
        // with height 400 would give 200 - 230 = -30 for that window, which is raised to 30.
        const int x = std::max(0, int(parent.x + (parent.width >> 1)) - width / 2);
        const int y = std::max(kMinimumTop, int(parent.y + (parent.height >> 1)) - height / 2);
        mWindow->UI_SetGlobalStructureRect({x, y, width, height});
    }

    const auto W = float(width);
    // The upper picture is w0 by h0, the lower one w2 by h2, and B1 is the height of the top
    // buttons between them.
    const auto h0 = float(upper.y), w0 = float(upper.x), w2 = float(lower.x), h2 = float(lower.y);
    const auto B1 = float(topButtons);
    place(kUpperPicture, 0, 0, w0, h0);
    place(kTopButtons, 0, h0, W, B1);
    place(kLowerPicture, 0, h0 + B1, w2, h2);
    // Stays valid only in the simple layout; the Columns block below places the title again.
    place(kTitle, kTitleFrame.x, kTitleFrame.y, kTitleFrame.width, kTitleFrame.height);
    // Lies over the lower picture with the same frame, until the exit link or the checkbox buttons
    // take part of its width.
    place(kCheckboxes, 0, h0 + B1, w2, h2);

    if (mVersion == WelcomeDlgVersion::Columns) {
        const float Y = h0 + B1;
        // With h0 300 and B1 50, Y is 350 and C, the height shared by the two right groups, is
        // 210.
        const float C = Y - float(kColumnsReserve);
        const auto areaWidth = [this](std::size_t index) {
            return float(int(ViewAt<ButtonArea>(index).GetAreaWidth()));
        };
        if (!mHasExtraGroup) {
            place(kTitle, kColumnMargin, kHeadingTop, kHeadingWidth, kHeadingHeight);
            place(kLeftButtons, kColumnMargin, kGroupTop, areaWidth(kLeftButtons), Y - kLeftGroupReserve);
        } else {
            // The extra group moves the title and the left buttons down by G and takes G from the
            // buttons' height, so their lower edge stays put. For Y 350 it is 144 + 190 = 334
            // without the group and 214 + 120 = 334 with it.
            const float G = RoundHalfUp(kExtraGroupHeight);
            place(kExtraHeading, kColumnMargin, kHeadingTop, kHeadingWidth, kHeadingHeight);
            place(kExtraButtons, kColumnMargin, kGroupTop, areaWidth(kExtraButtons), G - kHeadingHeight);
            place(kTitle, kColumnMargin, G + kHeadingTop, kHeadingWidth, kHeadingHeight);
            place(kLeftButtons, kColumnMargin, G + kGroupTop, areaWidth(kLeftButtons), Y - kLeftGroupReserve - G);
        }
        const auto middle = float(width / 2);
        const float right = middle + kColumnMargin;
        place(kFirstRightHeading, right, kHeadingTop, kHeadingWidth, kHeadingHeight);
        // The second group starts half of C below the first. For C 210 the lower buttons begin at
        // 105 + 144 = 249 and are 85 high, so they end at 334, level with the left column.
        place(kSecondRightHeading, right, C * 0.5f + kHeadingTop, kHeadingWidth, kHeadingHeight);
        place(kRightUpperButtons, right, kGroupTop, areaWidth(kRightUpperButtons), (C - kRightGroupsReserve) * 0.5f);
        place(kRightLowerButtons, right, C * 0.5f + kGroupTop, areaWidth(kRightLowerButtons),
              (C - kRightGroupsReserve) * 0.5f);
        place(kDivider, middle, kDividerTop, kDividerWidth, C);
    }

    // An ID of 0 means that there is no exit action, and the link stays hidden.
    if (mExitActionID != 0) {
        auto& exitLink = ViewAt<controls::UI_TextButton>(kExitLink);
        exitLink.UI_Show(true);
        // The layout can run more than once; the flag keeps a click from being connected again
        // each time.
        if (!mExitLinkConnected) {
            exitLink.NotifyWhenChanged(
                MakeSharedFunction<void(ui::UI_NodeMessage*)>([this](ui::UI_NodeMessage*) { Choose(mExitActionID); }));
            mExitLinkConnected = true;
        }
        place(kExitLink, W - kExitLinkFromRight, B1 + h0 + kExitLinkFromLowerTop, kExitLinkSize.x, kExitLinkSize.y);
        // Gives up the right-hand 100 units so that the checkboxes don't lie under the exit link.
        place(kCheckboxes, 0, h0 + B1, w2 - kExitLinkFromRight, h2);
    }

    if (mVersion == WelcomeDlgVersion::Columns) {
        // Read after the exit link block, because that may just have narrowed this frame.
        const RectF area = ViewAt<CheckboxArea>(kCheckboxes).UI_GetLocalRectF(/*inParent=*/true);
        const auto& buttons = ViewAt<ButtonArea>(kCheckboxButtons);
        const auto buttonsWidth = float(int(buttons.GetAreaWidth()));
        const auto buttonsHeight = float(int(buttons.GetAreaHeight()));
        // For an area of 500 x 80 at (0, 350) and buttons of 120 x 30, the checkboxes keep 500 -
        // 130 = 370. The buttons start at x 375, with 5 units to spare on each side, and at y 350
        // + 25 = 375, which centres them.
        const float checkboxesWidth = area.width - float(kCheckboxButtonsGap + buttonsWidth);
        const float x = area.x + checkboxesWidth + kCheckboxButtonsInset;
        const float y = area.y + RoundHalfUp((area.height - buttonsHeight) * 0.5f);
        place(kCheckboxButtons, x, y, area.x + area.width - x, area.y + area.height - y);
        place(kCheckboxes, area.x, area.y, checkboxesWidth, area.height);
    }

    // The container has to cover the whole window, whether or not this call resized it.
    mWindow->GetDialogViewContainer()->UI_SetLocalRectF(mWindow->UI_GetLocalRectF(/*inParent=*/false));
}

bool QELWelcomeDlog::WelcomeScreenIsRunning()
{
    // True from the start of ExecDlog until it returns or throws.
    return sRunningScreen != nullptr;
}

void QELWelcomeDlog::TerminateRunningWelcomeScreen(std::int32_t actionID)
{
    // Does nothing when no screen is running or its window has already been dropped.
    if (!sRunningScreen || !sRunningScreen->mWindow)
        return;
    sRunningScreen->mChosenActionID = actionID;
    // Hidden at once, since the posted close takes effect only when the modal loop gets to it.
    // ExecDlog then returns the ID stored above.
    sRunningScreen->mWindow->UI_Show(false);
    sRunningScreen->mWindow->PostClose();
}

} // namespace qelui::sharedui
