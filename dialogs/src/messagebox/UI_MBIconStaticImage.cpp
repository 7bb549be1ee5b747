#include <qelui/dialogs/messagebox/UI_MessageBox.h>

#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::dialogs {

using namespace controls;

namespace {

/// The suffix of the pictures for a theme that wants light marks.
constexpr char kLightMarksSuffix[] = "_D";

struct IconPictures {
    UI_MessageBox::Icon icon;
    const char* large;
    const char* small;
};

constexpr IconPictures kIconPictures[] = {
    {UI_MessageBox::kIconError, "SP_Error_Xl_N", "SP_Error_Sm_N"},
    {UI_MessageBox::kIconAlert, "SP_Alert_Xl_N", "SP_Alert_Sm_N"},
    {UI_MessageBox::kIconBrand, "MessageBoxCirrowaveIcon", "MessageBoxCirrowaveIcon"},
    {UI_MessageBox::kIconInformation, "SP_Info_Xl_N", "SP_Info_Sm_N"},
};

} // namespace

UI_MBIconStaticImage::UI_MBIconStaticImage(UI_MessageBox::Icon icon, const limner::SupplierInterface* supplier,
                                           bool small, ImageSupplyFunction imageSupply)
    : mIcon(icon), mSupplier(supplier), mSmall(small), mImageSupply(std::move(imageSupply))
{
    if (mImageSupply) {
        SetImageSupplyFunction(mImageSupply);
        return;
    }
    SetImageSupplyFunction(
        HoldListener<UI_PictureSupplyMessage>(mHeldFunctions, [this](UI_PictureSupplyMessage* message) {
            const StdString name = GetImageNameFor(mIcon, mSmall);
            if (!name.empty())
                message->SetImage(ui::UI_NodeManager::Get()->GetImage(mSupplier, name, limner::ImageFileType::PNG));
        }));
}

UI_MBIconStaticImage::~UI_MBIconStaticImage()
{
    mImageSupply.reset();
}

void UI_MBIconStaticImage::UI_Draw(limner::Limner* limner) const
{
    UI_StaticImage::UI_Draw(limner);
}

StdString UI_MBIconStaticImage::GetImageNameFor(UI_MessageBox::Icon icon, bool small)
{
    for (const IconPictures& pictures : kIconPictures) {
        if (pictures.icon != icon)
            continue;
        StdString name = small ? pictures.small : pictures.large;
        if (ui::GetIconType() == ui::kIconTypeLight)
            name += kLightMarksSuffix;
        return name;
    }
    return {};
}

namespace messagebox {

UI_StaticImagePtr CreateMessageboxIcon(UI_MessageBox::Icon icon, const limner::SupplierInterface* supplier, bool small,
                                       ImageSupplyFunction imageSupply)
{
    if (icon == UI_MessageBox::kIconNone && !imageSupply)
        return nullptr;
    return MakeRef<UI_MBIconStaticImage>(icon, supplier, small, std::move(imageSupply));
}

UI_StaticImagePtr CreateMessageboxIcon_NoBrand(UI_MessageBox::Icon icon, const limner::SupplierInterface* supplier,
                                               bool small, ImageSupplyFunction imageSupply)
{
    return CreateMessageboxIcon(icon, supplier, small, std::move(imageSupply));
}

} // namespace messagebox

} // namespace qelui::dialogs
