#pragma once
// An atom: the moving piece of magic the launcher fires into the furnace. It
// carries a power (shown on it), a power type and a speed, and flies straight
// on, turning only where it touches something. Its body is moved by code to
// the next point of its path each frame; the physics engine only finds and
// reports the contacts, and the atom decides the new direction itself.
// Atoms come from the pool "Atom" and go back there when they die.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/units/IUnit.h"
#include "game/furnace/AtomTypes.h"

namespace engine {
class RandomStream;
class CircleCollider2D;
class Rigidbody2D;
class Collision2D;
}  // namespace engine

namespace rf {

class DigitLabel;

// Final: On() finds atoms by their exact type.
class AtomCtrl final : public IUnit {
public:
    static inline const std::string PoolName = "Atom";

    // The atom on an object, as GetComponent<AtomCtrl>() finds it, but with
    // one type test per component in place of a cast (contacts ask this for
    // every touch); null for no object.
    static AtomCtrl* On(const engine::GameObject* go);

    engine::Ref<engine::CircleCollider2D> coll;  // its radius sizes the aim line and splits
    int MaxPower = 10;
    glm::vec2 dir{0.0f};  // unit length or zero
    float speed = 1;      // world units per second
    float InitSpeed = 1;  // what Reset brings the speed back to
    int power = 1;
    AtomType type = AtomType::Power;
    AtomPowerType powerType = AtomPowerType::Normal;
    float creatTime = 0;  // run-clock time of the last Reset
    std::string uuid;     // new at every Reset
    engine::Ref<DigitLabel> txtPower;
    float MaxSpeed = 50;
    std::vector<engine::Ref<engine::GameObject>> view;  // one look per power type
    engine::Ref<engine::Rigidbody2D> rig2D;
    engine::Ref<engine::GameObject> Hiting;                 // the object of the contact being handled
    float StayTime = 0;                                     // real time the current contact was handled
    std::map<std::string, float, std::less<>> LastTimeMap;  // cooldown key -> real time of last use

    // Properties.
    float Speed() const { return speed; }
    void SetSpeed(float v);
    glm::vec2 Direct() const { return dir; }
    void SetDirect(glm::vec2 v);
    int Power() const { return power; }
    void SetPower(int v);
    AtomType Type() const { return type; }
    void SetType(AtomType t);
    AtomPowerType PowerType() const { return powerType; }
    void SetPowerType(AtomPowerType t);

    // A fresh atom: new time and identity, Normal light, standing speed.
    // Keeps power, type, MaxPower and LastTimeMap.
    void Reset();
    void ClearSpeed();
    void SetSize(int power);
    // Development runs name the object "<type>_<power>_<powerType>".
    void SetName();
    void SetViewByPowerType(AtomPowerType t);
    // Lenses and receivers let atoms in without turning them.
    static bool IsChangeDirect(std::string_view tag);
    // a reported the contact with b. See the rule in AtomCtrl.cpp.
    static void MergedAtom(AtomCtrl* a, AtomCtrl* b);
    // Seal beats slayer, and both beat plain light.
    static AtomPowerType GetPowerType(const AtomCtrl* a, const AtomCtrl* b);
    // True while key is cooling down (used no more than cd seconds ago);
    // otherwise marks it used now and answers false.
    bool IsCD(std::string_view key, float cd);
    void SetTigger(std::string_view key);
    bool canHitOtherAtom() const;
    bool IsPowerUp(float k) const;

    // Puts the atom at p at once, body included (a body moved only through its
    // transform would still stand at the old place when the atom next moves),
    // and drops a move toward its old path that is still waiting for the step.
    void PlaceAt(const glm::vec3& p);

    // Dead(0) announces the death at once (Evts.AtomDead); any wait schedules it.
    void Dead(float deadWait) override;

    // One furnace step: the body heads for the next point of its path.
    void Move(float dt);

    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;

private:
    bool wasReset_ = false;
    // Reflects dir on the contact's surface; only a contact of exactly one point turns the atom.
    void ChangeDirect(const engine::Collision2D& c);
};

// A random GUID in its 36-character hyphenated form, written into out
// (reusing its buffer).
void NewGuid(std::string& out);
// The same from a stream of its own, or from any source of 32-bit words.
void NewGuid(std::string& out, engine::RandomStream& rng);
void NewGuid(std::string& out, const std::function<uint32_t()>& next);

}  // namespace rf
