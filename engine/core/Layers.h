#pragma once
// Named layers (32 of them) for physics masks and cameras.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void Define(int layer, std::string name);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
