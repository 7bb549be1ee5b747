#pragma once

#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/platform/win32/Handles.h>

#include <map>

namespace qelui::utility {

/// The resources of one Windows module; names and types are compared without regard to case.
///
/// A cursor id is looked for among the system's cursors, the registered pictures, the module's cursor resources and its
/// PNG cursors, and at last in the library's own manager, so that a host's manager also shows the built-in cursors.
class QELUI_API OS_ResourceManager : public ResourceManager {
public:
    /// The module must stay loaded.
    explicit OS_ResourceManager(HINSTANCE module) : mModule(module) {}
    OS_ResourceManager(const OS_ResourceManager&) = delete;
    OS_ResourceManager& operator=(const OS_ResourceManager&) = delete;
    ~OS_ResourceManager() override;

    void GetBinary(const UTF16String& name, const UTF16String& type, Bytes* bytes) const override;
    bool HasBinary(const UTF16String& name, const UTF16String& type) const override;
    void MakeCursorFromPNG(int cursorID, const UTF16String& name, short hotX, short hotY,
                           LoadByPolicy policy) const override;
    void DisplayCursor(int cursorID) const override;

    /// Moves the system's show counter up or down by one.
    static void ShowPlatformCursor(bool show);
    /// Whether the system shows the cursor now.
    static bool IsCursorVisible();

private:
    struct BigCursorInfo {
        UTF16String name;
        short hotX = 0;
        short hotY = 0;
        LoadByPolicy policy = kLoadFromResource;
        UniqueCursor cursor; ///< Null until it is loaded.
    };

    HCURSOR FindRegisteredCursor(int cursorID) const;
    bool LoadAndDisplayCursor(int cursorID) const;
    void LoadCursorFromResource(BigCursorInfo& info) const;
    static void LoadCursorFromPath(BigCursorInfo& info);
    static void LoadCursorFromBuffer(const Bytes& bytes, BigCursorInfo& info);

    HINSTANCE mModule;
    mutable std::map<int, BigCursorInfo> mCursors;
};

/// Answers the library's own resource manager, or null while there is none.
using LibraryResourcesSource = const ResourceManager* (*)();

/// The node manager calls this, so that other managers can fall back on its cursors.
QELUI_API void SetLibraryResourcesSource(LibraryResourcesSource source);

} // namespace qelui::utility
