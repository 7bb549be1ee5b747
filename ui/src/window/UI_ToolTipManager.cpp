#include <qelui/ui/window/UI_ToolTipManager.h>

#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

namespace {

struct DisplayTime {
    std::size_t maxLength;
    float seconds;
};

constexpr DisplayTime kDisplayTimes[] = {{50, 5}, {100, 10}, {UTF16String::npos, 20}};

float sInitialDisplayDelay = 0.75f;
float sReDisplayDelay = 0.375f;

} // namespace

UI_ToolTipManager::UI_ToolTipManager() = default;
UI_ToolTipManager::~UI_ToolTipManager() = default;

void UI_ToolTipManager::DisplayTip(const UTF16String& text, const UI_Node* owner, long width)
{
    DisposeTip();
    DisplayTip(GetTipsEnabled() ? CreateUI_ToolTip(text, owner, width) : nullptr);
}

void UI_ToolTipManager::DisplayTip(UI_ToolTipPtr tip)
{
    RegisterForActivationChanges();
    DisposeTip();
    if (GetTipsEnabled()) {
        mDisplayedTip = std::move(tip);
        mLastChangeTime = utility::CurrentTime();
    }
}

void UI_ToolTipManager::DisposeTip()
{
    if (const UI_ToolTipPtr tip = std::exchange(mDisplayedTip, nullptr))
        mLastChangeTime = utility::CurrentTime();
}

bool UI_ToolTipManager::OwnerOfDisplayedTip(const UI_Node* node) const
{
    return mDisplayedTip && mDisplayedTip->IsOwner(node);
}

void UI_ToolTipManager::ClearOwnerOfDisplayedTip()
{
    if (mDisplayedTip)
        mDisplayedTip->ClearOwner();
}

float UI_ToolTipManager::GetDisplayDelay() const
{
    const bool justChanged = mLastChangeTime.IsValid() && utility::CurrentTime() - mLastChangeTime < sReDisplayDelay;
    return justChanged ? 0 : sInitialDisplayDelay;
}

float UI_ToolTipManager::GetDisplayTime()
{
    return kDisplayTimes[0].seconds;
}

float UI_ToolTipManager::GetDisplayTime(const UTF16String& text)
{
    return std::ranges::lower_bound(kDisplayTimes, text.size(), {}, &DisplayTime::maxLength)->seconds;
}

float UI_ToolTipManager::GetInitialDisplayDelay()
{
    return sInitialDisplayDelay;
}

void UI_ToolTipManager::SetInitialDisplayDelay(float seconds)
{
    sInitialDisplayDelay = seconds;
}

float UI_ToolTipManager::GetReDisplayDelay()
{
    return sReDisplayDelay;
}

void UI_ToolTipManager::SetReDisplayDelay(float seconds)
{
    sReDisplayDelay = seconds;
}

void UI_ToolTipManager::ApplicationActivationChanged(bool)
{
    DisposeTip();
}

void UI_ToolTipManager::RegisterForActivationChanges()
{
    if (std::exchange(mRegisteredForActivationChanges, true))
        return;
    UI_NodeManager::Get()->InstallApplicationActivationChangedFunction(
        MakeSharedFunction<void(bool)>([this](bool frontmost) { ApplicationActivationChanged(frontmost); }));
}

} // namespace qelui::ui
