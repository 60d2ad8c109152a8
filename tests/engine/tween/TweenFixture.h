#pragma once
// A headless engine with one scene (1/60 s a frame) and helpers to make
// objects and step frames, shared by the tween tests.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/IFadeable.h"
#include "engine/tween/Tweens.h"
#include "support/Headless.h"

namespace tweentest {

// A component that can be faded, as sprites and canvas groups will be.
class FadeBox : public engine::Component, public engine::IFadeable {
public:
    float alpha() const override { return a; }
    void SetAlpha(float v) override { a = v; }
    float a = 1.0f;
};

class TweenFixture : public ::testing::Test {
protected:
    engine::Scene& scene() { return h.scene(); }
    engine::TweenRunner& runner() { return scene().GetSystem<engine::TweenRunner>(); }
    engine::GameObject* Obj(const std::string& name, glm::vec3 pos = glm::vec3(0.0f),
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene().CreateObject(name, parent);
        go->transform().SetLocalPosition(pos);
        return go;
    }
    void Frames(int n) { h.Frames(n); }
    static glm::vec3 Pos(engine::GameObject* go) { return go->transform().position(); }

    rftest::Headless h;
};

}  // namespace tweentest

// Vectors compare component by component, within 1e-4.
#define EXPECT_VEC3_NEAR(a, b)                          \
    do {                                                \
        glm::vec3 va_ = (a), vb_ = (b);                 \
        EXPECT_NEAR(va_.x, vb_.x, 1e-4f) << "x of " #a; \
        EXPECT_NEAR(va_.y, vb_.y, 1e-4f) << "y of " #a; \
        EXPECT_NEAR(va_.z, vb_.z, 1e-4f) << "z of " #a; \
    } while (0)
