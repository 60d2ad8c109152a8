/*
 * Keeps one process-wide list of layer names and turns a name into its index there, which is its
 * drawing rank. Setting the layers swaps the whole list, so a rank taken earlier may no longer
 * fit.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    List() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() {
    return List();
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    // Found for certain: the initial list and SetLayers both put it in.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

}  // namespace engine
