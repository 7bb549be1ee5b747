#pragma once

#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::sharedui {

/// A picture of the welcome screen, drawn at its natural size behind its children. It reads the picture once, on the
/// first draw or size query, through the welcome screens' image cache.
class QELUI_API PNGDrawingBackground : public ui::UI_SubView {
public:
    /// @param resources must outlive the view.
    PNGDrawingBackground(const UTF16String& imageName, const utility::ResourceManager* resources);
    ~PNGDrawingBackground() override;

    /// The picture's width and height in pixels; (0, 0) without one.
    Point32 GetImageSize() const;

    void UI_Draw(limner::Limner* limner) const override;

private:
    void LoadImage() const;

    mutable limner::ImageInterfacePtr mImage;
    mutable bool mLoaded = false;
    UTF16String mImageName;
    const utility::ResourceManager* mResources;
};

using PNGDrawingBackgroundPtr = boost::intrusive_ptr<PNGDrawingBackground>;

} // namespace qelui::sharedui
