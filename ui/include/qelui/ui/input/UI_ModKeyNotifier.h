#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/input/ModKeys.h>

#include <boost/core/noncopyable.hpp>

namespace qelui::ui {

/// Tells its listeners when the set of modifier keys changes: it sees every keyboard event, captured or not, and looks
/// at the keyboard when the application is activated. First use it after the node manager has been made.
class QELUI_API UI_ModKeyNotifier : private boost::noncopyable {
public:
    /// @name Instance
    /// The one notifier of the process, made on first use.
    ///@{
    static UI_ModKeyNotifier* Get();
    static const UI_ModKeyNotifier* GetConst() { return Get(); }
    ///@}

    virtual ~UI_ModKeyNotifier();

    /// The function is called with the new keys until its owner empties it.
    void InstallModKeyChangedFunction(SharedFunction<void(ModKeys)> function);

    /// Calls the listeners unless these are the keys that they heard of last.
    void DispatchModKeyEvent(ModKeys modKeys);

private:
    UI_ModKeyNotifier();

    void AppChanged(bool active);

    SharedFunctions<void(ModKeys)> mModKeyChangedFunctions{/*clearOnDestroy=*/true};
    HeldFunctions mHeldFunctions;
    ModKeys mModKeys = kNoModKeys;
};

} // namespace qelui::ui
