#include <qelui/ui/window/OS_PopupViewContainer.h>

#include <qelui/drawing/theme/Theme.h>

namespace qelui::ui {

OS_PopupViewContainer::OS_PopupViewContainer(bool transparentBackground, bool doubleBuffered)
    : OS_ViewContainer(doubleBuffered), mTransparentBackground(transparentBackground)
{}

void OS_PopupViewContainer::UI_Draw(limner::Limner* limner) const
{
    constexpr limner::ColorRGBA kNoBackground{0, 0, 0, 0};
    UI_DispatchDrawFromRoot(mTransparentBackground ? kNoBackground : GetColor(kColorBackground), limner,
                            UI_GetDoubleBuffered());
}

} // namespace qelui::ui
