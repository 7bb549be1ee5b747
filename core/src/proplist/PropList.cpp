#include <qelui/core/proplist/PropList.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace qelcore::proplist {

PropList::SubList::SubList(PropList list) : mList(std::make_unique<PropList>(std::move(list))) {}
PropList::SubList::SubList(const SubList& other) : SubList(*other.mList) {}
PropList::SubList::SubList(SubList&& other) noexcept = default;
PropList::SubList::~SubList() = default;

PropList::SubList& PropList::SubList::operator=(SubList other) noexcept
{
    mList.swap(other.mList);
    return *this;
}

bool PropList::SubList::operator==(const SubList& other) const
{
    return *mList == *other.mList;
}

// A list nested in a file may be hundreds of levels deep, and each level of a recursive walk takes about 2 KB of stack
// in the checked build: the deepest list that the reader takes would nearly fill a thread's 1 MB. The walks below keep
// the lists that wait their turn in a vector instead, so that the stack holds a few frames whatever the depth.

PropList::PropList(std::vector<Entry> entries)
{
    // Sorted by key, and by place among equal keys, so that the last of each run of equal keys is the one kept.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&entries](std::size_t a, std::size_t b) {
        const KeyOrder before;
        return before(entries[a].first, entries[b].first) || (!before(entries[b].first, entries[a].first) && a < b);
    });
    Entries::sequence_type sorted;
    sorted.reserve(entries.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at + 1 == order.size() || entries[order[at]].first != entries[order[at + 1]].first)
            sorted.push_back(std::move(entries[order[at]]));
    }
    mEntries.adopt_sequence(boost::container::ordered_unique_range, std::move(sorted));
}

PropList::PropList(const PropList& other)
{
    // Each list is copied without its nested lists, which get empty lists in the copy and are copied in their turn.
    // The copy is made apart, so that one that fails half-way dies by the destructor below.
    PropList copy;
    std::vector<std::pair<const PropList*, PropList*>> pending{{&other, &copy}};
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        target->mEntries.reserve(source->mEntries.size());
        for (const auto& [key, value] : source->mEntries) {
            const auto end = target->mEntries.end();
            if (const auto* subList = std::get_if<SubList>(&value)) {
                Value& copied = target->mEntries.emplace_hint(end, key, SubList(PropList()))->second;
                pending.emplace_back(&subList->Get(), &std::get<SubList>(copied).Get());
            } else {
                target->mEntries.emplace_hint(end, key, value);
            }
        }
    }
    mEntries.swap(copy.mEntries);
}

PropList::~PropList()
{
    // Nested lists are taken out of their entries before they die, so that none dies inside another's destructor.
    std::vector<std::unique_ptr<PropList>> pending;
    const auto detachNestedLists = [&pending](PropList& list) {
        for (auto& entry : list.mEntries) {
            auto* subList = std::get_if<SubList>(&entry.second);
            if (!subList || !subList->mList)
                continue;
            try {
                pending.push_back(std::move(subList->mList));
            } catch (const std::bad_alloc&) {
                subList->mList.reset(); // Out of memory for the vector: this one dies in place, nested as it is.
            }
        }
    };
    detachNestedLists(*this);
    while (!pending.empty()) {
        const std::unique_ptr<PropList> list = std::move(pending.back());
        pending.pop_back();
        detachNestedLists(*list);
    }
}

PropList& PropList::operator=(PropList other) noexcept
{
    mEntries.swap(other.mEntries);
    return *this;
}

bool PropList::operator==(const PropList& other) const
{
    std::vector<std::pair<const PropList*, const PropList*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [mine, theirs] = pending.back();
        pending.pop_back();
        if (mine->mEntries.size() != theirs->mEntries.size())
            return false;
        for (auto a = mine->mEntries.begin(), b = theirs->mEntries.begin(); a != mine->mEntries.end(); ++a, ++b) {
            if (a->first != b->first || a->second.index() != b->second.index())
                return false;
            if (const auto* subList = std::get_if<SubList>(&a->second))
                pending.emplace_back(&subList->Get(), &std::get<SubList>(b->second).Get());
            else if (!(a->second == b->second))
                return false;
        }
    }
    return true;
}

void PropList::SetValue(std::string_view key, Value value)
{
    // The hint makes keys that arrive in order, as they do from XML, cost no search.
    mEntries.insert_or_assign(mEntries.end(), StdString(key), std::move(value));
}

PropList* PropList::NewSubList(std::string_view key)
{
    SubList subList{PropList()};
    PropList* list = &subList.Get();
    SetValue(key, std::move(subList));
    return list;
}

PropList* PropList::GetSubList(std::string_view key)
{
    return const_cast<PropList*>(std::as_const(*this).GetSubList(key));
}

const PropList* PropList::GetSubList(std::string_view key) const
{
    const SubList* subList = std::get_if<SubList>(Find(key));
    return subList ? &subList->Get() : nullptr;
}

std::vector<StdString> PropList::GetKeys() const
{
    std::vector<StdString> keys;
    keys.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        keys.push_back(entry.first);
    return keys;
}

void PropList::Remove(std::string_view key)
{
    if (const auto entry = mEntries.find(key); entry != mEntries.end())
        mEntries.erase(entry);
}

void PropList::Clear()
{
    mEntries.clear();
}

const PropList::Value* PropList::Find(std::string_view key) const
{
    const auto entry = mEntries.find(key);
    return entry != mEntries.end() ? &entry->second : nullptr;
}

} // namespace qelcore::proplist
