#include <qelui/sharedviews/about/QELAboutDlog.h>

#include "about/AboutImageCache.h"

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/core/text/Strings.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/OSImageInterface.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/sharedviews/about/PNGBackground.h>

namespace qelui::sharedui {
namespace {

/// The dialog's window before the layered update gives it the face's size.
constexpr PointF kProvisionalSize{800, 800};
constexpr unsigned long kPrimaryMonitor = 0;

/// Adds extended window styles to a window.
void AddExtendedStyle(HWND window, LONG_PTR style)
{
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | style);
}

Rect32 PrimaryMonitorRect()
{
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/true);
    monitors.Update();
    Rect32 rect;
    monitors.GetMonitorRect(kPrimaryMonitor, rect);
    return rect;
}

/// Clears the mark that keeps a reference released during construction from deleting the object.
class [[nodiscard]] ScNotToBeDeleted {
public:
    explicit ScNotToBeDeleted(RefCountedObject& object) : mObject(object) { mObject.SetNotToBeDeleted(true); }
    ~ScNotToBeDeleted() { mObject.SetNotToBeDeleted(false); }
    ScNotToBeDeleted(const ScNotToBeDeleted&) = delete;
    ScNotToBeDeleted& operator=(const ScNotToBeDeleted&) = delete;

private:
    RefCountedObject& mObject;
};

} // namespace

Point32 CenteredFacePosition(const Rect32& monitor, const Point32& faceSize)
{
    return {monitor.x + (monitor.width >> 1) - (faceSize.x >> 1),
            monitor.y + (monitor.height >> 1) - (faceSize.y >> 1)};
}

// The inner dialog

InnerDialog::InnerDialog(const limner::SupplierInterface* supplier, PointF position, const PointF& size,
                         QELAboutDlog* owner)
    : UI_Dialog(supplier, UTF16String(), position, size, /*resizable=*/false, owner, /*center=*/false,
                /*plainPopup=*/true, /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0,
                ui::kDialogStandard),
      mOwner(owner)
{
    const HWND window = GetPlatformWindow(/*required=*/true);
    AddExtendedStyle(window, WS_EX_NOACTIVATE);
    // A system menu shows nothing on a popup without a caption, and this one is never active to open it by the
    // keyboard. It makes the content a window that a window manager looks after, as it looks after the face, rather
    // than one that the X server stacks at once: the request that raises the content then reaches the manager after
    // the face's own, and so lands after the manager has framed and stacked the face.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_SYSMENU);
}

InnerDialog::~InnerDialog() = default;

bool InnerDialog::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    return mOwner && mOwner->UI_DoMouseEvent(target, event);
}

void InnerDialog::UI_ActivationChanged(WindowActivation activation)
{
    UI_Dialog::UI_ActivationChanged(activation);
    if (mOwner && activation == WindowActivation::Deactivated)
        mOwner->ActivationChanged(activation);
}

void InnerDialog::OnReturnKey()
{
    if (mOwner)
        mOwner->OnReturnKey();
}

void InnerDialog::OnEscapeKey()
{
    if (mOwner)
        mOwner->OnEscapeKey();
}

// The about dialog

QELAboutDlog::QELAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName,
                           PointF contentOffset, const UTF16String& archiveName,
                           const limner::SupplierInterface* supplier, ui::UI_Node* parent, const NodeFactory& factory,
                           bool offsetFromArchive)
    : UI_Dialog(supplier, UTF16String(), PointF(), kProvisionalSize, /*resizable=*/false, parent, /*center=*/false,
                /*plainPopup=*/true, /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0,
                ui::kDialogStandard),
      mImageCache(AboutImageCache().Acquire()),
      mContentOffset(contentOffset),
      mImageName(imageName),
      mResources(resources)
{
    BuildFace(archiveName, supplier, factory, offsetFromArchive);
}

