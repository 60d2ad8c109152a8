/*
 * Walks every object of a scene, inactive ones included, and builds one line of text for each.
 */
#include "game/driver/TreePrinter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/driver/ObjectPath.h"

namespace rf {

std::string TreePrinter::Print(const engine::Scene& scene) {
    std::string out;
    scene.ForEachObject(
        [&](engine::GameObject& g) {
            out += ObjectPath::Of(g);
            out += '\t';
            // An object switched off itself reads "inactive" even when its parent is off too.
            out += g.activeInHierarchy() ? "active" : g.activeSelf() ? "inactive-parent" : "inactive";
            out += '\t';
            bool first = true;
            for (auto& c : g.components()) {
                // Components about to be destroyed are left out; the flag below, not the index,
                // places the commas, so skipping the first leaves no stray one.
                if (c->IsDestroyPending()) continue;
                if (!first) out += ", ";
                first = false;
                out += c->TypeName();
                if (!c->enabled()) out += "(disabled)";
            }
            out += '\n';
        },
        true);
    return out;
}

}  // namespace rf
