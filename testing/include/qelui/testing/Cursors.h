#pragma once

#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

namespace qelui::testing {

/// The cursor that the resource manager shows for an id, to compare with GetCursor().
inline HCURSOR CursorOf(int cursorID)
{
    const HCURSOR shown = GetCursor();
    GetNodeManager().GetResourceManager()->DisplayCursor(cursorID);
    const HCURSOR cursor = GetCursor();
    SetCursor(shown);
    return cursor;
}

} // namespace qelui::testing
