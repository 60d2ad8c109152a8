#pragma once
// The furnace's templates (recipes under resource paths):
//   Prefabs/Atom                 the atom (pool "Atom"): three looks, one per power type, and its power
//   Prefabs/FaShe                the launcher (timed mode; set isMouseCtrl for pointer mode)
//   Prefabs/Model/<id>           the catalogue's parts: jiasu, tj_jq, fenlie, tj_fenmo, tj_tulong, jieshou
//   Prefabs/Model/YongGan        the multiplier   } fixed parts a furnace scene may place;
//   Prefabs/Model/EatPower       the absorber     } they are not sold
//   Prefabs/Model/JiaoHuaJieShou the moving receiver
//   Prefabs/Wall                 a 1 x 1 wall on "Obstacles" (scale it to size)
//   Prefabs/Fx/<name>            the effects of the pool table: Fx_Merge, Fx_Catch, Fx_Split, Fx_JiaSu,
//   Fx_Lens
// The looks are the generated pictures (tools/artgen: T/Model, T/Atom, T/Board).
#include <string>
#include <vector>

namespace rf {

struct FurnaceTemplatePaths {
    static inline const std::string Atom = "Prefabs/Atom";
    static inline const std::string FaShe = "Prefabs/FaShe";
    static inline const std::string ModelPrefix = "Prefabs/Model/";
    static inline const std::string YongGan = "Prefabs/Model/YongGan";
    static inline const std::string EatPower = "Prefabs/Model/EatPower";
    static inline const std::string JiaoHuaJieShou = "Prefabs/Model/JiaoHuaJieShou";
    static inline const std::string Wall = "Prefabs/Wall";
    static inline const std::string FxPrefix = "Prefabs/Fx/";
};

// The radius of an atom's collider (before its power scales it).
inline constexpr float kAtomRadius = 0.15f;
// An atom's speed when it leaves the launcher, world units per second.
inline constexpr float kAtomInitSpeed = 4.0f;
// The child of a receiver that stops the aim line (tag "Receiver").
inline const std::string kReceiverAimStop = "AimStop";

// Sets up the furnace layers and registers every template above (again, if
// called twice).
void RegisterFurnaceTemplates();
// Every path RegisterFurnaceTemplates registers.
std::vector<std::string> FurnaceTemplateList();

}  // namespace rf
