#pragma once

#include <qelui/ui/transfer/OS_ReceiveDataBase.h>

#include <objidl.h>
#include <wrl/client.h>

namespace qelui::datatransfer {

/// Incoming data, read through OLE. The one that a drag handler gets is valid for that call only.
class QELUI_API OS_ReceiveData : public OS_ReceiveDataBase {
public:
    /// Reads the clipboard.
    OS_ReceiveData();
    /// @param dataObject null offers nothing
    /// @param ownsReference take over the caller's reference to it
    OS_ReceiveData(IDataObject* dataObject, bool ownsReference);
    ~OS_ReceiveData() override;

    bool DataAvailable(const UTF16String& type) override;
    void GetAvailablePlatformDataTypes(std::vector<UTF16String>& types) override;
    bool GetAsBytes(const UTF16String& type, ByteVector& bytes) override;
    bool GetAsString(const UTF16String& type, UTF16String& text) override;
    bool GetAsFiles(FileList& files, DirList& dirs) override;
    bool GetAsText(UTF16String& text) override;

private:
    /// Null while the clipboard cannot be opened.
    IDataObject* AcquireDataObject();

    Microsoft::WRL::ComPtr<IDataObject> mDataObject;
    bool mReadsClipboard = false;
};

} // namespace qelui::datatransfer
