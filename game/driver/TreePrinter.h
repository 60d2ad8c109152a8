#pragma once
// The scene as text, for finding the names a script needs: one line per
// object in scene order, inactive ones too, written
//   path<TAB>flag<TAB>components
// where path is the names from the root joined by "/" as a script names the
// object (ObjectPath::Of: name[i] among active duplicates), flag is "active",
// "inactive" (switched off itself) or "inactive-parent" (on, under a switched
// off parent), and components are the class names, comma-separated, with
// "(disabled)" after a disabled one.
#include <string>

namespace engine {
class Scene;
}

namespace rf {

class TreePrinter {
public:
    static std::string Print(const engine::Scene& scene);
};

}  // namespace rf
