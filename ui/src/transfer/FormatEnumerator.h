#pragma once

#include "transfer/ComObject.h"

#include <qelui/ui/transfer/DataTypes.h>

namespace qelui::datatransfer {

/// A format descriptor with its own copy of the target-device block.
class OwnedFormat {
public:
    explicit OwnedFormat(const FORMATETC& format);

    /// Same format, same aspect, and a medium in common.
    bool Matches(const FORMATETC& request) const;
    DWORD GetMedia() const { return mFormat.tymed; }

    /// The receiver frees the target-device block. False when there is no memory for it.
    bool CopyTo(FORMATETC& format) const;

private:
    FORMATETC mFormat;
    ByteVector mTargetDevice;
};

/// Lists descriptors. The shell's ready-made enumerator will not do: it hands out the target-device pointers that it
/// was given, which every receiver then frees.
class FormatEnumerator final : public ComObject<IEnumFORMATETC> {
public:
    explicit FormatEnumerator(std::vector<OwnedFormat> formats, std::size_t position = 0);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override;

private:
    std::vector<OwnedFormat> mFormats;
    std::size_t mPosition;
};

} // namespace qelui::datatransfer
