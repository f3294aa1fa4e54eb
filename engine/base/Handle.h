#pragma once

#include <memory>

namespace engine {

// What a callback that runs later (a timer, another thread's result, a gate's answer) holds in
// place of a raw pointer to the object that asked for it: once the object is gone the handle
// gives null, so the late callback does nothing. Copies may travel through any thread; get()
// is for the thread that owns the object.
template <typename T>
class Handle {
public:
    Handle() = default;
    T* get() const { return slot_ ? *slot_ : nullptr; }

private:
    template <typename>
    friend class HandleSource;
    explicit Handle(std::shared_ptr<T* const> slot) : slot_(std::move(slot)) {}

    std::shared_ptr<T* const> slot_;
};

// Held by the object itself (a member), it hands out handles and clears them all when it goes.
template <typename T>
class HandleSource {
public:
    explicit HandleSource(T* self) : slot_(std::make_shared<T*>(self)) {}
    ~HandleSource() { *slot_ = nullptr; }
    HandleSource(const HandleSource&) = delete;
    HandleSource& operator=(const HandleSource&) = delete;

    Handle<T> handle() const { return Handle<T>(slot_); }

private:
    std::shared_ptr<T*> slot_;
};

} // namespace engine
