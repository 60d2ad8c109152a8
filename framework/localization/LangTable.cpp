/*
 * Keeps the texts in a vector in read order, with a hash index from each key to its position
 * there.
 */
#include "framework/localization/LangTable.h"

namespace rf {

bool LangTable::Add(std::string key, std::string text) {
    if (index_.contains(key)) return false;
    // The size before the append is the new entry's position.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(text));
    return true;
}

const std::string* LangTable::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

}  // namespace rf
