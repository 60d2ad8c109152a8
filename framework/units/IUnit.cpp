/*
 * Builds a unit from the companions on its object, then drives them. Init creates the companions'
 * links, the state machine and the update list, in that order. Each OnUpdate steps the machine,
 * checks the scheduled death and passes the frame on to the companions. A deadly hit does not kill
 * at once: HitBy sets a time, and OnUpdate later turns it into a Kill event. Switching the object
 * off and on sends Kill and Reset, which carries a pooled unit through Dead back to Inited.
 */
#include "framework/units/IUnit.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/units/AIBrain.h"
#include "framework/units/Bufferable.h"
#include "framework/units/ClearUtils.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Killable.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/UnitFsmStates.h"
#include "framework/units/WarTimer.h"
#include "framework/util/CameraHolder.h"
#include "framework/util/Utils.h"

namespace rf {

namespace {

void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (auto& ch : go->children()) SetLayerRecursively(ch.get(), layer);
}

// For companions a unit cannot work without; the exception names both the type and the object.
template <class T>
T* Required(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    if (!c)
        throw engine::Exception("missing component " + engine::DemangleTypeName(typeid(T).name()) +
                                " on unit " + go->name());
    return c;
}

}  // namespace

IUnit::IUnit() = default;
IUnit::~IUnit() {
    // Gives up the unit's handle slot, so that a waiting message does not lead back to a destroyed
    // unit.
    UnitHandle::Release(this);
}

void IUnit::Init() {
    // A unit must not hold a unit; development runs check it on every call.
    if (Utils::isEditor()) {
        IUnit* first = gameObject()->GetComponentInChildren<IUnit>();
        if (first && first != this) throw engine::Exception("IUnit不能递归包含IUnit");
    }
    // The id doubles as the mark that the unit has been built.
    if (id != 0) return;
    id = gameObject()->GetInstanceID();
    InitComponents();
    InitFSM();
    onUpdateables.clear();
    std::vector<IOnUpdateable*> found;
    gameObject()->GetComponentsInChildren<IOnUpdateable>(found);
    for (IOnUpdateable* u : found) onUpdateables.emplace_back(u);
}

void IUnit::InitComponents() {
    engine::GameObject* go = gameObject();
    // contaner must be set before Init, because the companions get the registry here. DamageOnHit
    // ignores contacts as long as it has none.
    UnitContaner* registry = contaner.get();
    // The three required companions are fetched before one is stored or initialised, so a missing
    // one throws with nothing half bound.
    DamageOnHit* dmg = Required<DamageOnHit>(go);
    Killable* kill = Required<Killable>(go);
    Bufferable* buf = Required<Bufferable>(go);
    damageOnHit = dmg;
    killable = kill;
    bufferable = buf;
    dmg->Init(this, registry);
    kill->Init(this, registry);
    buf->Init(registry);

    engine::Rigidbody2D* body = go->GetComponent<engine::Rigidbody2D>();
    mRigidbody = body;
    fastCollilder = go->GetComponent<engine::BoxCollider2D>();

    mFeedbackCfg.clear();
    for (IUnitFeedback* f : go->GetComponentsInChildren<IUnitFeedback>(true)) mFeedbackCfg.emplace_back(f);
    for (auto& f : mFeedbackCfg)
        if (auto* p = f.get()) p->Init(this);

    if (body) body->SetUseAutoMass(true);
    brain = go->GetComponent<AIBrain>();

    unitComponents.clear();
    for (IUnitComponent* c : go->GetComponentsInChildren<IUnitComponent>()) unitComponents.emplace_back(c);
    // AIBrain copies Force inside SetUnit, so the force has to be right by now for the brain to
    // start with it.
    for (auto& c : unitComponents)
        if (auto* p = c.get()) p->SetUnit(this);
}

void IUnit::InitFSM() {
    engine::GameObject* root = gameObject();
    fsm = std::make_unique<FSM_Unit>(UnitFsmEnumStatus::Inited, this);
    fsm->Bind(std::make_shared<UnitFsm_Init>(root, this));
    fsm->Bind(std::make_shared<UnitFsm_Stop>(root, this));
    fsm->Bind(std::make_shared<UnitFsm_Moving>(root, this));
    fsm->Bind(std::make_shared<UnitFsm_Uncontrolled>(root, this));
    fsm->Bind(std::make_shared<UnitFsm_Dead>(root, this));
    using S = UnitFsmEnumStatus;
    using E = UnitFsmEvt;
    // Kill leads to Dead from each of the four other states, and Reset leads out of Dead alone.
    // Uncontrolled accepts neither Move nor Stop: the unit must first get Recover.
    fsm->SetPath(S::Inited, S::Stop, E::Ready);
    fsm->SetPath(S::Inited, S::Dead, E::Kill);
    fsm->SetPath(S::Stop, S::Moving, E::Move);
    fsm->SetPath(S::Stop, S::Uncontrolled, E::Paralysis);
    fsm->SetPath(S::Stop, S::Dead, E::Kill);
    fsm->SetPath(S::Moving, S::Stop, E::Stop);
    fsm->SetPath(S::Moving, S::Uncontrolled, E::Paralysis);
    fsm->SetPath(S::Moving, S::Dead, E::Kill);
    fsm->SetPath(S::Uncontrolled, S::Stop, E::Recover);
    fsm->SetPath(S::Uncontrolled, S::Dead, E::Kill);
    fsm->SetPath(S::Dead, S::Inited, E::Reset);
    // Ready is the one path from Inited to Stop, and Moving is reached only from Stop.
    SendEvt(FsmMsg<UnitFsmEvt>(E::Ready));
}

