#pragma once

#include <qelui/core/text/Strings.h>

#include <cstdint>
#include <vector>

namespace qelcore::utility {

/// Whether the module holds a resource of that name and type. Windows ignores the case of both.
QELCORE_API bool ModuleHasBinary(HMODULE module, const UTF16String& name, const UTF16String& type);

/// Copies a resource's bytes. False, and `bytes` stays as it is, when there is no such resource.
QELCORE_API bool GetBinaryFromModule(HMODULE module, const UTF16String& name, const UTF16String& type,
                                     std::vector<std::uint8_t>& bytes);

/// An exported function, or null when it or the module is absent.
QELCORE_API void* GetFunctionPointerFromModuleImpl(HMODULE module, const char* name);

/// The same, typed: `GetFunctionPointerFromModule<decltype(SHGetStockIconInfo)>(shell, "SHGetStockIconInfo")`.
template <class Signature>
Signature* GetFunctionPointerFromModule(HMODULE module, const char* name)
{
    return reinterpret_cast<Signature*>(GetFunctionPointerFromModuleImpl(module, name));
}

} // namespace qelcore::utility
