#pragma once
// The lens: a trigger atoms fly through. The strengthening lens adds 1 to an
// atom's power (at most once per cd seconds per atom, over all such lenses);
// the seal and slayer lenses give the atom their light outright.
#include <cstdint>

#include "engine/core/EnumNames.h"
#include "game/furnace/AtomTypes.h"
#include "game/furnace/IRongLuObjBase.h"

namespace engine {
class SpriteRenderer;
}

namespace rf {

enum class TouJingType : int32_t {
    ZengQiang = 0,  // strengthening lens
    FengMo = 1,     // seal lens
    TuLong = 2,     // slayer lens
};

class TouJing : public IRongLuObjBase {
public:
    static inline const std::string ZengQiangKey = "ZengQiang";  // the atoms' cooldown key

    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // looked up at start
    TouJingType type = TouJingType::ZengQiang;
    AtomPowerType mAtomPowerType = AtomPowerType::TuLong;
    float cd = 0.1f;  // seconds

    // Slayer yellow, seal red; plain light leaves the colour as it is.
    static void SetColorByType(engine::SpriteRenderer* sr, AtomPowerType t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace rf

RF_ENUM_TABLE(rf::TouJingType, "TouJingType", {rf::TouJingType::ZengQiang, "ZengQiang"},
              {rf::TouJingType::FengMo, "FengMo"}, {rf::TouJingType::TuLong, "TuLong"});
