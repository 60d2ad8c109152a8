#include "game/furnace/AtomCtrl.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/crypto/Uuid.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/util/Utils.h"
#include "game/furnace/DigitLabel.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/FurnaceRun.h"
#include "game/furnace/GameMgr.h"
#include "game/services/OnceService.h"

namespace rf {

namespace {

// Every time an atom reads is its furnace's run clock.
float Now() {
    return FurnaceRun::Now();
}

// Merges and repeated reflections wait this long (real time) after a Reset
// or a handled contact.
constexpr float kContactGuard = 0.1f;

}  // namespace

void NewGuid(std::string& out) {
    NewGuid(out, [] { return engine::Random::NextU32(); });
}

void NewGuid(std::string& out, engine::RandomStream& rng) {
    NewGuid(out, [&rng] { return rng.NextU32(); });
}

void NewGuid(std::string& out, const std::function<uint32_t()>& next) {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t w = next();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(w >> (8 * k));
    }
    engine::crypto::UuidText(b, out);
}

AtomCtrl* AtomCtrl::On(const engine::GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (typeid(*c) == typeid(AtomCtrl) && !c->IsDestroyPending()) return static_cast<AtomCtrl*>(c.get());
    return nullptr;
}

void AtomCtrl::SetSpeed(float v) {
    speed = std::fmin(v, MaxSpeed);
}

void AtomCtrl::SetDirect(glm::vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    dir = len > 1e-5f ? v / len : glm::vec2(0.0f);
}

void AtomCtrl::SetPower(int v) {
    power = v < MaxPower ? v : MaxPower;
    if (DigitLabel* t = txtPower.get()) t->SetNumber(power);
    SetSize(power);
    SetName();
}

void AtomCtrl::SetType(AtomType t) {
    type = t;
    SetName();
    SetViewByPowerType(powerType);
}

void AtomCtrl::SetPowerType(AtomPowerType t) {
    powerType = t;
    SetName();
    SetViewByPowerType(t);
}

void AtomCtrl::Reset() {
    creatTime = Now();
    NewGuid(uuid, FurnaceRun::Rng());
    wasReset_ = true;
    rig2D = GetComponent<engine::Rigidbody2D>();
    Hiting = nullptr;
    powerType = AtomPowerType::Normal;
    SetName();
    SetViewByPowerType(AtomPowerType::Normal);
    gameObject()->SetName(PoolName);
    ClearSpeed();
}

void AtomCtrl::ClearSpeed() {
    speed = InitSpeed;
    if (engine::Rigidbody2D* rb = rig2D.get()) rb->SetVelocity(glm::vec2(0.0f));
}

void AtomCtrl::SetSize(int p) {
    float s = static_cast<float>(p) / 10.0f + 1.0f;
    transform().SetLocalScale(glm::vec3(s));
}

void AtomCtrl::SetName() {
    if (!Utils::isEditor()) return;
    gameObject()->SetName(engine::EnumName(type) + "_" + std::to_string(power) + "_" +
                          engine::EnumName(powerType));
}

void AtomCtrl::SetViewByPowerType(AtomPowerType t) {
    for (auto& v : view)
        if (engine::GameObject* g = v.get()) g->SetActive(false);
    auto i = static_cast<size_t>(t);
    if (i < view.size())
        if (engine::GameObject* g = view[i].get()) g->SetActive(true);
}

bool AtomCtrl::IsChangeDirect(std::string_view tag) {
    return tag != "Lens" && tag != "Recriver";
}

bool AtomCtrl::IsCD(std::string_view key, float cd) {
    float now = Now();
    auto it = LastTimeMap.find(key);
    if (it != LastTimeMap.end()) {
        if (now - it->second <= cd) return true;
        it->second = now;
        return false;
    }
    LastTimeMap.emplace(std::string(key), now);
    return false;
}

void AtomCtrl::SetTigger(std::string_view key) {
    float now = Now();
    auto it = LastTimeMap.find(key);
    if (it != LastTimeMap.end())
        it->second = now;
    else
        LastTimeMap.emplace(std::string(key), now);
}

bool AtomCtrl::canHitOtherAtom() const {
    return Now() - creatTime > kContactGuard;
}

bool AtomCtrl::IsPowerUp(float k) const {
    return FurnaceRun::Rng().value() < k;
}

void AtomCtrl::PlaceAt(const glm::vec3& p) {
    transform().SetPosition(p);
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
        rb->SetPosition(glm::vec2(p.x, p.y));
        // A move asked for before would carry the body back toward the old place.
        rb->MovePosition(glm::vec2(p.x, p.y));
    }
}

