#pragma once
// Templates are recipes: functions that build an object tree, registered under
// a resource path. An object built from a recipe remembers it, so copying the
// object runs the recipe again.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds the template's root under parent (which may be null) and returns it.
using Recipe = std::function<GameObject*(GameObject* parent)>;

class Templates {
public:
    static void Register(const std::string& path, Recipe recipe);
    static bool Has(const std::string& path);
    static void Unregister(const std::string& path);
    static std::vector<std::string> Paths();

    // Builds a new object from the recipe at path; null when there is none.
    // The new tree gets its awake and enable calls once it is fully built.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // A new copy of an object built from a recipe (its recipe runs again),
    // placed like the original under parent.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent);
};

}  // namespace engine
