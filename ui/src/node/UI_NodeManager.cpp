// The manager's life, the services that it owns and the functions installed on it.

#include <qelui/ui/node/OS_NodeManager.h>

#include <qelui/core/threads/MainThread.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/platform/settings/CustomSettingsManager.h>
#include <qelui/platform/win32/System.h>
#include <qelui/ui/input/GestureCapture.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/TouchCapture.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

namespace qelui::ui {

UI_NodeManager* UI_NodeManager::S_NodeManagerP = nullptr;

OS_NodeManager::OS_NodeManager() = default;

OS_NodeManager::~OS_NodeManager() = default;

// Builds the services first and publishes the manager last: if a service fails to build, the
// global pointer is never set to a half-made manager.
UI_NodeManager::UI_NodeManager()
{
    mResourceManager = std::make_unique<utility::OS_ResourceManager>(utility::GetLibraryModule());
    mCustomSettingsManager = std::make_unique<CustomSettingsManager>();
    mExecutor = qelcore::threads::RegisterCurrentThreadAsMainThread();
    mImageCacheP0 = std::make_unique<utility::LimnerImageResourceCache>();
    mToolTipManager.reset(new UI_ToolTipManager);
    mOSDrawSupplier.reset(limner::NewOSSupplier());

    // Both sources look the manager up on each call instead of capturing this one, so after its
    // destruction they give null and not a dangling pointer.
    SetBaselineSettingsSource([] { return Get() ? Get()->GetCustomSettingsManager() : nullptr; });
    utility::SetLibraryResourcesSource([] { return Get() ? Get()->GetResourceManager() : nullptr; });
    Set(this);
}

UI_NodeManager::~UI_NodeManager()
{
    // Captures end while Get() still finds the manager, for the code that this runs may need it.
    // An exception that left a destructor would end the program, hence the guarded call.
    GuardedCall([this] { EndActiveCaptures(/*cancel=*/true); });
    // The members are destroyed after this body. Nodes that die with them find no manager and skip
    // ForgetNode, which would otherwise use members already gone.
    Set(nullptr);
}

UI_NodeManager* UI_NodeManager::Get(bool)
{
    return S_NodeManagerP;
}

const UI_NodeManager* UI_NodeManager::GetConst(bool)
{
    return S_NodeManagerP;
}

void UI_NodeManager::Set(UI_NodeManager* manager)
{
    S_NodeManagerP = manager;
}

// Raises an error instead of returning null, so callers such as GetImage can use the result
// unchecked.
const utility::ResourceManager* UI_NodeManager::GetResourceManager() const
{
    if (!mResourceManager)
        ThrowError(ErrorLevel::Normal,
                   "$$$/qelui/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.");
    return mResourceManager.get();
}

const limner::ImageInterface* UI_NodeManager::GetImage(const limner::SupplierInterface* supplier,
                                                       const StdString& resourceName,
                                                       limner::ImageFileType fileType) const
{
    // Fails once TerminateDrawing has dropped the cache; no image can be had from this manager
    // after that.
    Require(mImageCacheP0);
    return mImageCacheP0->GetImage(GetResourceManager(), supplier, resourceName, fileType).get();
}

void UI_NodeManager::TerminateDrawing()
{
    mImageCacheP0.reset();
}

// A press and a release are judged differently. Pressing Return alone gives false and
// Control+Return gives true, yet releasing Return gives true in both cases. Space counts only
// without modifiers, either way.
bool UI_NodeManager::CompareControlActivateShortcut(const KeyboardEvent& event) const
{
    const bool plainSpace = event.CompareShortcut(Key::Space, kNoModKeys);
    const bool enter = event.CompareCode(Key::Return) || event.CompareCode(Key::KeypadEnter);
    if (event.IsActionKeyUp())
        return plainSpace || enter;
    // A held key repeats its key-down event, and only the first may activate the control. Caps
    // Lock is taken out first, so that Control+Return still matches while it is on.
    return event.IsActionKeyDown() && !event.IsRepeat() &&
           (plainSpace || (enter && WithoutCapsLock(event.GetModKey()) == kControlKey));
}

void UI_NodeManager::CreateEditText(Flags<unsigned long> flags, controls::EditTextAlignment alignment, UI_Node* parent,
                                    UI_NodePtr& fieldNode, controls::OS_EditText*& field)
{
    // Without an installed function, or with one that has been emptied, the native field is made
    // instead.
    if (IsCallable(mEditTextCreationFunction)) {
        const auto create = *mEditTextCreationFunction; // It may replace or empty itself.
        create(flags, alignment, parent, fieldNode, field);
    } else {
        CreateNativeEditText(flags, alignment, parent, fieldNode, field);
    }
}

// Holds a single function: a new one replaces the last, and an empty one brings the native field
// back. The functions installed below add up in lists instead.
void UI_NodeManager::InstallEditTextCreationFunction(EditTextCreationFunction function)
{
    mEditTextCreationFunction = std::move(function);
}

void UI_NodeManager::InstallApplicationActivationChangedFunction(SharedFunction<void(bool)> function)
{
    mActivationFunctions.Add(std::move(function));
}

void UI_NodeManager::InstallTextEditFocusChangedFunction(SharedFunction<void(bool)> function)
{
    mTextEditFocusFunctions.Add(std::move(function));
}

void UI_NodeManager::InstallUserResizeFunction(SharedFunction<void(bool, UI_Node*, bool)> function)
{
    mUserResizeFunctions.Add(std::move(function));
}

void UI_NodeManager::NotifyApplicationActivationChanged(bool frontmost) const
{
    mActivationFunctions.CallEach(frontmost);
}

void UI_NodeManager::NotifyTextEditFocusChanged(bool gained) const
{
    mTextEditFocusFunctions.CallEach(gained);
}

void UI_NodeManager::NotifyUserResize(bool starting, UI_Node* node, bool flag) const
{
    // A called function may release the node, which those after it still receive.
    const KeepAlive keepAlive(node);
    mUserResizeFunctions.CallEach(starting, node, flag);
}

// Takes no argument saying what to remove: it sweeps all three lists for functions that are empty
// by now. A function must therefore be emptied before this call, or it stays installed.
void UI_NodeManager::UnregisterFunctions()
{
    mActivationFunctions.RemoveEmpty();
    mTextEditFocusFunctions.RemoveEmpty();
    mUserResizeFunctions.RemoveEmpty();
}

} // namespace qelui::ui
