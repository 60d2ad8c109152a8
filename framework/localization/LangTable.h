#pragma once
// The texts of one language: key to text, remembering the order in which the
// keys were read (the configuration substitution goes key after key).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rf {

class LangTable {
public:
    // False, and the table unchanged, when the key is already there: the first
    // text read for a key wins.
    bool Add(std::string key, std::string text);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The stored text, null when the key is missing.
    const std::string* Find(std::string_view key) const;
    // Keys and texts in read order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Hashes a key given as any kind of text, so a lookup makes no copy of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace rf
