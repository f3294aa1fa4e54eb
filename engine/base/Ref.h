#pragma once

namespace engine {

// Intrusive reference count shared by every engine and game object. A new object starts at
// one; autorelease hands that one to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return count_; }

protected:
    Ref() = default;

private:
    unsigned count_ = 1;
};

} // namespace engine
