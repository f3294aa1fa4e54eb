/*
 * Turns a touch into changes on the strands it reaches: their length, tint, type or rotation. A
 * tool works out the finger in the picture's space once, tests it against the shapes in the strand
 * table, then writes through the strand. Cutting, trimming, combing and blowing also push the
 * motion, which draws a swing on top of the angle set here. The motion knows a strand by its index
 * in the table, so hangHair must fill both before a tool runs. Combing and blowing keep state
 * between touches, which letGoComb and stopBlowing clear.
 */
#include "hair/HairStrokes.h"

#include "core/Girl.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Random.h"

#include <algorithm>

using namespace engine;

namespace {

// How the strands hang on the girl.
constexpr Point kStrandLayerAnchor{0.5f, 0.95f};
constexpr float kStrandScaleY = 0.5f;

// The shortest a cut leaves a strand.
constexpr float kShortestCut = 0.18f;
// Shorter than kShortestCut, so the scissors leave a trimmed stub alone: their size is at least
// 0.18, which is not below 0.07.
constexpr float kTrimmedSize = 0.07f;
// Added at each touch event, not per second: a strand at 0.18 reaches 0.98 after 16 events and
// stops growing at 1.03 after the 17th.
constexpr double kOilStep = 0.05;
constexpr float kShakeSkew = 3.5f;
constexpr float kShakeTime = 0.1f;
// Two to the 31st, the span of lrand48, so the quotient is a fraction from 0 to 1.
constexpr double kRandomRange = 2147483648.0;

} // namespace

void HairStrokes::hangHair(Girl& girl, Sprite* girlPicture)
{
    girlPicture_ = girlPicture;
    girl.getHairData();
    strands_.hold(girl.getHairLayout());
    const Size body = girlPicture_->getContentSize();
    const Color3B tint = girl.getColor();
    for (Hair* strand : strands_) {
        strand->setTint(tint);
        strand->getStrandLayer()->setAnchorPoint(kStrandLayerAnchor);
        strand->setPosition(HairTools::rootOf(*strand, body));
        strand->setScaleY(kStrandScaleY);
        girlPicture_->addChild(strand, strand->getDrawOrder());
    }
    // Comes last because the motion records the strands as they hang now; their positions and
    // scale must already be set.
    motion_.hold(strands_.strands(), body);
}

HairTools::Finger HairStrokes::fingerOf(const Touch* touch) const { return HairTools::fingerOf(*touch, *girlPicture_); }

void HairStrokes::cut(Touch* touch)
{
    const Point p = fingerOf(touch).girl;
    for (std::size_t i = 0; i < strands_.size(); ++i) {
        const HairTools::Shape& shape = strands_.entry(i).shape;
        const HairTools::Reach reach = HairTools::reach(shape, p);
        if (!reach.reached) continue;
        const float size = std::max(reach.sizeToFinger, kShortestCut);
        // Scissors only shorten. A finger at 0.7 leaves a strand of 0.5 as it is; one at 0.1 cuts
        // it to 0.18, and the next event changes nothing, so the strand bounces once.
        if (size < 1 && size < shape.size) {
            strands_[i]->setHairSize(size);
            motion_.bounce(i, p);
        }
    }
}

void HairStrokes::trim(Touch* touch)
{
    const Point p = fingerOf(touch).girl;
    // A stroke passes over the same strands again and again; a stub already trimmed is left be.
    for (std::size_t i = 0; i < strands_.size(); ++i) {
        const HairTools::Shape& shape = strands_.entry(i).shape;
        if (shape.size != kTrimmedSize && HairTools::reach(shape, p).reached) {
            strands_[i]->setHairSize(kTrimmedSize);
            motion_.bounce(i, p);
        }
    }
}

void HairStrokes::colour(Touch* touch, const Color3B& tint)
{
    const Point p = fingerOf(touch).girl;
    for (std::size_t i = 0; i < strands_.size(); ++i) {
        const StrandTable::Entry& strand = strands_.entry(i);
        if (strand.tint != tint && HairTools::reach(strand.shape, p).reached) strands_[i]->setTint(tint);
    }
}

void HairStrokes::oil(Touch* touch)
{
    const HairTools::Finger finger = fingerOf(touch);
    for (std::size_t i = 0; i < strands_.size(); ++i) {
        const HairTools::Shape& shape = strands_.entry(i).shape;
        if (shape.size < 1 && HairTools::layerBoxContains(shape, finger))
            strands_[i]->setHairSize(static_cast<float>(static_cast<double>(shape.size) + kOilStep));
    }
}

void HairStrokes::restyle(TypeHair type, Touch* touch)
{
    const HairTools::Finger finger = fingerOf(touch);
    for (std::size_t i = 0; i < strands_.size(); ++i)
        if (HairTools::layerBoxContains(strands_.entry(i).shape, finger)) strands_[i]->setHairType(type);
}

void HairStrokes::comb(Touch* touch)
{
    const HairTools::Finger finger = fingerOf(touch);
    // The event that grips turns nothing. If no strand is under the finger the list stays empty,
    // so a stroke begun beside the hair picks strands up when it gets there.
    if (combedStrands_.empty()) {
        for (std::size_t i = 0; i < strands_.size(); ++i)
            if (HairTools::layerBoxContains(strands_.entry(i).shape, finger)) {
                combedStrands_.pushBack(strands_[i]);
                motion_.grip(i);
            }
        return;
    }
    const Size body = girlPicture_->getContentSize();
    for (Hair* strand : combedStrands_)
        strand->setRotation(HairTools::bearing(HairTools::rootOf(*strand, body) - finger.girl));
    // Both points are in the picture's space, so their difference is in the units the motion
    // expects.
    motion_.comb(finger.girl, finger.girl - girlPicture_->convertToNodeSpace(touch->getPreviousLocation()));
}

void HairStrokes::letGoComb()
{
    combedStrands_.clear();
    motion_.letGo();
}

void HairStrokes::blow(Touch* touch)
{
    const Point p = fingerOf(touch).girl;
    const Size body = girlPicture_->getContentSize();
    for (Hair* strand : strands_) strand->setRotation(HairTools::bearing(p - HairTools::rootOf(*strand, body)));
    motion_.blow(p);
    // The shake starts once per blow; without this test, events would pile endless actions on the
    // layers.
    if (dryerShaking_) return;
    Random& random = Random::shared();
    for (Hair* strand : strands_) {
        const float r = static_cast<float>(static_cast<double>(random.lrand48()) / kRandomRange);
        strand->getStrandLayer()->runAction(RepeatForever::create(Sequence::create(
            SkewTo::create(kShakeTime, kShakeSkew * r, 1), SkewTo::create(kShakeTime, -kShakeSkew * r, 1))));
    }
    dryerShaking_ = true;
}

void HairStrokes::stopBlowing()
{
    if (dryerShaking_) {
        for (Hair* strand : strands_) strand->getStrandLayer()->stopAllActions();
        // The shake stays on the strand layers; it was set there by actions, not through the
        // strands.
        strands_.invalidate();
        dryerShaking_ = false;
    }
    motion_.calm();
}
