/*
 * Lends out clones of one template and takes them back. A clone moves from the idle stack to the
 * rented map in GetObject and back in ReturnObject, so it is in one of the two at a time. Map
 * nodes freed by a return wait in spareNodes_ for the next Rent.
 */
#include "framework/units/ObjectPool.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace rf {

ObjectPool::ObjectPool(std::string templatePath, engine::GameObject* parent)
    : templatePath_(std::move(templatePath)), parent_(parent) {}

engine::GameObject* ObjectPool::MakeClone() {
    engine::GameObject* go = engine::Templates::Instantiate(templatePath_, parent_.get());
    if (!go) throw engine::Exception("no template at " + templatePath_);
    return go;
}

void ObjectPool::InitPool(int poolSize) {
    // A negative size cast to size_t would ask for a huge reservation; the loop below makes
    // nothing for it either.
    if (poolSize > 0) {
        pool.reserve(pool.size() + static_cast<size_t>(poolSize));
        rented.reserve(static_cast<size_t>(poolSize));
    }
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject* go = MakeClone();
        go->SetActive(false);
        pool.emplace_back(go);
    }
}

engine::GameObject* ObjectPool::GetObject() {
    // Clones destroyed behind the pool's back are dropped, never handed out.
    while (!pool.empty() && !pool.back()) pool.pop_back();
    if (pool.empty()) pool.emplace_back(MakeClone());
    engine::GameObject* go = pool.back().get();
    pool.pop_back();
    Rent(go);
    return go;
}

void ObjectPool::Rent(engine::GameObject* clone) {
    int64_t key = clone->GetInstanceID();
    if (spareNodes_.empty()) {
        rented.insert_or_assign(key, engine::Ref<engine::GameObject>(clone));
        return;
    }
    RentedMap::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = key;
    node.mapped() = engine::Ref<engine::GameObject>(clone);
    auto res = rented.insert(std::move(node));
    // When the key is already present, insert refuses the node, so the entry in place takes the
    // new reference.
    if (!res.inserted) res.position->second = engine::Ref<engine::GameObject>(clone);
}

void ObjectPool::ReturnObject(engine::GameObject* clone) {
    if (!clone) return;
    auto node = rented.extract(static_cast<int64_t>(clone->GetInstanceID()));
    // A second return of the same clone finds no entry and stops here, so the stack cannot hold it
    // twice.
    if (node.empty()) return;
    pool.emplace_back(clone);
    // The spare node keeps its memory but lets go of the clone.
    node.mapped().reset();
    spareNodes_.push_back(std::move(node));
}

bool ObjectPool::IsRented(const engine::GameObject* clone) const {
    return clone && rented.count(static_cast<int64_t>(clone->GetInstanceID())) > 0;
}

}  // namespace rf
