#pragma once

#include <qelui/ui/transfer/DataTypes.h>

namespace qelui::datatransfer {

/// Data that comes in from the clipboard or with a drag, possibly from another program.
/// A read never raises: for data that is absent or malformed it answers false and leaves its arguments as they were.
class QELUI_API OS_ReceiveDataBase {
public:
    virtual ~OS_ReceiveDataBase() = default;
    OS_ReceiveDataBase(const OS_ReceiveDataBase&) = delete;
    OS_ReceiveDataBase& operator=(const OS_ReceiveDataBase&) = delete;

    /// Whether data of that registered type is on offer.
    virtual bool DataAvailable(const UTF16String& type) = 0;
    /// Replaces `types` by the registered types that are on offer, in the sender's order.
    virtual void GetAvailablePlatformDataTypes(std::vector<UTF16String>& types) = 0;

    /// Copies to the start of `bytes`, which grows as needed but shrinks only for a metafile. The system may have
    /// padded the data, so a format whose length matters must carry it.
    virtual bool GetAsBytes(const UTF16String& type, ByteVector& bytes) = 0;
    /// The text of that registered type.
    virtual bool GetAsString(const UTF16String& type, UTF16String& text) = 0;
    /// Appends to both lists. A shortcut gives the file that it points to; a path that does not exist is a file.
    virtual bool GetAsFiles(FileList& files, DirList& dirs) = 0;
    /// The plain Unicode text on offer.
    virtual bool GetAsText(UTF16String& text) = 0;

protected:
    OS_ReceiveDataBase() = default;
};

/// What the clipboard holds at the first read.
[[nodiscard]] QELUI_API ScopedPtr<OS_ReceiveDataBase> NewClipboardReceiveData();

} // namespace qelui::datatransfer
