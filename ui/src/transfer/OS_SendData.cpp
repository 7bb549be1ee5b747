#include <qelui/ui/transfer/OS_SendData.h>

#include "transfer/DropEffects.h"
#include "transfer/Formats.h"
#include "transfer/Medium.h"
#include "transfer/OS_DataObject.h"
#include "transfer/OS_DropSource.h"

#include <qelui/drawing/gdiplus/OSImageInterface.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/platform/win32/Handles.h>

#include <shlobj.h>

namespace qelui::datatransfer {

namespace {

/// Stores what `encode` answers.
template <class Encode>
bool Put(OS_DataObject* data, CLIPFORMAT format, Encode&& encode)
{
    return data && format != kNoFormat && UnlessOutOfMemory(false, [&] {
               data->Store(DescribeFormat(format), encode());
               return true;
           });
}

bool IsMetafile(ByteSpan bytes)
{
    ScMedium metafile;
    return MakeMedium(TYMED_ENHMF, bytes, metafile);
}

/// The bitmap must outlive the drag.
utility::UniqueBitmap AttachDragImage(IDragSourceHelper& helper, IDataObject* data, const limner::ImageInterface& image,
                                      const PointF& offset)
{
    utility::UniqueBitmap bitmap(limner::NewPlatformBitmap(image));
    SHDRAGIMAGE dragImage{.sizeDragImage = {image.GetWidth(), image.GetHeight()},
                          .ptOffset = {TruncateToInt(-offset.x), TruncateToInt(-offset.y)},
                          .hbmpDragImage = bitmap.get(),
                          .crColorKey = 0};
    // A drag whose picture the shell refuses goes on without one.
    helper.InitializeFromBitmap(&dragImage, data);
    return bitmap;
}

} // namespace

OS_SendDataBase::OS_SendDataBase() = default;
OS_SendDataBase::~OS_SendDataBase() = default;

const limner::SupplierInterface* OS_SendDataBase::GetImageDrawSupplier() const
{
    if (!mImageDrawSupplier)
        mImageDrawSupplier.reset(limner::NewOSSupplier());
    return mImageDrawSupplier.get();
}

ScopedPtr<OS_SendDataBase> NewClipboardSendData()
{
    return std::make_unique<OS_SendData>();
}

OS_SendData::OS_SendData() : mDataObject(MakeComObject<OS_DataObject>()) {}

OS_SendData::OS_SendData(const ui::OS_Event&) : OS_SendData()
{
    CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&mDragSourceHelper));
}

OS_SendData::~OS_SendData() = default;

IDataObject* OS_SendData::GetDataObject() const
{
    return mDataObject.Get();
}

bool OS_SendData::PutAsBytes(const UTF16String& type, const void* bytes, unsigned long size)
{
    if (!bytes && size > 0)
        return false;
    const CLIPFORMAT format = FindFormat(type);
    const ByteSpan content(static_cast<const unsigned char*>(bytes), size);
    if (format == CF_ENHMETAFILE && !IsMetafile(content))
        return false;
    return Put(mDataObject.Get(), format, [&] { return ByteVector(content.begin(), content.end()); });
}

bool OS_SendData::PutAsString(const UTF16String& type, const UTF16String& text)
{
    return PutString(FindFormat(type), text);
}

bool OS_SendData::PutText(const UTF16String& text)
{
    return PutString(CF_UNICODETEXT, text);
}

bool OS_SendData::PutString(CLIPFORMAT format, const UTF16String& text)
{
    return format != CF_ENHMETAFILE && Put(mDataObject.Get(), format, [&] { return EncodeText(text); });
}

bool OS_SendData::PutFiles(const FileList& files, const DirList& dirs)
{
    return Put(mDataObject.Get(), CF_HDROP, [&] { return EncodeFileDrop(files, dirs); });
}

bool OS_SendData::PutAsPromise(const UTF16String& type, PromiseFunction provider)
{
    const CLIPFORMAT format = FindFormat(type);
    return mDataObject && format != kNoFormat && UnlessOutOfMemory(false, [&] {
               mDataObject->Promise(format, type, std::move(provider));
               return true;
           });
}

void OS_SendData::SetDragImage(const limner::ImageP& image, const PointF& offset)
{
    mDragImage = image;
    mDragImageOffset = offset;
}

bool OS_SendData::DoDragAndDrop(long allowedEffects, long* effect)
{
    // Anything may happen during the drag, to this object too.
    const ComPtr<OS_DataObject> data = mDataObject;
    if (!data)
        return false;

    utility::UniqueBitmap bitmap;
    if (mDragImage && mDragSourceHelper)
        try {
            bitmap = AttachDragImage(*mDragSourceHelper.Get(), data.Get(), mDragImage, mDragImageOffset);
        } catch (...) {
            // A picture that cannot become a bitmap, such as one of another back end, only costs the drag its picture.
        }

    const auto source = MakeComObject<OS_DropSource>();
    DWORD oleEffect = DROPEFFECT_NONE;
    if (DoDragDrop(data.Get(), source.Get(), ToOleEffectSet(allowedEffects), &oleEffect) != DRAGDROP_S_DROP)
        return false;

    if (const long chosen = FromOleEffect(oleEffect); effect && chosen != ui::kDropEffectNone)
        *effect = chosen;
    return true;
}

bool OS_SendData::PutOnClipboard()
{
    if (!mDataObject || FAILED(OleSetClipboard(mDataObject.Get())) || FAILED(OleFlushClipboard()))
        return false;
    mDataObject.Reset();
    return true;
}

} // namespace qelui::datatransfer
