#pragma once
// A companion reached through one of its interfaces, held so that it reads as
// empty once the component is gone.
#include "engine/core/Component.h"

namespace rf {

template <class I>
class CompRef {
public:
    CompRef() = default;
    // p must be a component (every companion interface is implemented by one).
    explicit CompRef(I* p) : owner_(dynamic_cast<engine::Component*>(p)), p_(p) {}

    I* get() const { return owner_ ? p_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Component> owner_;
    I* p_ = nullptr;
};

}  // namespace rf