void AtomCtrl::Dead(float deadWait) {
    if (deadWait != 0) {
        IUnit::Dead(deadWait);
        return;
    }
    if (GameMsg* msg = NewFurnaceMsg(Evts::AtomDead, this, transform().position())) {
        msg->feedback_value = int32_t{0};
        SendFurnaceMsg(msg);
    }
    // Gone at once: it touches nothing more, and the registry takes it back.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void AtomCtrl::OnDisable() {
    IUnit::OnDisable();
    // Cooldowns and contacts belong to the run the atom flew in.
    LastTimeMap.clear();
    Hiting = nullptr;
    StayTime = 0;
}

void AtomCtrl::Start() {
    // An atom the launcher or a splitter made is reset already.
    if (!wasReset_) Reset();
}

void AtomCtrl::Move(float dt) {
    engine::Rigidbody2D* rb = rig2D.get();
    if (!rb) return;
    rb->MovePosition(rb->position() + dir * speed * dt);
    glm::vec2 v = rb->velocity();
    float len2 = v.x * v.x + v.y * v.y;
    if (len2 > MaxSpeed * MaxSpeed) rb->SetVelocity(v * (MaxSpeed / std::sqrt(len2)));
}

void AtomCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (Hiting) return;  // one contact at a time
    engine::GameObject* other = c.gameObject();
    Hiting = other;
    if (IsChangeDirect(other->tag())) ChangeDirect(c);
    float now = Now();
    if (now - creatTime > kContactGuard) {
        AtomCtrl* b = On(other);
        if (b && b->type == AtomType::Power) MergedAtom(this, b);
    }
    StayTime = now;
}

void AtomCtrl::OnCollisionStay2D(const engine::Collision2D& c) {
    // StayTime is not renewed: a lasting contact reflects again at every report.
    if (Now() - StayTime > kContactGuard && IsChangeDirect(c.gameObject()->tag())) ChangeDirect(c);
}

void AtomCtrl::OnCollisionExit2D(const engine::Collision2D&) {
    Hiting = nullptr;
    StayTime = 0;
}

void AtomCtrl::ChangeDirect(const engine::Collision2D& c) {
    if (c.contactCount() != 1) return;
    glm::vec2 n = c.GetContact(0).normal;
    SetDirect(dir - 2.0f * glm::dot(dir, n) * n);
    if (GameMsg* msg = NewFurnaceMsg(Evts::AtomChangeDirect, this, transform().position())) {
        WriteAtomChangeDirect(*msg, this);
        SendFurnaceMsg(msg);
    }
}

AtomPowerType AtomCtrl::GetPowerType(const AtomCtrl* a, const AtomCtrl* b) {
    if (a->powerType == AtomPowerType::FengMo || b->powerType == AtomPowerType::FengMo)
        return AtomPowerType::FengMo;
    if (a->powerType == AtomPowerType::TuLong || b->powerType == AtomPowerType::TuLong)
        return AtomPowerType::TuLong;
    return AtomPowerType::Normal;
}

// Both atoms of a touching pair report the contact, each with itself first,
// so one meeting normally runs this twice; the ordered key only stops the
// same report from running twice in a frame, and the second run sees the
// powers the first one left.
void AtomCtrl::MergedAtom(AtomCtrl* a, AtomCtrl* b) {
    if (!a || !b) return;
    if (GameMgr::MergedAtomComputing.Contains(a->uuid, b->uuid)) return;
    GameMgr::MergedAtomComputing.Add(a->uuid, b->uuid);

    int pa = a->power, pb = b->power;
    if (pa == pb && a->creatTime > b->creatTime) {
        // The newer of two equal atoms swallows the other quietly, keeping its own light.
        a->SetPower(pa * 2);
        a->SetSpeed(std::min(a->speed, b->speed));
        b->Dead(0);
        return;
    }
    AtomCtrl* survivor = pa > pb ? a : b;
    AtomCtrl* absorbed = survivor == a ? b : a;
    survivor->SetPower(pa + pb);
    survivor->SetSpeed(std::min(a->speed, b->speed));
    absorbed->Dead(0);
    survivor->SetPowerType(GetPowerType(a, b));
    if (GameMsg* msg = NewFurnaceMsg(Evts::AtomMerge, survivor, survivor->transform().position())) {
        msg->feedback_value = int32_t{0};
        SendFurnaceMsg(msg);
    }
    // The very first merge of the player's whole save starts comment group 2.
    static const std::string kTipKey = "BCTipes_2";
    static const std::function<void()> kTip = [] {
        if (EventBus* bus = EventBus::instance) {
            GameMsg* m = bus->GetNewMsg(Evts::BulletCommentPlay);
            WriteBulletCommentPlay(*m, 2);
            bus->broadcast(m);
        }
    };
    if (OnceService::Instance) OnceService::Instance->TryRun(kTipKey, kTip, 1);
}

}  // namespace rf
