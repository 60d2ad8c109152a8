/*
 * Splits an atom on contact and keeps a short list of the atoms it made. A contact goes through
 * the filters in OnCollisionEnter2D to FenLie, which calls CreateNew once per new atom; CreateNew
 * adds each to hited. RunTick drops old entries by the run clock, which reopens the splitter.
 */
#include "game/furnace/FenLieCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "framework/units/UnitContaner.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/FurnaceRun.h"

namespace rf {

namespace {
float Now() {
    return FurnaceRun::Now();
}
}  // namespace

FenLieCtrl::FenLieCtrl() {
    hited.reserve(32);
    toRemove.reserve(32);
}

void FenLieCtrl::Start() {
    coll = GetComponent<engine::CircleCollider2D>();
}

void FenLieCtrl::ResetForRun() {
    hited.clear();
    toRemove.clear();
}

void FenLieCtrl::RunTick(float) {
    toRemove.clear();
    float now = Now();
    // An entry exactly kMemory old stays; both passes share one now, so they agree on what is old.
    for (auto& h : hited)
        if (now - h.time > kMemory) toRemove.push_back(h.atom.get());
    if (toRemove.empty()) return;
    std::erase_if(hited, [now](const Hit& h) { return now - h.time > kMemory; });
}

bool FenLieCtrl::Remembers(const AtomCtrl* atom) const {
    for (auto& h : hited)
        if (h.atom.get() == atom) return true;
    return false;
}

void FenLieCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    AtomCtrl* atom = AtomOf(c.gameObject());
    if (!atom) return;
    // Tested before the split, so one split can overshoot: with 10 remembered, an atom of power 5
    // still adds 6, making 16.
    if (static_cast<int>(hited.size()) > max) return;
    if (Remembers(atom)) return;
    if (atom->type == AtomType::Power) FenLie(atom);
    PlayAnimOnHit();
}

void FenLieCtrl::FenLie(AtomCtrl* atom) {
    int n = atom->power;
    atom->gameObject()->SetActive(false);  // killed; the registry recycles it
    // Power 3 runs i from 0 to 3 and makes four atoms. CreateNew reads the old atom's place,
    // radius and speed, so Dead comes after the loop.
    for (int i = 0; i <= n; ++i) CreateNew(atom, i);
    if (atom->power > 1) atom->Dead(0);
    SendFurnaceMsg(NewFurnaceMsg(Evts::AtomFenglie, this, transform().position()));
}

void FenLieCtrl::CreateNew(AtomCtrl* atom, int) {
    UnitContaner* registry = UnitContaner::instance;
    if (!registry) return;
    IUnit* unit = registry->GetNewUnit(AtomCtrl::PoolName, UnitForce::G1, FurnaceNode(),
                                       transform().position(), glm::vec3(0.0f), false);
    auto* made = dynamic_cast<AtomCtrl*>(unit);
    if (!made) return;
    made->gameObject()->SetActive(true);
    glm::vec3 d = RanDir();
    float myR = coll ? coll->radius() : 0.0f;
    float itsR = atom->coll ? atom->coll->radius() : 0.0f;
    // Starts the new atom clear of the splitter's radius: radii of 0.35 and 0.15 give a distance
    // of 0.6.
    made->PlaceAt(atom->transform().position() + d * (myR + itsR) * 1.2f);
    made->Reset();
    made->SetDirect(glm::vec2(d.x, d.y));
    made->SetPower(1);
    made->speed = std::min(atom->speed, made->MaxSpeed);
    if (!Remembers(made)) hited.push_back(Hit{made, Now()});
}

// Draws x, then y, from the run's stream; another order or count of draws would change the rest of
// the run.
glm::vec3 FenLieCtrl::RanDir() {
    engine::RandomStream& rng = FurnaceRun::Rng();
    float x = rng.Range(-1.0f, 1.0f);
    float y = rng.Range(-1.0f, 1.0f);
    glm::vec3 v(x, y, 0.0f);
    float len = std::sqrt(x * x + y * y);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace rf
