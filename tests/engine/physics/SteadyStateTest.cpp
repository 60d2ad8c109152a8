// Once a busy furnace has run a while, a physics step allocates nothing: the
// report buffers are reused. This program counts every operator new.

#include "PhysicsTestKit.h"
#include "support/AllocCounter.h"

namespace physics_test {
namespace {

// Moves its body one step's worth along its direction each fixed step and
// turns back off what it hits; counts without allocating.
class Bouncer : public Component {
public:
    glm::vec2 dir{1, 0};
    float speed = 8.0f;
    int* reports = nullptr;

    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + dir * speed * Time::fixedDeltaTime());
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++*reports;
        if (c.contactCount() != 1) return;
        glm::vec2 n = c.GetContact(0).normal;
        glm::vec2 d = dir - 2.0f * glm::dot(dir, n) * n;
        if (glm::length(d) > 1e-5f) dir = glm::normalize(d);
    }
    void OnCollisionStay2D(const Collision2D&) override { ++*reports; }
    void OnCollisionExit2D(const Collision2D&) override { ++*reports; }
    void OnTriggerEnter2D(Collider2D*) override { ++*reports; }
    void OnTriggerExit2D(Collider2D*) override { ++*reports; }
};

TEST_F(PhysicsTest, BusyFurnaceStepsWithoutAllocating) {
    int reports = 0;
    for (auto [pos, size] : {std::pair{glm::vec2(0, -8), glm::vec2(16, 1)},
                             {glm::vec2(0, 8), glm::vec2(16, 1)},
                             {glm::vec2(-8, 0), glm::vec2(1, 16)},
                             {glm::vec2(8, 0), glm::vec2(1, 16)}})
        Box("Wall", pos, size);
    for (float x : {-3.0f, 3.0f})
        Box("Lens", {x, 0}, {1, 3})->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* paddle = Box("Paddle", {0, -4}, {3, 0.5f}, RigidbodyType2D::Kinematic);
    std::vector<GameObject*> atoms;
    for (int i = 0; i < 60; ++i) {
        GameObject* a = Ball("Atom", {-6.0f + 0.9f * static_cast<float>(i % 14), -6.0f + 1.5f * (i / 14)},
                             0.3f, RigidbodyType2D::Dynamic);
        Body(a)->SetGravityScale(0.0f);
        auto* b = a->AddComponent<Bouncer>();
        b->reports = &reports;
        float ang = 0.7f * static_cast<float>(i);
        b->dir = glm::vec2(std::cos(ang), std::sin(ang));
        atoms.push_back(a);
    }
    s.Update();  // starts the components, so their FixedUpdate runs

    auto run = [&](int steps, int from) {
        for (int i = from; i < from + steps; ++i) {
            Body(paddle)->MovePosition({4.0f * std::sin(0.05f * static_cast<float>(i)), -4.0f});
            // One atom a step goes back to the pool and out again elsewhere.
            GameObject* a = atoms[static_cast<size_t>(i) % atoms.size()];
            a->SetActive(false);
            a->transform().SetPosition({0.0f, 6.0f, 0.0f});
            a->SetActive(true);
            s.FixedUpdate();
        }
    };
    run(400, 0);  // buffers grow to what this furnace needs
    int before = reports;
    long long news = rfalloc::Allocations();
    run(400, 400);
    EXPECT_EQ(rfalloc::Allocations() - news, 0) << "allocations in 400 steady steps";
    EXPECT_GT(reports - before, 400) << "the furnace was busy while measured";
}

}  // namespace
}  // namespace physics_test
