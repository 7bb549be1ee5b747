// The examples of docs/pathbar.md.

#include "Context.h"

namespace qelui::controls::docs {

struct Folder {
    UTF16String name;
    bool hasSubfolders = false;
};

// The included texts run inside member functions, so they can call the private Open and
// ShowSubfolders directly, and can capture `this` in a listener that needs the browser later.
class Browser : public ui::UI_SubView {
    void Open(const Folder& folder);
    void ShowSubfolders(const Folder& folder, const RectF& arrow);

    void ShowPath(const std::vector<Folder>& path, const Folder& current)
    {
#include "pathbar-1.inc"
    }

    void ShowLists(const UI_PicturePopupListBox::ImageSupplyFunction& supplyPicture)
    {
#include "pathbar-2.inc"
    }
};

} // namespace qelui::controls::docs
