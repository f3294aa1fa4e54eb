/*
 * Ties Ref's count to C++ scope: copying retains, moving hands the reference over with the count
 * unchanged, and destruction or reset() releases.
 */
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <utility>

namespace engine {

// A retaining pointer: holds one reference for as long as it points at the object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own and leaves the creator's in place: wrapping a new object puts
    // its count at 2, so the creator still has to release or autorelease its one.
    RefPtr(T* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get())
    {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        // Retaining comes before releasing, or assigning the pointer already held would free an
        // object whose count is 1.
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
        return *this;
    }

    void reset()
    {
        // Emptied before the release, so a destructor that reaches back to this pointer finds
        // null.
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

} // namespace engine
