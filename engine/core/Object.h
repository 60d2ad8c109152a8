#pragma once
// Base of everything the scene owns, and the weak handle that reads as empty
// once its target is destroyed.
#include <cstddef>
#include <memory>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int GetInstanceID() const { return id_; }
    // False from the moment the end-of-frame destruction has run.
    bool IsAlive() const { return !destroyed_; }
    // True from the Destroy call until the end of the frame (and after).
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    Object();

private:
    friend class Scene;
    friend class GameObject;
    int id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// A reference that can outlive its target: it reads as null once the target is
// destroyed, never as a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit like a pointer
        if (p) ptr_ = std::shared_ptr<T>(static_cast<Object*>(p)->shared_from_this(), p);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        auto s = ptr_.lock();
        if (!s || !static_cast<const Object*>(s.get())->IsAlive()) return nullptr;
        return s.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
