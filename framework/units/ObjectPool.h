#pragma once
// The clones of one template. Idle clones wait on a stack (the last returned
// is the first reused); clones that are out are kept by instance number.
// Nothing here ever destroys a clone.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class ObjectPool {
public:
    // A clone is a fresh run of the template's recipe under parent.
    ObjectPool(std::string templatePath, engine::GameObject* parent);

    // Makes poolSize clones, each deactivated and pushed.
    void InitPool(int poolSize);
    // The top clone (a new one, left active, when the stack is empty), now out
    // of the pool. The caller activates it.
    engine::GameObject* GetObject();
    // Back onto the stack; a clone that is not out of this pool is ignored.
    void ReturnObject(engine::GameObject* clone);

    const std::string& templatePath() const { return templatePath_; }
    engine::GameObject* parent() const { return parent_.get(); }
    size_t idleCount() const { return pool.size(); }
    size_t rentedCount() const { return rented.size(); }
    bool IsRented(const engine::GameObject* clone) const;

private:
    using RentedMap = std::unordered_map<int64_t, engine::Ref<engine::GameObject>>;

    engine::GameObject* MakeClone();
    // Taking a clone out and back reuses the map's nodes, so a run that
    // settles into a steady state does not allocate here.
    void Rent(engine::GameObject* clone);

    std::vector<engine::Ref<engine::GameObject>> pool;
    RentedMap rented;
    std::vector<RentedMap::node_type> spareNodes_;
    std::string templatePath_;
    engine::Ref<engine::GameObject> parent_;
};

}  // namespace rf
