/*
 * Lets the user edit tab stops on a ruler, with three buttons that choose the justification. The
 * buttons act as a radio group: JustifyButtonChanged keeps one of them on and hands the choice to
 * the ruler. They are stored in the order of the justifications, so a button's index serves both
 * as the selection and as the marker to draw. The listeners and draw functions refer to the dialog
 * by a bare pointer and are kept in mHeldFunctions.
 */
#include <qelui/dialogs/archived/UI_TabStopDialog.h>

#include <algorithm>

namespace qelui::dialogs {

using namespace controls;
using ui::UI_NodeManager;
using Justification = TabStopInfo::JustificationType;

namespace {

constexpr char kOKButtonID[] = "OKButton";
constexpr char kCancelButtonID[] = "CancelButton";
constexpr char kRulerID[] = "TabStop";
/// In the order of the justifications.
constexpr const char* kJustifyButtonIDs[] = {"LeftAlign", "CenterAlign", "RightAlign"};
/// Where a button's marker stands in its face.
constexpr PointF kMarkerOffset{5, 3};
constexpr float kMarkerScale = 1;

const utility::ResourceManager* LibraryResources()
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    return manager ? manager->GetResourceManager() : nullptr;
}

/// The marker of one justification, on a button's body.
class DrawJustifyButtonFace : public DrawButtonFace {
public:
    explicit DrawJustifyButtonFace(Justification justification) : mJustification(justification) {}

    void DrawFace(ControlState, const RectF& rect, const PointF&, limner::Limner* limner, const ui::ThemePtr&,
                  const ColorChangeMap*) const override
    {
        // The offset counts from the face's top-left corner: a face at 40, 10 has its marker at
        // 45, 13.
        const TabStopInfo stop{mJustification, rect.x + kMarkerOffset.x};
        DrawTabStopMarker(limner, stop, kMarkerScale, rect.y + kMarkerOffset.y, /*white=*/false);
    }

private:
    Justification mJustification;
};

} // namespace

UI_TabStopDialog::UI_TabStopDialog(TabStopClientPtr client, const limner::SupplierInterface* supplier,
                                   const UTF16String& title, const PointF& position, int /*unused*/,
                                   ui::UI_Node* parent)
    : UI_ArchivedDialog(supplier, LibraryResources(), kArchiveName, title, parent, /*center=*/true,
                        /*resizable=*/true, position, {}, /*frameless=*/false, ui::kDialogStandard)
{
    mOKButton = GetControl<UI_TextButton>(kOKButtonID);
    mCancelButton = GetControl<UI_TextButton>(kCancelButtonID);
    SetButtons(mOKButton, mCancelButton);

    mRuler = GetControl<UI_TabStop>(kRulerID);
    mRuler->SetClientInterface(std::move(client));
    mRuler->GetJustificationPopupWindow()->SetOwner(this);

    for (const char* id : kJustifyButtonIDs)
        mJustifyButtons.push_back(GetControl<UI_OwnerDrawButton>(id));
    // Listeners are attached in a second loop, once the group is complete, because the handler
    // walks and indexes all of it.
    for (const auto& button : mJustifyButtons) {
        button->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
            mHeldFunctions, [this](UI_ControlChangedMessage* message) { JustifyButtonChanged(message); }));
        button->SetOwnerDrawFunction(
            mHeldFunctions.Hold<void(boost::intrusive_ptr<UI_OwnerDrawButton>, limner::Limner*)>(
                [this](const boost::intrusive_ptr<UI_OwnerDrawButton>& drawn, limner::Limner* limner) {
                    DrawJustifyButton(drawn, limner);
                }));
    }
    // The listeners are in place by now, so a change reported by this call is handled like a
    // click.
    mJustifyButtons.front()->SetValue(ButtonValue::On);

    SetMinimumSize(kMinimumContentSize);
    SetMaximumSize(kMaximumContentSize);
}

UI_TabStopDialog::~UI_TabStopDialog()
{
    // Goes first: the held functions use the dialog and the members released below.
    mHeldFunctions.Clear();
    mJustifyButtons.clear();
    mRuler.reset();
    mCancelButton.reset();
    mOKButton.reset();
}

void UI_TabStopDialog::JustifyButtonChanged(UI_ControlChangedMessage* message)
{
    auto* const changed = utility::CheckedDynamicCast<UI_OwnerDrawButton>(message->GetControl());
    if (changed->GetValue() != ButtonValue::On) {
        // The user let the pressed button up: the group is never empty.
        mJustifyButtons[mSelectedJustification]->SetValue(ButtonValue::On);
    } else {
        const auto found = std::ranges::find(mJustifyButtons, changed);
        // The index has to change before the others are switched off. When centre replaces left,
        // it becomes 1 first; an Off that left then reports turns on button 1, which is on
        // already. With the index still at 0, left would be switched on again.
        if (found != mJustifyButtons.end())
            mSelectedJustification = static_cast<std::int32_t>(found - mJustifyButtons.begin());
        for (const auto& button : mJustifyButtons) {
            if (button.get() != changed)
                button->SetValue(ButtonValue::Off);
        }
    }
    // Runs in both cases, so the ruler's tool is also set again when a released button was
    // restored.
    mRuler->SetJustificationTool(GetSelectedJustification());
}

void UI_TabStopDialog::DrawJustifyButton(const boost::intrusive_ptr<UI_OwnerDrawButton>& button,
                                         limner::Limner* limner) const
{
    // A button that is none of the three draws the left marker.
    const auto found = std::ranges::find(mJustifyButtons, button);
    const auto index = found != mJustifyButtons.end() ? found - mJustifyButtons.begin() : 0;
    // The index is the justification itself, so the ID table must keep the order of the
    // enumeration.
    const DrawJustifyButtonFace face(static_cast<Justification>(index));
    const DrawButtonParameters parameters(button.get());
    // Has to stay in scope until Draw is done. The face is declared earlier and so outlives it.
    const ScButtonFace withFace(parameters, face);
    UI_Button::Draw(parameters, limner);
}

} // namespace qelui::dialogs
