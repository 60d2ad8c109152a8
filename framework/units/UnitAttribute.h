#pragma once
// A unit's combat values, and its display name.
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

struct UnitAttribute {
    int32_t attack = 0;
    int32_t hp = 0;
    int32_t moveSpeed = 0;
    int32_t attackSpeed = 0;
    int32_t critRate = 0;
    int32_t critDamage = 0;
    int32_t dodgeRate = 0;
    int32_t hitRate = 0;
    int32_t skillCD = 0;

    // Field by field.
    void Add(const UnitAttribute& other);
    void Set(const UnitAttribute& other) { *this = other; }
    bool operator==(const UnitAttribute&) const = default;
};

struct UnitInfo {
    std::string name;
    std::string desc;
};

}  // namespace rf
