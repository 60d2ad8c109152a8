#pragma once
// The splitter: an atom of power n that runs into it breaks into n + 1 atoms
// of power 1, flying off in random directions at its speed. It remembers the
// atoms it made (and ignores them) for 0.2 s, and stops splitting while it
// remembers more than ten.
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "framework/units/UnitHandle.h"
#include "game/furnace/IRongLuObjBase.h"

namespace engine {
class CircleCollider2D;
}

namespace rf {

class FenLieCtrl : public IRongLuObjBase {
public:
    struct Hit {
        UnitRef<AtomCtrl> atom;
        float time = 0;  // run-clock time
    };

    engine::Ref<engine::CircleCollider2D> coll;  // looked up at start
    std::vector<Hit> hited;                      // atoms it made lately, with the real time of their making
    static constexpr int max = 10;
    std::vector<AtomCtrl*> toRemove;  // scratch of the per-frame pass

    FenLieCtrl();

    void FenLie(AtomCtrl* atom);
    void CreateNew(AtomCtrl* atom, int i);
    static glm::vec3 RanDir();
    bool Remembers(const AtomCtrl* atom) const;

    void ResetForRun() override;
    void RunTick(float dt) override;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    static constexpr float kMemory = 0.2f;  // seconds of real time
};

}  // namespace rf
