/*
 * Keeps one process-wide table from path to recipe and builds object trees by running the recipe
 * found there. The path is stamped on the root a recipe returns, and copying looks that path up
 * again, so a copy is a fresh build that takes only the original root's name, tag, layer and local
 * placement; other changes made since it was built are not carried over.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A function-local static is built on first use, so recipes registered during static
// initialisation find the map ready.
std::map<std::string, Recipe>& Registry() {
    static std::map<std::string, Recipe> r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& path, Recipe recipe) { Registry()[path] = std::move(recipe); }
bool Templates::Has(const std::string& path) { return Registry().count(path) > 0; }
void Templates::Unregister(const std::string& path) { Registry().erase(path); }
std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    // The map iterates in key order, so the paths come out sorted.
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    Scene* s = parent ? parent->scene() : Scene::Active();
    if (!s) throw std::logic_error("Instantiate without an active scene");
    GameObject* root = nullptr;
    {
        Scene::BuildScope scope(*s);
        root = it->second(parent);
        if (root) root->SetRecipePath(path);
    }
    return root;
}

GameObject* Templates::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    if (original->recipePath().empty())
        throw Exception("the object " + original->name() + " was not built from a template and cannot be copied");
    // Null if the path has been unregistered since the original was built.
    GameObject* copy = Instantiate(original->recipePath(), parent);
    if (!copy) return nullptr;
    copy->SetName(original->name());
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    copy->transform().SetLocalPosition(original->transform().localPosition());
    copy->transform().SetLocalRotation(original->transform().localRotation());
    copy->transform().SetLocalScale(original->transform().localScale());
    return copy;
}

}  // namespace engine
