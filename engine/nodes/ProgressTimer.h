#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// A bar that shows part of a sprite. The shown part grows from the midpoint (in fractions of
// the sprite, (0, 0) = lower left) along the axes whose change rate is 1; along an axis with
// rate 0 the sprite shows whole. Placed by its centre; opacity and colour pass to the sprite.
class ProgressTimer : public ColoredNode {
public:
    // A timer without a sprite (logged) draws nothing.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    // 0 to 100; other values are clamped.
    void setPercentage(float percentage);
    void setMidpoint(Point midpoint);
    Point getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Point rate);
    Point getBarChangeRate() const { return barChangeRate_; }
    // The shown part in fractions of the sprite.
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void addPictures(std::vector<RefPtr<Texture>>& pictures) const override
    {
        if (sprite_) sprite_->addPictures(pictures);
    }

protected:
    ProgressTimer() = default;
    void updateColor() override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
};

} // namespace engine
