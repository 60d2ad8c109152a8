#pragma once
// An object of a backend library, held by a public engine class without
// naming the backend's type. Outside the backend's folder a handle is only
// stored, copied, compared and tested for null; a header inside the backend's
// folder says which type a tag stands for,
//     template <> struct NativeOf<native::PhysicsBody> { using type = /* the backend's body */; };
// and there the handle converts to and from that type and reaches through ->.
#include <compare>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine {

// The tags: engine-own names for the backend objects the engine holds.
namespace native {
struct PhysicsWorld;
struct PhysicsBody;
struct PhysicsFixture;
struct PhysicsContact;
struct Renderer;
struct Surface;
struct Texture;
struct FontFace;
struct RenderVertex;
struct RenderRect;
}  // namespace native

template <class Tag>
struct NativeOf;  // specialised by the backend

// T is the backend type behind Tag (const or not). Checked only where a
// handle meets a backend pointer, that is inside the backend.
template <class T, class Tag>
concept NativeTypeOf = std::is_same_v<std::remove_const_t<T>, typename NativeOf<Tag>::type>;

template <class Tag>
class NativeHandle {
public:
    NativeHandle() = default;
    NativeHandle(std::nullptr_t) {}
    template <class T>
        requires NativeTypeOf<T, Tag>
    NativeHandle(T* p) : p_(const_cast<std::remove_const_t<T>*>(p)) {}

    template <class T = Tag>
    typename NativeOf<T>::type* get() const {
        return static_cast<typename NativeOf<T>::type*>(p_);
    }
    template <class T = Tag>
    typename NativeOf<T>::type* operator->() const {
        return get<T>();
    }
    template <class T>
        requires NativeTypeOf<T, Tag>
    operator T*() const {
        return static_cast<T*>(p_);
    }

    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const NativeHandle& o) const { return p_ == o.p_; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    // A total order of the addresses (std::less's: the browser build's library
    // has no compare_three_way).
    std::strong_ordering operator<=>(const NativeHandle& o) const {
        if (std::less<const void*>{}(p_, o.p_)) return std::strong_ordering::less;
        if (std::less<const void*>{}(o.p_, p_)) return std::strong_ordering::greater;
        return std::strong_ordering::equal;
    }

private:
    void* p_ = nullptr;
};

}  // namespace engine
