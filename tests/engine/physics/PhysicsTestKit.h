/*
 * Gives physics tests a scene they can fill with colliders, advance by hand and question
 * afterwards. A test derives from the fixture, builds objects through its helpers, puts a log on
 * those whose callbacks matter, and then runs fixed steps. During a step the collision and trigger
 * callbacks land in the log, which flattens each one into a plain record to be counted or searched
 * later. Physics settings are global, so the fixture resets them both before and after a test.
 */
#pragma once
// A scene with a physics world, builders for boxes and balls, and a component
// that writes down every contact report it gets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

enum class Kind { Enter, Stay, Exit };

// Holds copies rather than pointers, so a report stays readable after the callback has returned or
// the other object is gone. Trigger reports carry no contact data and leave the last four fields
// at zero.
struct Report {
    Kind kind;
    bool trigger;
    std::string other;  // the other object's name
    int points = 0;
    glm::vec2 normal{0.0f};
    glm::vec2 point{0.0f};
    glm::vec2 relativeVelocity{0.0f};
};

class ContactLog : public Component {
public:
    std::vector<Report> reports;

    int Count(Kind k, bool trigger = false) const {
        int n = 0;
        for (auto& r : reports) n += (r.kind == k && r.trigger == trigger) ? 1 : 0;
        return n;
    }
    // Counts solid and trigger reports together, unlike Count, and matches by name, so objects
    // sharing a name are counted as one.
    int CountWith(const std::string& other, Kind k) const {
        int n = 0;
        for (auto& r : reports) n += (r.kind == k && r.other == other) ? 1 : 0;
        return n;
    }
    // The pointer leads into the reports vector. A later callback may grow that vector and move
    // its contents, so fetch it again after stepping.
    const Report* First(Kind k, bool trigger = false) const {
        for (auto& r : reports)
            if (r.kind == k && r.trigger == trigger) return &r;
        return nullptr;
    }

    void OnCollisionEnter2D(const Collision2D& c) override { Add(Kind::Enter, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add(Kind::Stay, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add(Kind::Exit, c); }
    void OnTriggerEnter2D(Collider2D* o) override { AddTrigger(Kind::Enter, o); }
    void OnTriggerStay2D(Collider2D* o) override { AddTrigger(Kind::Stay, o); }
    void OnTriggerExit2D(Collider2D* o) override { AddTrigger(Kind::Exit, o); }

private:
    void Add(Kind k, const Collision2D& c) {
        Report r{k, false, c.gameObject()->name()};
        r.points = c.contactCount();
        // A report without contacts, which an exit may be, keeps its zero normal and point, since
        // there is no contact 0 to read.
        if (r.points > 0) {
            r.normal = c.GetContact(0).normal;
            r.point = c.GetContact(0).point;
        }
        r.relativeVelocity = c.relativeVelocity();
        EXPECT_EQ(c.otherCollider()->gameObject(), gameObject())
            << "otherCollider must be the receiving side";
        reports.push_back(r);
    }
    void AddTrigger(Kind k, Collider2D* o) { reports.push_back(Report{k, true, o->gameObject()->name()}); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Runs before the constructor of a derived fixture, so objects built there already meet the
    // reset clock and settings.
    PhysicsTest() {
        Time::Reset();
        Physics2D::ResetSettings();
    }
    ~PhysicsTest() override { Physics2D::ResetSettings(); }

    Scene s{"physics"};
    PhysicsWorld2D& world() { return s.GetSystem<PhysicsWorld2D>(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) s.FixedUpdate();
    }
    // Steps until the predicate holds; false if it never does within max steps.
    template <class F>
    bool StepUntil(F&& done, int max = 500) {
        // The check comes before the step, so a condition that already holds costs no step. With
        // max 500 there are at most 500 steps and 501 checks, the last one after the final step.
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    GameObject* Place(const std::string& name, glm::vec2 pos) {
        GameObject* go = s.CreateObject(name);
        go->transform().SetPosition(glm::vec3(pos, 0.0f));
        return go;
    }
    // A box; with a body type it gets a Rigidbody2D, without one it is static.
    GameObject* Box(const std::string& name, glm::vec2 pos, glm::vec2 size,
                    std::optional<RigidbodyType2D> body = std::nullopt) {
        GameObject* go = Place(name, pos);
        go->AddComponent<BoxCollider2D>(size);
        if (body) go->AddComponent<Rigidbody2D>()->SetBodyType(*body);
        return go;
    }
    GameObject* Ball(const std::string& name, glm::vec2 pos, float radius,
                     std::optional<RigidbodyType2D> body = std::nullopt) {
        GameObject* go = Place(name, pos);
        go->AddComponent<CircleCollider2D>(radius);
        if (body) go->AddComponent<Rigidbody2D>()->SetBodyType(*body);
        return go;
    }
    static ContactLog* Log(GameObject* go) { return Try2AddComponent<ContactLog>(go); }
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    static glm::vec2 Pos(GameObject* go) { return glm::vec2(go->transform().position()); }
};

}  // namespace physics_test