void IUnit::OnUpdate() {
    if (!fsm) return;
    fsm->OnUpdate();
    // Dead(2) called at 10.0 sends Kill in the first update after 12.0. Zeroing the time
    // afterwards makes it fire once.
    if (time2Dead > 0 && time2Dead < WarTimer::Now()) {
        SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Kill));
        time2Dead = 0;
    }
    // The unit is itself an IOnUpdateable on this object, so the list can contain it; without the
    // comparison OnUpdate would call itself endlessly.
    IOnUpdateable* self = this;
    // The index and the size read afresh keep the loop valid if a companion's update adds to the
    // list. A companion that has gone reads as null and is skipped.
    for (size_t i = 0; i < onUpdateables.size(); ++i)
        if (IOnUpdateable* u = onUpdateables[i].get(); u && u != self) u->OnUpdate();
}

void IUnit::OnUpdatePerSecond() {
    IOnUpdateable* self = this;
    for (size_t i = 0; i < onUpdateables.size(); ++i)
        if (IOnUpdateable* u = onUpdateables[i].get(); u && u != self) u->OnUpdatePerSecond();
}

void IUnit::OnEnable() {
    RestartView();
    // On an activation before Init there is no machine yet, and SendEvt merely returns false.
    SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Reset));
}

void IUnit::OnDisable() {
    ClearView();
    // Leaves the unit in Dead, the state that the Reset of the next OnEnable needs.
    SendEvt(FsmMsg<UnitFsmEvt>(UnitFsmEvt::Kill));
}

void IUnit::Dead(float deadWait) {
    // A later call replaces the time already set, whether that brings the death forward or puts it
    // off.
    time2Dead = WarTimer::Now() + deadWait;
}

bool IUnit::IsInScreenByUpdate() {
    // The camera test runs only in frames divisible by 30. In frame 59 the answer is that of frame
    // 30, or an older one if the method was not called then; before the first test it is true.
    if (engine::Time::frameCount() % 30 == 0) lastInScreen = IsInScreen();
    return lastInScreen;
}

bool IUnit::IsInScreen() {
    return CameraHolder::ChkInScreen(transform());
}

void IUnit::ClearView() {
    // Without this a pooled unit would come back with its old speed.
    ClearUtils::Clear(mRigidbody.get());
}

bool IUnit::SendEvt(FsmMsg<UnitFsmEvt> msg) {
    return fsm ? fsm->SendEvt(std::move(msg)) : false;
}

void IUnit::HitBy(IUnit* src, IUnit* zd, int damage, float deadWait) {
    (void)src;
    (void)zd;
    Killable* k = killable.get();
    // Damage also returns true for a unit that has no hit points left, so another hit during the
    // wait sets the time anew.
    if (k && k->Damage(damage)) Dead(deadWait);
}

void IUnit::ForceTo(const glm::vec3& direction, float forceTo) {
    // The direction is not normalised, so its length counts: (3, 4, 0) with forceTo 2 gives the
    // force (6, 8). The z part is dropped.
    if (engine::Rigidbody2D* body = mRigidbody.get())
        body->AddForce(glm::vec2(direction.x * forceTo, direction.y * forceTo));
}

void IUnit::AddAttribute(const UnitAttribute& addition) {
    addtions.push_back(addition);
    // Summed again from the base attribute and all additions, not added to the previous result, so
    // the base stays untouched.
    currAtt.Set(NewAttrib(attribute, addtions));
}

UnitAttribute IUnit::NewAttrib(const UnitAttribute& attribute, const std::vector<UnitAttribute>& addtions) {
    UnitAttribute out = attribute;
    for (auto& a : addtions) out.Add(a);
    return out;
}

void IUnit::ShowModel(bool v) {
    if (engine::GameObject* m = model.get()) m->SetActive(v);
}

void IUnit::SetTeamForce(UnitForce force, bool setLayer) {
    Force = force;
    if (!setLayer) return;
    int layer = engine::LayerMask::NameToLayer(engine::EnumName(force));
    // The layer is checked before an object is moved, but Force has already changed when this
    // throws.
    if (layer < 0) throw engine::Exception("no physics layer named " + engine::EnumName(force));
    SetLayerRecursively(gameObject(), layer);
}

std::any AnyUnit(IUnit* u) {
    if (!u) return {};
    return UnitHandle(u);
}

IUnit* UnitFromAny(const std::any& v) {
    if (!v.has_value()) return nullptr;
    // The pointer form of any_cast gives null for another type where the reference form would
    // throw, so a wrong payload, even a plain IUnit*, reaches the log line.
    if (auto* h = std::any_cast<UnitHandle>(&v)) return h->get();
    engine::Debug::LogError(std::string("a unit payload of the wrong type: ") + v.type().name());
    return nullptr;
}

}  // namespace rf
