#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) from the moment it goes down until it lifts, in world points.
class Touch : public Ref {
public:
    static Touch* create(int id, Point location);

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    void moveTo(Point location);

private:
    Touch() = default;

    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

} // namespace engine
