#pragma once

// What the adapters of several control families share in writing and reading their sections.

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/core/config/Error.h>
#include <qelui/core/proplist/PropList.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace qelui::ui::adaptersupport {

using qelcore::proplist::PropList;

/// Where the `Target` part lies in nodes of the classes met last, as `dynamic_cast` finds it. The answer depends on the
/// node's own class alone, and a build asks it at every level of every node it reads, while each cast across modules
/// compares the names of the classes on its way.
template <class Target>
class NodeCastMemo {
public:
    /// Null when the node is null or no `Target`.
    static Target* Cast(std::conditional_t<std::is_const_v<Target>, const UI_Node*, UI_Node*> node)
    {
        if (!node)
            return nullptr;
        const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*node));
        std::atomic<std::uintptr_t>& slot = sSlots[(type / alignof(std::type_info)) % kSlotCount];
        // A slot holds the class and the offset in one word, so that threads that race on it see one or the other.
        if (const std::uintptr_t known = slot.load(std::memory_order_relaxed); known >> kOffsetBits == type)
            return At(node, static_cast<std::int16_t>(known & kOffsetMask));
        Target* found = dynamic_cast<Target*>(node);
        const std::ptrdiff_t offset = found ? ByteAddress(found) - ByteAddress(node) : kNoTarget;
        if (type >> (kWordBits - kOffsetBits) == 0 && offset >= kNoTarget && offset <= kLargestOffset)
            slot.store(type << kOffsetBits | (static_cast<std::uintptr_t>(offset) & kOffsetMask),
                       std::memory_order_relaxed);
        return found;
    }

private:
    static constexpr std::size_t kSlotCount = 8;
    static constexpr int kWordBits = 64;
    static constexpr int kOffsetBits = 16;
    static constexpr std::uintptr_t kOffsetMask = (std::uintptr_t{1} << kOffsetBits) - 1;
    static constexpr std::ptrdiff_t kNoTarget = std::numeric_limits<std::int16_t>::min();
    static constexpr std::ptrdiff_t kLargestOffset = std::numeric_limits<std::int16_t>::max();
    static_assert(sizeof(std::uintptr_t) * 8 == kWordBits);

    template <class Pointer>
    static auto ByteAddress(Pointer* pointer)
    {
        return reinterpret_cast<std::conditional_t<std::is_const_v<Pointer>, const char*, char*>>(pointer);
    }

    template <class Node>
    static Target* At(Node* node, std::int16_t offset)
    {
        return offset == kNoTarget ? nullptr : reinterpret_cast<Target*>(ByteAddress(node) + offset);
    }

    static inline std::array<std::atomic<std::uintptr_t>, kSlotCount> sSlots{};
};

/// The node as a `Target` (which may be const), or null, as `dynamic_cast` answers.
template <class Target, class Node>
Target* NodeCast(Node* node)
{
    return NodeCastMemo<Target>::Cast(node);
}

/// Appends the keys, as UTF-16 names, for GetPropertyNames.
inline void AddNames(UI_NodeAdapterBase::PropertyNames& names, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys)
        names.push_back(AsciiToUTF16(key));
}

/// A point as two float keys.
inline void WritePoint(PropList& section, std::string_view xKey, std::string_view yKey, const PointF& point)
{
    section.SetValue(xKey, point.x);
    section.SetValue(yKey, point.y);
}

/// None unless the section holds both keys as floats.
inline std::optional<PointF> ReadPoint(const PropList& section, std::string_view xKey, std::string_view yKey)
{
    PointF point;
    if (section.GetValue(xKey, point.x) && section.GetValue(yKey, point.y))
        return point;
    return std::nullopt;
}

/// The value of a key, or `fallback` when the section lacks it or holds another type there.
template <class T>
T Read(const PropList& section, std::string_view key, T fallback)
{
    section.GetValue(key, fallback);
    return fallback;
}

/// An unsigned count from an archive as an int; one beyond the int range, which no control can use, counts as the
/// largest.
inline int ToCount(std::uint32_t count)
{
    return static_cast<int>(std::min<std::uint32_t>(count, std::numeric_limits<int>::max()));
}

/// Refuses an archived count of elements that a node would allocate beyond the most it holds, with
/// kArchivedCountTooLargeKey; the caller asks before it allocates anything. Archives are outside data, and a count of
/// a few bytes in one must not take the process's memory.
inline void RequireArchivedCount(unsigned long long count, unsigned long long most)
{
    if (count > most)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kArchivedCountTooLargeKey, 0, 0,
                                    /*showToUser=*/true, std::to_wstring(count), std::to_wstring(most));
}

} // namespace qelui::ui::adaptersupport
