#pragma once

#include <qelui/drawing/limner/Handles.h>
#include <qelui/ui/node/UI_DragDropHandler.h>
#include <qelui/ui/transfer/DataTypes.h>

namespace qelui::datatransfer {

/// Data on its way out, to the clipboard or into a drag: put it in one or more forms, then send it.
/// Putting a type again replaces it. A Put answers false, and stores nothing, for a type that is not registered and
/// when memory runs out. The thread must have initialised OLE.
class QELUI_API OS_SendDataBase {
public:
    /// Fills the empty `bytes` and answers true, each time that a receiver asks for the type.
    using PromiseFunction = SharedFunction<bool(const UTF16String& type, ByteVector& bytes)>;

    virtual ~OS_SendDataBase();
    OS_SendDataBase(const OS_SendDataBase&) = delete;
    OS_SendDataBase& operator=(const OS_SendDataBase&) = delete;

    /// For a type that stands for CF_ENHMETAFILE the bytes must be those of a metafile.
    virtual bool PutAsBytes(const UTF16String& type, const void* bytes, unsigned long size) = 0;
    /// Puts text under that registered type.
    virtual bool PutAsString(const UTF16String& type, const UTF16String& text) = 0;
    /// Offers a type whose bytes are only made when they are wanted. Bytes that were put for the type come first.
    virtual bool PutAsPromise(const UTF16String& type, PromiseFunction provider) = 0;
    /// Puts files and folders, as the system's drop of files has them.
    virtual bool PutFiles(const FileList& files, const DirList& dirs) = 0;
    /// Puts plain Unicode text.
    virtual bool PutText(const UTF16String& text) = 0;

    /// The picture that follows the pointer, made with GetImageDrawSupplier().
    /// @param offset from the pointer to the picture's top left corner
    virtual void SetDragImage(const limner::ImageP& image, const PointF& offset) = 0;

    /// Runs a drag until the left button is released (true) or Escape cancels it (false). Window messages, timers
    /// included, are dispatched meanwhile.
    /// @param allowedEffects any of ui::kDropEffectCopy, kDropEffectMove and kDropEffectLink
    /// @param effect may be null; gets the effect that the target chose, and stays as it is when there was none
    virtual bool DoDragAndDrop(long allowedEffects, long* effect) = 0;

    /// Gives the clipboard its own copy of everything, promises included. After success this object is spent, and
    /// whatever is asked of it answers false.
    virtual bool PutOnClipboard() = 0;

    /// Lives as long as this object.
    const limner::SupplierInterface* GetImageDrawSupplier() const;

protected:
    /// Empty data, with nothing put yet.
    OS_SendDataBase();

private:
    mutable ScopedPtr<limner::SupplierInterface> mImageDrawSupplier; ///< Made when first asked for.
};

/// Empty data that shows no picture when it is dragged.
[[nodiscard]] QELUI_API ScopedPtr<OS_SendDataBase> NewClipboardSendData();

} // namespace qelui::datatransfer
