/*
 * Reads values out of an event's shared dictionary by key, converting the few stored types it
 * accepts. The readers share one lookup, for which a null dictionary is the same as a missing key,
 * and then try the accepted types in turn. A value that fits none of them is logged and replaced
 * by the fallback.
 */
#include "framework/fsm/EvtParam.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace rf {

namespace {

const std::any* Find(const EvtParamPtr& p, const std::string& key) {
    if (!p) return nullptr;
    auto it = p->find(key);
    return it == p->end() ? nullptr : &it->second;
}

void WrongType(const std::string& key, const std::any& v, const char* wanted) {
    engine::Debug::LogError("event parameter " + key + " is no " + wanted + " (" + v.type().name() + ")");
}

template <class N>
bool FitsInt32(N n) {
    // Both bounds are exact as int64_t and as double, so the comparison loses nothing to rounding.
    return n >= static_cast<N>(std::numeric_limits<int32_t>::min()) &&
           n <= static_cast<N>(std::numeric_limits<int32_t>::max());
}

}  // namespace

bool HasParam(const EvtParamPtr& p, const std::string& key) {
    return Find(p, key) != nullptr;
}

std::string ParamText(const EvtParamPtr& p, const std::string& key) {
    const std::any* v = Find(p, key);
    if (!v) return {};
    // any_cast matches the exact stored type only: a value stored as a short falls through to the
    // error.
    if (auto* s = std::any_cast<std::string>(v)) return *s;
    // A stored null pointer reads as empty without an error.
    if (auto* c = std::any_cast<const char*>(v)) return *c ? *c : "";
    if (auto* i = std::any_cast<int32_t>(v)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(v)) return std::to_string(*l);
    WrongType(key, *v, "text");
    return {};
}

int32_t ParamInt(const EvtParamPtr& p, const std::string& key, int32_t def) {
    const std::any* v = Find(p, key);
    if (!v) return def;
    if (auto* i = std::any_cast<int32_t>(v)) return *i;
    if (auto* l = std::any_cast<int64_t>(v)) {
        if (FitsInt32(*l)) return static_cast<int32_t>(*l);
    } else if (auto* d = std::any_cast<double>(v)) {
        if (std::isfinite(*d) && std::floor(*d) == *d && FitsInt32(*d)) return static_cast<int32_t>(*d);
    } else if (const std::string* s = std::any_cast<std::string>(v)) {
        const char* b = s->data();
        const char* e = b + s->size();
        // from_chars takes no plus sign, so "+5" is read from the 5. In "+-5" the plus stays and
        // the text is refused.
        if (b != e && *b == '+' && b + 1 != e && b[1] != '-') ++b;
        int32_t n = 0;
        auto r = std::from_chars(b, e, n);
        if (b != e && r.ec == std::errc() && r.ptr == e) return n;
    }
    WrongType(key, *v, "whole number within 32 bits");
    return def;
}

}  // namespace rf
