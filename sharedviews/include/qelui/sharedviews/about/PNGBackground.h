#pragma once

#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::sharedui {

/// A sub-view that draws with a supplier of its own, whatever window it lies in.
class QELUI_API AboutBaseView : public ui::UI_SubView {
public:
    /// @param supplier must outlive the view.
    explicit AboutBaseView(const limner::SupplierInterface* supplier) : mSupplier(supplier) {}

    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const limner::SupplierInterface* mSupplier;
};

/// The face of an about box, drawn at its natural size behind the content. It takes the size of its picture, and
/// stays empty when the picture cannot be had.
class QELUI_API PNGBackground : public AboutBaseView {
public:
    /// Reads the PNG resource `imageName` through the about dialogs' image cache. Both pointers must outlive the view.
    PNGBackground(const UTF16String& imageName, const limner::SupplierInterface* supplier,
                  const utility::ResourceManager* resources);
    ~PNGBackground() override;

    void UI_Draw(limner::Limner* limner) const override;

    /// The face's picture; null when it could not be had.
    const limner::ImageInterfacePtr& GetImage() const { return mImage; }

private:
    limner::ImageInterfacePtr mImage;
};

using PNGBackgroundPtr = boost::intrusive_ptr<PNGBackground>;

} // namespace qelui::sharedui
