#include <qelui/core/proplist/PropList.h>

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

PropList& PropList::operator=(PropList other) noexcept
{
    mEntries.swap(other.mEntries);
    return *this;
}

bool PropList::operator==(const PropList& other) const
{
    return mEntries == other.mEntries;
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
    mEntries.erase(StdString(key));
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
