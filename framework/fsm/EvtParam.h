#pragma once
// Parameters carried by a state-machine event: string keys to values of any type.
// The same dictionary travels along a run, so it is shared, not copied.
#include <any>
#include <cstdint>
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

// The one reading rule of the parameters, for every state and screen:
// - ParamText: a text (std::string, const char*) as it is, a whole number
//   (int32_t, int64_t) in decimal; nothing under the key is empty.
// - ParamInt: an int32_t as it is; an int64_t or a double that is whole and
//   within int32_t; a text that is exactly a decimal whole number within
//   int32_t (an optional sign, no spaces); nothing under the key is def.
// Any other value (another type, a fraction, a number out of range, other
// text) is a logged error naming the key, and reads as empty / def.
bool HasParam(const EvtParamPtr& p, const std::string& key);
std::string ParamText(const EvtParamPtr& p, const std::string& key);
int32_t ParamInt(const EvtParamPtr& p, const std::string& key, int32_t def = 0);

}  // namespace rf