QELAboutDlog::QELAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName,
                           PointF contentOffset, const UTF16String& archiveName,
                           const limner::SupplierInterface* supplier, HWND parent, const NodeFactory& factory,
                           bool offsetFromArchive)
    : UI_Dialog(supplier, UTF16String(), PointF(), kProvisionalSize, /*resizable=*/false, parent, /*center=*/false,
                /*plainPopup=*/true, /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0,
                ui::kDialogStandard),
      mImageCache(AboutImageCache().Acquire()),
      mContentOffset(contentOffset),
      mImageName(imageName),
      mResources(resources)
{
    BuildFace(archiveName, supplier, factory, offsetFromArchive);
}

QELAboutDlog::~QELAboutDlog()
{
    // A host may still hold the content's window.
    if (mInnerDialog)
        mInnerDialog->mOwner = nullptr;
}

void QELAboutDlog::BuildFace(const UTF16String& archiveName, const limner::SupplierInterface* supplier,
                             const NodeFactory& factory, bool offsetFromArchive)
{
    const ScNotToBeDeleted constructing(*this);
    UI_SetNodeID("QELAboutDlog");

    const Rect32 monitor = PrimaryMonitorRect();
    const std::unique_ptr<limner::SupplierInterface> scratchSupplier(limner::NewOSSupplier());
    const limner::ImageInterfacePtr image = mImageCache->GetImage(
        mResources, scratchSupplier.get(), qelcore::utility::UTF16to8(mImageName), limner::ImageFileType::PNG);
    const auto* faceImage = utility::CheckedDynamicCast<limner::OSImageInterface>(image.get());
    // Without a bitmap (GDI+ could not make one) the layered update fails and the face stays empty.
    const utility::UniqueBitmap bitmap(limner::NewPlatformBitmap(*faceImage));

    const HWND window = GetPlatformWindow(/*required=*/true);
    const utility::ScWindowDC windowDC(window);
    const utility::UniqueDC memoryDC(CreateCompatibleDC(windowDC.Get()));
    const utility::ScSelectObject selected(memoryDC.get(), bitmap.get());
    const Point32 faceSize(faceImage->GetWidth(), faceImage->GetHeight());
    const Point32 position = CenteredFacePosition(monitor, faceSize);

    AddExtendedStyle(window, WS_EX_LAYERED);
    {
        const utility::ScWindowDC screenDC;
        POINT destination{position.x, position.y};
        SIZE size{faceSize.x, faceSize.y};
        POINT source{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, /*SourceConstantAlpha=*/255, AC_SRC_ALPHA};
        UpdateLayeredWindow(window, screenDC.Get(), &destination, &size, memoryDC.get(), &source, /*crKey=*/0, &blend,
                            ULW_ALPHA);
    }

    if (archiveName.empty())
        return;
    utility::ResourceManager::Bytes bytes;
    mResources->GetBinary(archiveName, utility::kResourceTypeXML, &bytes);
    const StdString xml(bytes.begin(), bytes.end());
    const ui::UI_NodePtr root =
        utility::CheckedDynamicCast<ui::UI_Node>(MakeRef<ui::UI_NodeBuilder>(xml)->Build(supplier, mNodeMap, factory));
    if (mContentOffset == PointF() && offsetFromArchive && root->UI_IsSubView()) {
        const RectF frame = root->UI_GetLocalRectF(/*inParent=*/true);
        mContentOffset = {frame.x, frame.y};
        root->UI_SetLocalRectF({0, 0, frame.width, frame.height});
    }
    ShowContent(root, supplier, PointF(float(position.x) + mContentOffset.x, float(position.y) + mContentOffset.y),
                mContentOffset);
}

