#pragma once
// What a script's dump writes: the game's state at this frame as one JSON
// object, for tests to read back and for bug reports.
//   state    the flow's current status by name (null without a flow owner)
//   frame    frames since start-up; time: seconds of virtual time since start-up
//   screens  {screen name: shown} of every screen controller
//   labels   {path: text} of every active label (paths as ObjectPath::Of)
//   bag, db  the player's items by name and saved states (JSON values where
//            they parse); null before the save is loaded
//   furnace  the current hero's furnace, or null
//   log      the lines given (the log since the previous dump)
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace rf {

class RongLuCtrl;

class SceneDump {
public:
    using Json = nlohmann::ordered_json;

    static Json Build(const engine::Scene& scene, const std::vector<std::string>& log);

    static Json State();
    static Json Screens(const engine::Scene& scene);
    static Json Labels(const engine::Scene& scene);
    static Json Bag();
    static Json Db();
    static Json Furnace(const engine::Scene& scene);

    // The furnace of the hero the flow is on (its "HeroId"); without one, the
    // only furnace on view; null when neither settles it.
    static RongLuCtrl* CurrentFurnace(const engine::Scene& scene);
};

}  // namespace rf
