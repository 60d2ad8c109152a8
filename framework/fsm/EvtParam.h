#pragma once
// Parameters carried by a state-machine event: string keys to values of any type.
// The same dictionary travels along a run, so it is shared, not copied.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rf {

using EvtParam = std::map<std::string, std::any>;
using EvtParamPtr = std::shared_ptr<EvtParam>;

inline EvtParamPtr NewEvtParam() { return std::make_shared<EvtParam>(); }

// The value under key as T, if it is there and of that type.
template <class T>
std::optional<T> GetParam(const EvtParamPtr& p, const std::string& key) {
    if (!p) return std::nullopt;
    auto it = p->find(key);
    if (it == p->end()) return std::nullopt;
    if (auto* v = std::any_cast<T>(&it->second)) return *v;
    return std::nullopt;
}

// The text form of the value under key: a text as it is, a whole number in
// decimal, anything else (or nothing) empty.
inline std::string GetParamText(const EvtParamPtr& p, const std::string& key) {
    if (!p) return {};
    auto it = p->find(key);
    if (it == p->end()) return {};
    const std::any& v = it->second;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "";
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&v)) return std::to_string(*l);
    return {};
}

}  // namespace rf
