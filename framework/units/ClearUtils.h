#pragma once
// Silencing what an object leaves behind before it goes back to its pool.
// Each function does nothing when given no object.
namespace engine {
class TrailRenderer;
class Rigidbody2D;
class ParticleSystem;
}  // namespace engine

namespace rf {

class ClearUtils {
public:
    // Erase the points, stop emitting, hide the renderer.
    static void Clear(engine::TrailRenderer* trail);
    // Erase the points, emit again, show the renderer.
    static void Reset(engine::TrailRenderer* trail);
    // Stop the body.
    static void Clear(engine::Rigidbody2D* body);
    // Erase the particles and stop the system.
    static void Clear(engine::ParticleSystem* ps);
};

}  // namespace rf
