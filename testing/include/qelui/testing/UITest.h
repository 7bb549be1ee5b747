#pragma once

// Everything that a test of nodes and windows needs.

#include <qelui/testing/ErrorLog.h>
#include <qelui/testing/InputDriver.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/Printers.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <gtest/gtest.h>

namespace qelui::testing {

/// The process's one node manager. The first call starts OLE and GDI+ and registers the window class.
ui::UI_NodeManager& GetNodeManager();

/// The fixture of tests that make nodes. Such a test fails when it leaves a node alive, or leaves an error in
/// `mErrors`. It starts with the application frontmost and the real pointer away from the test windows.
class UITest : public ::testing::Test {
protected:
    UITest();
    ~UITest() override;

    ui::UI_NodeManager& mManager = GetNodeManager();
    ErrorLog mErrors;

private:
    std::size_t mNodesBefore;
};

/// A UITest with a shown, active window and a driver that dispatches events to it.
///
///     TEST_F(WindowTest, ClickPressesTheButton)
///     {
///         auto button = mWindow->Add<UI_TextButton>({10, 10, 80, 20});
///         mInput.Click(*button);
class WindowTest : public UITest {
protected:
    TestWindowPtr mWindow = MakeRef<TestWindow>();
    InputDriver mInput{*mWindow};
};

} // namespace qelui::testing
