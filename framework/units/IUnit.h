#pragma once
// The base of every simulated object (atoms, furnace parts). A unit has an id,
// a force, the companions on its object (hit points, contact damage, buffs, an
// optional brain, feedback tables) and a small state machine. Death is
// scheduled on the game clock and carried out by the unit's own update; a
// dead unit hides its model and marks itself for the registry to recycle.
//
// In message payloads a unit is a UnitHandle (AnyUnit: safe however long the
// message waits, and kept in place by std::any), read back with UnitFromAny.
#include <any>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/units/CompRef.h"
#include "framework/units/FSM_Unit.h"
#include "framework/units/IOnUpdateable.h"
#include "framework/units/IUnitComponent.h"
#include "framework/units/IUnitFeedback.h"
#include "framework/units/UnitAttribute.h"
#include "framework/units/UnitEnums.h"
#include "framework/units/UnitHandle.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
}  // namespace engine

namespace rf {

class UnitContaner;
class Killable;
class Bufferable;
class DamageOnHit;
class AIBrain;

class IUnit : public engine::Component, public IOnUpdateable {
public:
    int64_t id = 0;       // 0 until the first Init
    std::string objName;  // the pool it came from
    engine::Ref<UnitContaner> contaner;
    std::vector<CompRef<IOnUpdateable>> onUpdateables;
    std::vector<CompRef<IUnitComponent>> unitComponents;
    UnitAttribute attribute;
    std::vector<UnitAttribute> addtions;
    UnitAttribute currAtt;
    UnitInfo info;
    UnitForce Force = UnitForce::G1;
    engine::Ref<Killable> killable;
    engine::Ref<Bufferable> bufferable;
    engine::Ref<DamageOnHit> damageOnHit;
    std::vector<CompRef<IUnitFeedback>> mFeedbackCfg;
    engine::Ref<engine::Rigidbody2D> mRigidbody;
    engine::Ref<engine::BoxCollider2D> fastCollilder;
    engine::Ref<engine::GameObject> model;  // hidden while dead
    float time2Dead = 0;                    // game-clock time of the scheduled death; 0 = none
    bool canDestroy = false;
    std::unique_ptr<FSM_Unit> fsm;
    std::function<void(IUnit*)> OnRevive;  // leaving Dead or Uncontrolled
    std::function<void(IUnit*)> OnMove;    // every frame while Moving
    UnitFsmEnumStatus currFSMStatus = UnitFsmEnumStatus::Inited;
    engine::Ref<AIBrain> brain;
    bool lastInScreen = true;

    IUnit();
    ~IUnit() override;

    void OnUpdatePerSecond() override;
    // Activation: RestartView, then Reset. Deactivation: ClearView, then Kill.
    // Derived units that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    // Builds the unit the first time; later calls return at once.
    virtual void Init();
    virtual void InitComponents();
    virtual void InitFSM();
    void OnUpdate() override;
    // Schedules death deadWait seconds of game time from now.
    virtual void Dead(float deadWait);
    virtual bool IsInScreenByUpdate();
    virtual bool IsInScreen();
    virtual void ClearView();
    virtual void RestartView() {}

    // Passes the event to the machine; false when it is refused or there is none.
    bool SendEvt(FsmMsg<UnitFsmEvt> msg);
    void Try2Ready() { SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Ready)); }
    void Try2Reset() { SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Reset)); }
    void Recover() { SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Recover)); }

    void HitBy(IUnit* src, IUnit* zd, int damage, float deadWait);
    void ForceTo(const glm::vec3& direction, float forceTo);
    void AddAttribute(const UnitAttribute& addition);
    static UnitAttribute NewAttrib(const UnitAttribute& attribute,
                                   const std::vector<UnitAttribute>& addtions);
    void ShowModel(bool v);
    // With setLayer, the object and every descendant go onto the physics
    // layer named after the force.
    void SetTeamForce(UnitForce force, bool setLayer);

    bool IsDead() const { return currFSMStatus == UnitFsmEnumStatus::Dead; }
    engine::GameObject* GetGameObj() const { return gameObject(); }
    UnitForce GetForce() const { return Force; }

private:
    friend class UnitHandle;
    uint32_t handleSlot_ = 0;  // the unit's slot in the payload handles' table, once boxed
};

// A unit as a payload value (a UnitHandle; empty for none), and back.
std::any AnyUnit(IUnit* u);
// Reads a UnitHandle; empty is no unit, and any other type is a logged error
// and no unit.
IUnit* UnitFromAny(const std::any& v);

}  // namespace rf
