#pragma once
// The base of every furnace part: launcher, splitters, accelerators, lenses,
// multipliers, absorbers and receivers. A part is a unit; it knows its
// furnace, the model that pulses when an atom hits it, and what the furnace
// saves about a bought part.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "framework/data/ItemID.h"
#include "framework/units/IUnit.h"

namespace rf {

class AtomCtrl;

class IRongLuObjBase : public IUnit {
public:
    // The RongLuCtrl of the furnace the part belongs to (held as its component
    // base; the controller reads it back with a static_cast). New atoms are
    // placed under its object.
    engine::Ref<engine::Component> mRongLuCtrl;
    engine::Ref<engine::GameObject> modelView;  // the visible model that pulses when hit
    glm::vec3 modelViewScaleSrc{1.0f};          // its local scale when the part was made
    bool CanDrag = false;                       // the player may drag it while editing
    bool ByInit = true;      // part of the furnace's fixed layout, never removed with bought parts
    std::string perfabPath;  // template of a bought part
    std::string uuid;        // identity of a placed bought part
    std::string RObjid;      // catalogue id
    int32_t price = 0;       // gold paid, refunded on removal
    ItemID itemID = ItemID::NO;

    IRongLuObjBase();

    // Grows the model to 1.15 times its size over 0.1 s and back over 0.1 s.
    void PlayAnimOnHit();
    // The node new atoms go under: the furnace's object, or the scene root
    // when the part has no furnace.
    engine::GameObject* FurnaceNode() const;

    // A run starts: the part forgets what happened in earlier runs.
    virtual void ResetForRun() {}
    // One step of the running furnace (FurnaceRun gives its clock and chance).
    virtual void RunTick(float /*dt*/) {}

    // Dead(0) takes the part off the board at once (the registry takes it back).
    void Dead(float deadWait) override;

    void Awake() override;
    // Derived parts that update call this first: it plays the hit pulse.
    void Update() override;

    // The atom on a touching object, if it has one.
    static AtomCtrl* AtomOf(engine::GameObject* go);

protected:
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseHalf = 0.1f;  // seconds up, and as many back

private:
    int pulsePhase_ = 0;  // 0 idle, 1 growing, 2 shrinking
    float pulseTime_ = 0;
    glm::vec3 pulseFrom_{1.0f};
};

}  // namespace rf
