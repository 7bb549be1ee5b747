#include <qelui/testing/GdiObjectCount.h>

#include <qelui/platform/Api.h>

namespace qelui::testing {

int CountGdiObjects()
{
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);

    // Wine keeps no count, but takes the bare index of a handle for the handle.
    constexpr ULONG_PTR kLastIndex = 0xFFFF;
    int count = 0;
    for (ULONG_PTR index = 1; index <= kLastIndex; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

int CountLeakedGdiObjects(const std::function<void()>& work)
{
    work();
    const int before = CountGdiObjects();
    work();
    return CountGdiObjects() - before;
}

} // namespace qelui::testing
