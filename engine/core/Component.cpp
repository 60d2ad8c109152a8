/*
 * Forwards a component's queries and routine calls to its owner object and that object's scene,
 * and makes compiler type names readable. The accessors and routine calls need an owner, which
 * GameObject::Attach sets.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string s = (status == 0 && out) ? out.get() : mangled;
    // Drop namespaces: diagnostics speak of classes by their own names.
    auto lt = s.find('<');
    // The search ends at the first '<' so that template arguments keep their namespaces: in
    // "ns::Foo<ns::Bar>" the '<' is at 7, the "::" at 2 is found, and "Foo<ns::Bar>" remains.
    auto colon = s.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
Scene* Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is already stored, so an object that is unbuilt, inactive or being destroyed keeps
    // the new value without a callback.
    if (!owner_ || !owner_->built_ || !owner_->activeInHierarchy() || IsDestroyPending()) return;
    if (on)
        owner_->scene()->CallEnable(this);
    else
        owner_->scene()->CallDisable(this);
}

RoutineHandle Component::StartRoutine(Routine r) { return owner_->scene()->routines().Start(this, std::move(r)); }
void Component::StopRoutine(const RoutineHandle& h) { owner_->scene()->routines().Stop(h); }
void Component::StopAllRoutines() { owner_->scene()->routines().StopAll(this); }

std::string Component::TypeName() const { return DemangleTypeName(typeid(*this).name()); }

}  // namespace engine
