#pragma once
// Names objects in a script: names joined by "/", each one an active
// descendant, at any depth, of the object before it (the first one anywhere
// in the scene). A name may end in [i] to take the i-th match (from 0) in
// scene order; without it the match must be unique.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace rf {

class ObjectPath {
public:
    struct Segment {
        std::string name;
        std::optional<size_t> index;
    };

    // A path that cannot name anything ("a//b", "a[x]") or names nothing in the scene.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Error for a malformed path.
    static std::vector<Segment> Parse(const std::string& path);
    // The object the path names; throws Error saying which name failed and why.
    static engine::GameObject* Resolve(const engine::Scene& scene, const std::string& path);
    // The names from the root down to go, with [i] wherever a name alone would
    // not be unique, so that Resolve finds go again.
    static std::string Of(const engine::GameObject& go);
    // The active objects named name: under parent at any depth, or anywhere
    // in the scene when parent is null; in scene order.
    static std::vector<engine::GameObject*> Matches(const engine::Scene& scene,
                                                    const engine::GameObject* parent,
                                                    const std::string& name);
};

}  // namespace rf
