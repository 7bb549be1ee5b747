#include <qelui/core/utility/Modules.h>

namespace qelcore::utility {

bool ModuleHasBinary(HMODULE module, const UTF16String& name, const UTF16String& type)
{
    return FindResourceW(module, name.c_str(), type.c_str()) != nullptr;
}

bool GetBinaryFromModule(HMODULE module, const UTF16String& name, const UTF16String& type,
                         std::vector<std::uint8_t>& bytes)
{
    const HRSRC resource = FindResourceW(module, name.c_str(), type.c_str());
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    if (!loaded)
        return false;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    bytes.assign(data, data + SizeofResource(module, resource));
    return true;
}

void* GetFunctionPointerFromModuleImpl(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

} // namespace qelcore::utility
