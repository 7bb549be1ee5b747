#pragma once

#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/platform/win32/System.h>

#include <map>
#include <vector>

namespace qelui::utility {

/// A host's resource manager whose data lie in a table, under "name.type". It notes what it is asked for.
struct MemoryResources : OS_ResourceManager {
    MemoryResources() : OS_ResourceManager(GetModuleHandleW(nullptr)) {}

    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        return files.contains(asked.emplace_back(name + L'.' + type));
    }
    void GetBinary(const UTF16String& name, const UTF16String& type, Bytes* bytes) const override
    {
        *bytes = files.at(name + L'.' + type);
    }
    std::vector<UTF16String> TakeAsked() { return std::exchange(asked, {}); }

    std::map<UTF16String, Bytes> files;
    mutable std::vector<UTF16String> asked;
};

/// The bytes of a picture of 15 by 9 pixels.
inline ResourceManager::Bytes GetSamplePNG()
{
    ResourceManager::Bytes bytes;
    OS_ResourceManager(GetLibraryModule()).GetBinary(L"CursorID-26", kResourceTypePNG, &bytes);
    return bytes;
}

} // namespace qelui::utility
