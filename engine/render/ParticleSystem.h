#pragma once
// Short-lived dots: emitted at a rate and in bursts, flying with a start
// speed, pulled by gravity, fading over their lifetime. Simulated on game
// time after the updates; drawn as textured quads.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A value picked at random between min and max for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 1;
    };
    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        glm::vec4 startColor{1.0f};
        float startSize = 1;
        float lifetime = 1;
        float age = 0;
    };

    // Main settings.
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // starts whenever the object comes on
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    glm::vec4 startColorMin{1.0f};  // each particle's colour lies between these two
    glm::vec4 startColorMax{1.0f};
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10.0f;  // particles a second while emitting
    std::vector<Burst> bursts;

    // Where they start: within `radius` of the object, flying outwards in an
    // arc of `arc` degrees centred on the object's up direction.
    float shapeRadius = 0.0f;
    float shapeArc = 360.0f;

    // Over the lifetime: colour and size are multiplied by a blend from start to end.
    struct ColorOverLifetime {
        bool enabled = false;
        glm::vec4 start{1.0f};
        glm::vec4 end{1.0f, 1.0f, 1.0f, 0.0f};
    } colorOverLifetime;
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1.0f, end = 0.0f;
    } sizeOverLifetime;

    std::shared_ptr<Texture2D> texture;  // none: the soft dot
    bool additive = false;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles now, playing or not.
    void Emit(int n);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float playbackTime() const { return time_; }

    // One step of dt seconds: ages and moves the particles, then emits.
    void Simulate(float dt);
    // The step the render system runs each frame.
    void Tick();

    void OnEnable() override;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    void EmitBurstsBetween(float from, float to);
    glm::vec3 ToWorld(const glm::vec3& p) const;
    float SizeAt(const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
};

}  // namespace engine
