/*
 * Emits particles, moves them and draws them as quads. Each Tick passes the frame's time to
 * Simulate, which ages and moves the live particles, removes the expired ones, then emits by rate
 * and by burst through Emit. Two flags carry the state: emitting_ allows new particles, while
 * playing_ also stays set until the last particle dies after a run ends by itself. Positions and
 * velocities are kept in the simulation space, and ToWorld converts them for bounds and drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/Renderer2D.h"

namespace engine {

float MinMax::Pick() const {
    // A constant takes no number from Random, so it doesn't shift the sequence for other users.
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A call during emission changes nothing. Once a run that doesn't loop has stopped emitting,
    // Play starts a new cycle even if old particles are still alive.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    // Simulate doesn't test playing_ before moving particles, so those left alive here still age
    // and expire.
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    // In local space the origin and rotation stay neutral, because ToWorld applies the transform
    // later; applying it here too would count it twice.
    glm::vec3 origin(0.0f);
    glm::quat rot(1, 0, 0, 0);
    if (simulationSpace == ParticleSimulationSpace::World) {
        origin = transform().position();
        rot = transform().rotation();
    }
    const float halfArc = glm::radians(std::clamp(shapeArc, 0.0f, 360.0f)) * 0.5f;
    // Once maxParticles is reached, the rest of the request is dropped, not queued.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = halfArc > 0 ? Random::Range(-halfArc, halfArc) : 0.0f;
        // An angle of 0 points up and positive angles turn to the left: 90 degrees gives (-1, 0).
        glm::vec3 dir = rot * glm::vec3(-std::sin(a), std::cos(a), 0.0f);
        // The square root spreads particles evenly over the disc's area: a random 0.25 gives half
        // the radius, which encloses a quarter of the area.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Random::value()) : 0.0f;
        p.position = origin + dir * r;
        p.velocity = dir * startSpeed.Pick();
        // One blend factor serves all four channels, so the colour lies on the straight line
        // between the two limits.
        float k = Random::value();
        p.startColor = startColorMin + (startColorMax - startColorMin) * k;
        p.startSize = startSize.Pick();
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Tick() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is there.
    glm::vec3 g(0.0f, -9.81f * gravityModifier, 0.0f);
    // Gravity pulls down in the world, so it is turned into the object's axes when particles live
    // in local space.
    if (simulationSpace == ParticleSimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles for new
    // ones in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && dt > 0) {
        float from = time_, to = time_ + dt;
        float cycle = std::max(duration, 1e-3f);
        float emitTime = dt;
        if (to >= cycle && !loop) {
            // A run that doesn't loop earns rate only up to its end: at 4.9 of 5 seconds, a step
            // of 0.3 counts as 0.1.
            emitTime = std::max(cycle - from, 0.0f);
            to = cycle;
        }
        // The fraction carries over between steps. At 10 a second and steps of 0.016, each adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += rateOverTime * emitTime;
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        // Bursts of every cycle the step crossed.
        while (to >= cycle && loop) {
            // With a cycle of 5, a step from 4.9 to 5.2 fires bursts in 4.9 to 5 here, then those
            // in 0 to 0.2 after the loop.
            EmitBurstsBetween(from, cycle);
            from = 0;
            to -= cycle;
        }
        // The range excludes its upper end, so the final step of a run that doesn't loop is
        // widened slightly to include a burst timed exactly at the end.
        EmitBurstsBetween(from, to + (to >= cycle ? 1e-6f : 0.0f));
        time_ = to;
        if (!loop && time_ >= cycle) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::ToWorld(const glm::vec3& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p;
    return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime.enabled) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        s *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t;
    }
    return s;
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (particles_.empty()) return false;
    bool any = false;
    float pad = 0;
    for (const Particle& p : particles_) {
        Encapsulate(out, any, glm::vec2(ToWorld(p.position)));
        pad = std::max(pad, SizeAt(p));
    }
    if (simulationSpace == ParticleSimulationSpace::Local) {
        glm::vec3 s = transform().lossyScale();
        // Uses the larger axis scale where Draw uses the mean, so the padding isn't smaller than
        // the drawn quad: scales 1 and 3 pad for 3 and draw at 2.
        pad *= std::max(std::abs(s.x), std::abs(s.y));
    }
    pad *= 0.5f;
    out = Rect(out.x - pad, out.y - pad, out.width + 2 * pad, out.height + 2 * pad);
    return true;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
    if (particles_.empty()) return;
    const auto& tex = texture ? texture : DefaultTextures::Dot();
    float scale = 1.0f;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        glm::vec3 s = transform().lossyScale();
        scale = (std::abs(s.x) + std::abs(s.y)) * 0.5f;
    }
    // Scratch kept from frame to frame, so drawing allocates nothing once warm.
    static thread_local std::vector<Vertex2D> verts;
    static thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (const Particle& p : particles_) {
        glm::vec4 c = p.startColor;
        if (colorOverLifetime.enabled) {
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            c *= colorOverLifetime.start + (colorOverLifetime.end - colorOverLifetime.start) * t;
        }
        if (c.a <= 0) continue;
        glm::vec2 centre = ctx.ToPixel(ToWorld(p.position));
        float h = SizeAt(p) * scale * ctx.pixelsPerUnit * 0.5f;
        if (h <= 0) continue;
        // Indices count from the quad's first vertex, which must be read before its four corners
        // are added. Skipped particles add neither vertices nor indices.
        int b = static_cast<int>(verts.size());
        verts.push_back({centre + glm::vec2(-h, -h), c, {0, 0}});
        verts.push_back({centre + glm::vec2(h, -h), c, {1, 0}});
        verts.push_back({centre + glm::vec2(h, h), c, {1, 1}});
        verts.push_back({centre + glm::vec2(-h, h), c, {0, 1}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    ctx.gfx.DrawGeometry(tex, verts, idx, additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
