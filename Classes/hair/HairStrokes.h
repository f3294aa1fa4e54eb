#pragma once

#include "core/Hair.h"
#include "hair/HairMotion.h"
#include "hair/HairTools.h"
#include "hair/StrandTable.h"

#include "engine/base/Color.h"
#include "engine/base/RefVector.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine
class Girl;

// What the tools do to the girl's strands, one touch event at a time: each works out the finger
// once and then visits all the strands. The hair's motion follows what they do.
class HairStrokes {
public:
    // Rebuilds the girl's hair from her layout on her picture, tinted with her colour.
    void hangHair(Girl& girl, engine::Sprite* girlPicture);

    void cut(engine::Touch* touch);
    void trim(engine::Touch* touch);
    void colour(engine::Touch* touch, const engine::Color3B& tint);
    void oil(engine::Touch* touch);
    void restyle(TypeHair type, engine::Touch* touch);
    // The first event takes the strands under the finger; the next ones turn them towards it.
    void comb(engine::Touch* touch);
    void letGoComb();
    // The strands turn away from the dryer and shake until it stops.
    void blow(engine::Touch* touch);
    void stopBlowing();
    // A finger going down with a tool stirs the hair under it.
    void ruffle(const engine::Point& onGirl) { motion_.ruffle(onGirl); }
    void advance(float dt) { motion_.advance(dt); }

    StrandTable& table() { return strands_; }
    const engine::RefVector<Hair>& getStrands() const { return strands_.strands(); }
    const engine::RefVector<Hair>& getCombedStrands() const { return combedStrands_; }
    bool isDryerShaking() const { return dryerShaking_; }
    const HairMotion& getMotion() const { return motion_; }

private:
    HairTools::Finger fingerOf(const engine::Touch* touch) const;

    engine::Sprite* girlPicture_ = nullptr;
    // Also held by the girl and the scene graph; held here so the tools never outlive them.
    StrandTable strands_;
    HairMotion motion_;
    engine::RefVector<Hair> combedStrands_;
    bool dryerShaking_ = false;
};