void QELAboutDlog::ShowContent(const ui::UI_NodePtr& root, const limner::SupplierInterface* supplier, PointF position,
                               PointF origin)
{
    const RectF frame = root->UI_GetLocalRectF(/*inParent=*/false);
    auto inner = MakeRef<InnerDialog>(supplier, position, PointF(frame.width, frame.height), this);
    const ui::UI_DialogViewContainerPtr container = inner->GetDialogViewContainer();

    const auto background = MakeRef<PNGBackground>(mImageName, supplier, mResources);
    background->UI_Show(true);
    container->ChildPushBack(background);
    const RectF face = background->UI_GetLocalRectF(/*inParent=*/true);
    background->UI_SetLocalRectF({face.x - origin.x, face.y - origin.y, face.width, face.height});

    container->ChildPushBack(root);
    root->UI_Show(true);
    mInnerDialog = inner;
    mInnerDialog->UI_Show(true);
}

void QELAboutDlog::SetCustomChildNode(ui::UI_NodePtr node)
{
    const RectF frame = node->UI_GetLocalRectF(/*inParent=*/true);
    if (mInnerDialog)
        return;
    const Rect32 window = UI_GetGlobalStructureRect();
    const PointF origin(frame.x + mContentOffset.x, frame.y + mContentOffset.y);
    node->UI_Show(true);
    node->UI_SetLocalRectF({0, 0, frame.width, frame.height});
    ShowContent(node, UI_GetDrawSupplier(), PointF(float(window.x) + origin.x, float(window.y) + origin.y), origin);
}

ui::UI_NodePtr QELAboutDlog::GetNodeForID(const StdString& id) const
{
    const auto found = mNodeMap.find(id);
    return found == mNodeMap.end() ? nullptr : ui::UI_NodePtr(found->second);
}

void QELAboutDlog::UI_Show(bool show)
{
    {
        // The face is activated while it is shown; its content is raised once that is over.
        const qelcore::utility::ScExit shown([this, was = std::exchange(mShowing, true)] { mShowing = was; });
        UI_Dialog::UI_Show(show);
    }
    if (!mInnerDialog)
        return;
    if (show) {
        KeepContentAboveFace();
        mInnerDialog->UI_UpdateNow(ui::kUpdateAll);
    } else
        mInnerDialog->UI_Show(false);
}

void QELAboutDlog::KeepContentAboveFace() const
{
    // A window manager frames a face just shown and stacks that frame above every window there is, the content too,
    // which the system's order already holds above its owner. Only a real change of the window order reaches the
    // manager, and the system moves neither an owned window that stands first, nor its owner over it. So for that
    // change the content is owned by no window: the face goes to the top, the content over it, and the manager hears
    // the content's raise after the face's showing. Then the face owns it again.
    if (!mInnerDialog)
        return;
    constexpr UINT kKeepPlaceAndFocus = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    const HWND face = GetPlatformWindow(/*required=*/true),
               content = mInnerDialog->GetPlatformWindow(/*required=*/true);
    SetWindowLongPtrW(content, GWLP_HWNDPARENT, 0);
    const qelcore::utility::ScExit ownAgain(
        [&] { SetWindowLongPtrW(content, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(face)); });
    SetWindowPos(face, HWND_TOP, 0, 0, 0, 0, kKeepPlaceAndFocus | SWP_NOOWNERZORDER);
    SetWindowPos(content, HWND_TOP, 0, 0, 0, 0, kKeepPlaceAndFocus);
}

void QELAboutDlog::UI_UpdateNow(ui::UpdateFlags flags)
{
    if (mInnerDialog)
        mInnerDialog->UI_UpdateNow(flags);
}

bool QELAboutDlog::UI_IsChild(ui::UI_NodePtr node) const
{
    return node && mInnerDialog && (node == mInnerDialog || node->UI_IsChildOf(*mInnerDialog));
}

bool QELAboutDlog::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    if (!event.IsAction(ui::MouseEvent::Action::ButtonDown))
        return false;
    PostClose();
    return true;
}

void QELAboutDlog::UI_ActivationChanged(WindowActivation activation)
{
    UI_Dialog::UI_ActivationChanged(activation);
    if (activation != WindowActivation::Deactivated) {
        if (!mShowing)
            KeepContentAboveFace();
        ActivationChanged(activation);
    }
}

void QELAboutDlog::ActivationChanged(WindowActivation) {}

} // namespace qelui::sharedui
