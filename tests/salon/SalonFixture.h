#pragma once

#include "scenes/SceneFixture.h"

#include "core/Hair.h"
#include "core/PictureSheets.h"
#include "hair/HairStyleScene.h"
#include "pickers/ScrollLayer.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"

#include <algorithm>
#include <string>
#include <vector>

// A salon running as the game runs it, on a fresh game: the first girl, nothing unlocked, sound
// on. Points named "girl" are in the girl's picture, where the tools measure; the helpers turn
// them into the touches a finger would make.
class SalonFixture : public SceneFixture {
protected:
    // The strand most tool tests look at: one from the middle of the crown.
    static constexpr std::size_t kStrand = 300;

    void SetUp() override
    {
        SceneFixture::SetUp();
        openSalon();
    }
    // A new salon on a new start of the game, in place of the one running.
    void openSalon()
    {
        startAfresh();
        startGame();
        if (withSheets_) PictureSheets::declare();
        salon_ = run<HairStyleScene>(HairStyleScene::scene());
        ASSERT_NE(salon_, nullptr);
        ASSERT_EQ(salon_->getStrands().size(), 628u);
    }

    // The pictures packed in sheets as the game packs them at start-up.
    void useSheets() { withSheets_ = true; }
    HairStyleScene& salon() const { return *salon_; }
    ScrollLayer& toolBar() const { return *salon_->getToolBar(); }
    GameManager& game() const { return *GameManager::sharedGameManager(); }
    engine::Size body() const { return salon_->getCharacterImage()->getContentSize(); }
    engine::Size backgroundSize() const { return salon_->getBackground()->getContentSize(); }

    Hair& strand(std::size_t i = kStrand) const { return *salon_->getStrands().at(i); }
    // The strand's picture: the size every hit test measures with.
    engine::Size picture(std::size_t i = kStrand) const { return strand(i).getContentSize(); }
    engine::Point root(std::size_t i = kStrand) const
    {
        const engine::Point& r = strand(i).getRoot();
        return {r.x * body().width, r.y * body().height};
    }

    // The strand as the child sees it, in the girl's picture: the line down the middle of its
    // picture from the top (`along` 0) to the tip (`along` 1), `aside` points off to its right.
    engine::Point onStrand(float along, float aside = 0, std::size_t i = kStrand) const
    {
        const engine::Point top = drawn(i, 1), tip = drawn(i, 0);
        const engine::Point down = tip - top;
        const engine::Point right = engine::Point(-down.y, down.x) * (1 / down.length());
        return top + down * along + right * aside;
    }
    engine::Point visibleTip(std::size_t i = kStrand) const { return drawn(i, 0); }
    // The lowest any strand's tip hangs.
    float lowestTip() const
    {
        float lowest = visibleTip(0).y;
        for (std::size_t i = 0; i < salon_->getStrands().size(); ++i) lowest = std::min(lowest, visibleTip(i).y);
        return lowest;
    }

    engine::Point worldOfGirl(engine::Point girl) const
    {
        return salon_->getCharacterImage()->convertToWorldSpace(girl);
    }
    // A touch at a point of the girl's picture, for calling a tool directly.
    engine::Touch* touchAt(engine::Point girl) const { return engine::Touch::create(0, worldOfGirl(girl)); }

    // The middle of the box the comb, oil, straightener and curler test: the strand layer's box
    // in the strand, its corner carried into the world, its size kept.
    engine::Point layerBoxMiddle(std::size_t i = kStrand) const
    {
        const Hair& s = strand(i);
        const engine::Size pic = picture(i);
        const float size = s.getHairSize();
        const engine::Point corner = s.convertToWorldSpace(engine::Point(0, 0.95f * pic.height * (1 - size)));
        return corner + engine::Point(pic.width * 0.5f, size * pic.height * 0.5f);
    }
    engine::Touch* touchInLayerBox(std::size_t i = kStrand) const
    {
        return engine::Touch::create(0, layerBoxMiddle(i));
    }

    // The tool-bar item with the tag; for colours and add-ons the one at `index`.
    engine::MenuItem* item(int tag, std::size_t index = 0) const
    {
        if (tag == 12) return toolBar().getColourButtons().at(index);
        if (tag == 14) return toolBar().getAddonButtons().at(index);
        for (engine::Menu* menu : {toolBar().getToolMenu(), toolBar().getCategoryMenu()})
            for (const auto& child : menu->getChildren())
                if (child->getTag() == tag) return dynamic_cast<engine::MenuItem*>(child.get());
        return nullptr;
    }
    void pick(int tag, std::size_t index = 0) { salon().toolCallback(item(tag, index)); }
    // Taps with a finger other than the first one.
    void tapWithSecondFinger(const engine::Node* node)
    {
        tap(worldOf(node), 1);
        step();
    }
    // Pages the tool bar, with the second finger, until the item is on the screen.
    void bringIntoView(const engine::Node* node)
    {
        for (int page = 0; page < 16 && (worldOf(node).x < 0 || worldOf(node).x > windowWidth()); ++page) {
            tapWithSecondFinger(toolBar().getNextButton());
            advance(0.3f);
        }
    }
    // Pages the tool bar to its end with the second finger and presses next there.
    void finishWithSecondFinger()
    {
        for (int page = 0; page < 16 && !salon_->getSnow(); ++page) {
            tapWithSecondFinger(toolBar().getNextButton());
            advance(0.3f);
        }
    }
    float windowWidth() const { return engine::Director::getInstance()->getWinSize().width; }

    // Everything a tool can change on the strands.
    struct StrandLook {
        float size, rotation, layerRotation, skewX;
        engine::Color3B tint;
        TypeHair type;
        bool operator==(const StrandLook& o) const
        {
            return size == o.size && rotation == o.rotation && layerRotation == o.layerRotation && skewX == o.skewX &&
                   tint == o.tint && type == o.type;
        }
    };
    std::vector<StrandLook> looks() const
    {
        std::vector<StrandLook> all;
        for (const Hair* s : salon_->getStrands())
            all.push_back({s->getHairSize(), s->getHairRotation(), s->getStrandLayer()->getRotation(),
                           s->getStrandLayer()->getSkewX(), s->getStrandSprite()->getColor(), s->getHairType()});
        return all;
    }

    // A finger in the girl's picture, through the whole touch path.
    void down(engine::Point girl) { touchDown(worldOfGirl(girl)); }
    void move(engine::Point girl) { touchMove(worldOfGirl(girl)); }
    void up(engine::Point girl) { touchUp(worldOfGirl(girl)); }

    // Effects started, and loops playing now, whose file ends with `file`.
    std::size_t timesPlayed(const std::string& file) const
    {
        std::size_t n = 0;
        for (const auto& effect : audio_->effectsPlayed()) n += endsWith(effect.path, file);
        return n;
    }
    bool looping(const std::string& file) const
    {
        for (const auto& effect : audio_->activeLoops())
            if (endsWith(effect.path, file)) return true;
        return false;
    }
    static bool endsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

private:
    // A point of the middle line of the strand's picture, `height` 0 at its tip and 1 at its top.
    engine::Point drawn(std::size_t i, float height) const
    {
        const engine::Node* layer = strand(i).getStrandLayer();
        const engine::Size pic = layer->getContentSize();
        return salon_->getCharacterImage()->convertToNodeSpace(
            layer->convertToWorldSpace(engine::Point(pic.width * 0.5f, pic.height * height)));
    }

    HairStyleScene* salon_ = nullptr;
    bool withSheets_ = false;
};
