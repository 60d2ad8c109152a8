#pragma once
// Reading values of the player's save with their numbers checked: an integer
// member takes only an integer JSON number inside its type's range, so a
// hand-edited 1e34 or 4294967296 refuses the record instead of being cast.
// Any other form throws engine::Exception naming where in the value it was.
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"

namespace rf::savejson {

template <class T>
T Read(const nlohmann::json& j, const std::string& where);

template <class T>
struct Reader {
    static T Read(const nlohmann::json& j, const std::string&) { return j.get<T>(); }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct Reader<T> {
    static T Read(const nlohmann::json& j, const std::string& where) {
        auto refuse = [&] {
            return engine::Exception(where + " is " + j.dump() + ", not an integer from " +
                                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                                     std::to_string(std::numeric_limits<T>::max()));
        };
        if (j.is_number_unsigned()) {
            uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw refuse();
            return static_cast<T>(v);
        }
        if (!j.is_number_integer()) throw refuse();
        int64_t v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) throw refuse();
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                throw refuse();
        }
        return static_cast<T>(v);
    }
};

template <class V>
struct Reader<std::map<std::string, V>> {
    static std::map<std::string, V> Read(const nlohmann::json& j, const std::string& where) {
        if (!j.is_object()) throw engine::Exception(where + " is not an object");
        std::map<std::string, V> out;
        for (auto& [k, v] : j.items()) out.emplace(k, Reader<V>::Read(v, where + "." + k));
        return out;
    }
};

template <class V>
struct Reader<std::vector<V>> {
    static std::vector<V> Read(const nlohmann::json& j, const std::string& where) {
        if (!j.is_array()) throw engine::Exception(where + " is not an array");
        std::vector<V> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            out.push_back(Reader<V>::Read(j[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }
};

template <class T>
T Read(const nlohmann::json& j, const std::string& where) {
    return Reader<T>::Read(j, where);
}

// A member of an object: absent or null keeps out as it is.
template <class T>
void Member(const nlohmann::json& j, const char* name, T& out, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    out = Reader<T>::Read(*it, where + "." + name);
}

}  // namespace rf::savejson
