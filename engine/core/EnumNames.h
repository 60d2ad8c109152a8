#pragma once
// Member names of enumerations, for log lines, error texts and table cells.
// Each enumeration that needs them specialises EnumTable with its members.
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumTable;  // static std::span<const std::pair<E, const char*>> Members();

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::Members(); };

// The member's name; a value without a member is written as its number.
// Where two members share a value the first one named wins.
template <NamedEnum E>
std::string EnumName(E v) {
    for (auto& [m, n] : EnumTable<E>::Members())
        if (m == v) return n;
    return std::to_string(static_cast<std::underlying_type_t<E>>(v));
}

// A member name (exact case) or a decimal number.
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& out) {
    for (auto& [m, n] : EnumTable<E>::Members())
        if (text == n) {
            out = m;
            return true;
        }
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    using U = std::underlying_type_t<E>;
    int64_t num = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), num);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return false;
    // A number the enumeration's type cannot hold is no member, not a wrapped one.
    if (!std::in_range<U>(num)) return false;
    out = static_cast<E>(static_cast<U>(num));
    return true;
}

template <NamedEnum E>
const char* EnumTypeName() {
    return EnumTable<E>::Name();
}

}  // namespace engine

// Declares the table of an enumeration: RF_ENUM_TABLE(ns::E, {ns::E::A, "A"}, ...)
#define RF_ENUM_TABLE(E, TYPE_NAME, ...)                                          \
    template <>                                                                   \
    struct engine::EnumTable<E> {                                                 \
        static const char* Name() { return TYPE_NAME; }                           \
        static std::span<const std::pair<E, const char*>> Members() {             \
            static const std::pair<E, const char*> kMembers[] = {__VA_ARGS__};    \
            return kMembers;                                                      \
        }                                                                         \
    }
