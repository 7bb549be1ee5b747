#pragma once

#include <qelui/core/text/Strings.h>

#include <boost/container/flat_map.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qelcore::proplist {

/// A tree of typed values under UTF-8 keys. Copies are deep. Copying, comparing and destroying walk the tree without
/// recursion, so a list nested as deeply as a file may hold takes no more stack than a flat one.
///
/// A value is read only as the type it was stored as: an unsigned integer is no signed one, and a float no double.
/// (`long` and `int` are the same type here, as are their unsigned forms.) PropListUtils.h has the XML form.
class QELCORE_API PropList {
public:
    /// Owns a nested list, and compares and copies like one.
    class QELCORE_API SubList {
    public:
        /// Takes the list as it is.
        explicit SubList(PropList list);
        /// @name Copy and move
        /// A copy owns a copy of the nested list. A SubList that was moved from holds none: it may only be assigned to
        /// or destroyed.
        ///@{
        SubList(const SubList& other);
        SubList(SubList&& other) noexcept;
        ///@}
        SubList& operator=(SubList other) noexcept;
        ~SubList();

        bool operator==(const SubList& other) const;
        /// @name Nested list
        /// The nested list, which this object owns.
        ///@{
        PropList& Get() { return *mList; }
        const PropList& Get() const { return *mList; }
        ///@}

    private:
        friend class PropList;

        std::unique_ptr<PropList> mList;
    };

    using Value = std::variant<bool, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                               std::uint64_t, float, double, StdString, UTF16String, std::vector<std::int32_t>,
                               std::vector<float>, std::vector<StdString>, std::vector<UTF16String>, SubList>;
    /// Ascending byte order of the keys, compared in line: a build looks up every key that it reads, and the runtime's
    /// own compare is a call into another module for each step of a search.
    struct KeyOrder {
        using is_transparent = void;

        /// Whether `a` comes before `b`.
        bool operator()(std::string_view a, std::string_view b) const noexcept
        {
            const std::size_t common = std::min(a.size(), b.size());
            for (std::size_t at = 0; at < common; ++at) {
                if (a[at] != b[at])
                    return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]);
            }
            return a.size() < b.size();
        }
    };
    /// Kept side by side in key order, so that a lookup searches one block of memory rather than a node per entry.
    using Entries = boost::container::flat_map<StdString, Value, KeyOrder>;
    using Entry = std::pair<StdString, Value>;

    PropList() = default;
    /// Takes entries in any order; of entries with equal keys the last one is kept, as storing them in turn would keep
    /// it. Sorting them at once costs no more than their count times its logarithm, whatever the order.
    explicit PropList(std::vector<Entry> entries);
    /// A deep copy, made without recursion, so that the deepest list that the reader accepts copies on a small stack.
    PropList(const PropList& other);
    PropList(PropList&&) = default;
    ~PropList();

    /// `other` may be one of this list's own sub-lists.
    PropList& operator=(PropList other) noexcept;

    bool operator==(const PropList& other) const;

    /// Stores a value, in place of whatever the key held. A key beyond every other costs no search and no move; one
    /// among them moves the entries after it.
    void SetValue(std::string_view key, Value value);

    /// Stores a `long` as a 32-bit number and an `unsigned long` as an unsigned one, which is how every reader finds
    /// them.
    template <class Long>
        requires std::same_as<Long, long> || std::same_as<Long, unsigned long>
    void SetValue(std::string_view key, Long value)
    {
        SetValue(key, Value(static_cast<Stored<Long>>(value)));
    }

    /// False, and `value` stays as it is, unless the key holds a value of that type.
    template <class T>
    bool GetValue(std::string_view key, T& value) const
    {
        const Stored<T>* stored = std::get_if<Stored<T>>(Find(key));
        if (stored)
            value = *stored;
        return stored != nullptr;
    }

    /// Stores an empty list, in place of whatever the key held. It lives until the key is replaced or removed.
    PropList* NewSubList(std::string_view key);

    /// Null unless the key holds a list.
    PropList* GetSubList(std::string_view key);
    /// Null unless the key holds a list.
    const PropList* GetSubList(std::string_view key) const;

    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    /// Whether the list has no entries.
    bool IsEmpty() const { return mEntries.empty(); }

    /// In ascending byte order, like the entries.
    std::vector<StdString> GetKeys() const;
    /// Every entry, in ascending byte order of the keys.
    const Entries& GetEntries() const { return mEntries; }

    /// Removes the key's value, whatever its type; nothing happens for an absent key.
    void Remove(std::string_view key);
    /// Removes every entry. Pointers to sub-lists die with them.
    void Clear();

private:
    template <class T>
    using Stored = std::conditional_t<std::is_same_v<T, long>, std::int32_t,
                                      std::conditional_t<std::is_same_v<T, unsigned long>, std::uint32_t, T>>;

    const Value* Find(std::string_view key) const;

    Entries mEntries;
};

} // namespace qelcore::proplist
