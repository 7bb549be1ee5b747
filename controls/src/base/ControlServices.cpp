/*
 * Reaches settings, images and cursors through the node manager. The themed image look-up picks
 * light or dark marks, the next overload turns that choice into a name, and the last asks the
 * manager. The node manager must exist, though its settings may be missing.
 */
#include <qelui/controls/base/ControlServices.h>

#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/settings/CustomSettingsManager.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

bool GetControlSetting(const char* key, bool defaultValue)
{
    const CustomSettingsManager* const settings = UI_NodeManager::GetConst()->GetCustomSettingsManager();
    // Without a settings manager the caller's default stands.
    return settings ? settings->GetBoolSetting(key, defaultValue) : defaultValue;
}

int GetControlSetting(const char* key, int defaultValue)
{
    const CustomSettingsManager* const settings = UI_NodeManager::GetConst()->GetCustomSettingsManager();
    return settings ? settings->GetIntSetting(key, defaultValue) : defaultValue;
}

const ImageInterface* GetLibraryImage(const SupplierInterface* supplier, const StdString& name)
{
    // No supplier gives null without asking the manager.
    return supplier ? UI_NodeManager::GetConst()->GetImage(supplier, name, ImageFileType::PNG) : nullptr;
}

const ImageInterface* GetLibraryImage(const SupplierInterface* supplier, const StdString& name, bool lightMarks)
{
    // Light marks have a suffixed name: "Arrow" becomes "Arrow_D".
    return lightMarks ? GetLibraryImage(supplier, name + "_D") : GetLibraryImage(supplier, name);
}

const ImageInterface* GetThemedLibraryImage(const SupplierInterface* supplier, const StdString& name)
{
    return GetLibraryImage(supplier, name, GetIconType() == kIconTypeLight);
}

void ShowControlCursor(int cursorID)
{
    UI_NodeManager::GetConst()->GetResourceManager()->DisplayCursor(cursorID);
}

} // namespace qelui::controls
