#pragma once
// The named sorting layers, drawn in list order; "Default" is always present.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Replaces the list; "Default" goes first when the list leaves it out.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The drawing rank of a layer name; unknown names rank as "Default".
    static int GetLayerValueFromName(std::string_view name);
};

}  // namespace engine
