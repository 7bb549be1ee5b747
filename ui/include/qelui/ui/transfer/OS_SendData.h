#pragma once

#include <qelui/ui/transfer/OS_SendDataBase.h>

#include <objidl.h>
#include <wrl/client.h>

struct IDragSourceHelper;

namespace qelui::datatransfer {

class OS_DataObject;

/// Outgoing data, sent through OLE.
///
///     OS_SendData data(event.GetOSEvent());
///     data.PutText(mText);
///     long effect = ui::kDropEffectNone;
///     data.DoDragAndDrop(ui::kDropEffectCopy | ui::kDropEffectMove, &effect);
class QELUI_API OS_SendData : public OS_SendDataBase {
public:
    /// For the clipboard, or for a drag without a picture.
    OS_SendData();
    /// For a drag that the event starts.
    explicit OS_SendData(const ui::OS_Event& event);
    ~OS_SendData() override;

    bool PutAsBytes(const UTF16String& type, const void* bytes, unsigned long size) override;
    bool PutAsString(const UTF16String& type, const UTF16String& text) override;
    bool PutAsPromise(const UTF16String& type, PromiseFunction provider) override;
    bool PutFiles(const FileList& files, const DirList& dirs) override;
    bool PutText(const UTF16String& text) override;

    void SetDragImage(const limner::ImageP& image, const PointF& offset) override;
    /// Raises DrawingError::Unspecified, before the drag starts, for a picture of another back end.
    bool DoDragAndDrop(long allowedEffects, long* effect) override;
    bool PutOnClipboard() override;

    /// The data as OLE sees it, for hosts that hand it to the system themselves; null after PutOnClipboard().
    IDataObject* GetDataObject() const;

private:
    bool PutString(CLIPFORMAT format, const UTF16String& text);

    Microsoft::WRL::ComPtr<OS_DataObject> mDataObject;
    Microsoft::WRL::ComPtr<IDragSourceHelper> mDragSourceHelper;
    limner::ImageP mDragImage;
    PointF mDragImageOffset;
};

} // namespace qelui::datatransfer
