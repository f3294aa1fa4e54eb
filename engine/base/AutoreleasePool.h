#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference to each autoreleased object until the next drain, which the Director
// runs at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases everything added so far; objects autoreleased while draining wait for the next one.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
