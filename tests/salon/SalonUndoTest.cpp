// Undo in the salon, played through the touches a child makes: strokes of the tools, an
// accessory from its picker, and taps on the undo button.
#include "SalonFixture.h"

#include "hair/StyleHistory.h"
#include "pickers/PopupLayer.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <set>
#include <sstream>

using namespace engine;

namespace {

// Everything a node shows, and the same for its children, one line per node.
// `mood` are nodes left out: her pupils, mouth and breathing follow the finger and the clock, and
// undo takes back the style, not how she looks at it.
void describe(const Node* node, std::ostringstream& out, const std::set<const Node*>& mood, int depth = 0)
{
    if (mood.count(node)) return;
    out << std::string(static_cast<std::size_t>(depth), ' ') << node->getPosition().x << ',' << node->getPosition().y
        << " z" << node->getZOrder() << " a" << node->getAnchorPoint().x << ',' << node->getAnchorPoint().y << " s"
        << node->getScaleX() << ',' << node->getScaleY() << " r" << node->getRotation() << " k" << node->getSkewX()
        << ',' << node->getSkewY() << " v" << node->isVisible() << " o" << int(node->getOpacity());
    const Color3B c = node->getColor();
    out << " c" << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
    // A sprite's whole picture: which file or sheet frame, its size and where it covers.
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        const Rect box = node->getWorldBoundingBox();
        out << " t" << (sprite->getTexture() ? sprite->getTexture()->getName() : "-") << " p"
            << sprite->getPictureName() << " size" << node->getContentSize().width << ','
            << node->getContentSize().height << " box" << box.origin.x << ',' << box.origin.y << ',' << box.size.width
            << ',' << box.size.height;
    }
    if (const auto* strand = dynamic_cast<const Hair*>(node))
        out << " size" << strand->getHairSize() << " turn" << strand->getHairRotation() << " type"
            << int(strand->getHairType());
    out << '\n';
    for (const auto& child : node->getChildren()) describe(child.get(), out, mood, depth + 1);
}

} // namespace

class SalonUndoTest : public SalonFixture {
protected:
    // The game's own pictures: an add-on is a frame of the accessories' sheet, not a texture of its own.
    void SetUp() override
    {
        useSheets();
        SalonFixture::SetUp();
    }
    // The girl with her strands, accessories and add-ons, and what the profile wears.
    std::string look() const
    {
        std::ostringstream out;
        Player* player = game().getPlayer();
        const GirlFace& face = player->getCurrentCharacter()->getFace();
        describe(salon().getCharacterImage(), out, {face.getPupils(), face.getLips(), face.getChest()});
        out << player->getGlasses() << ' ' << player->getCap() << ' ' << player->getFlower() << ' ' << player->getPin()
            << ' ' << player->getPlacedAddons().size();
        return out.str();
    }
    MenuItemSprite* undoButton() const { return salon().getUndo().getButton(); }
    MenuItem* hudToggle() const
    {
        for (const auto& child : salon().getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child.get()))
                for (const auto& item : menu->getChildren())
                    if (buttonShows(dynamic_cast<MenuItemSprite*>(item.get()), "Buttons/menu-button.png"))
                        return dynamic_cast<MenuItem*>(item.get());
        return nullptr;
    }
    void tapUndo() { tapNode(undoButton()); }

    // A finger on the strand as it is drawn now, `along` its length from the top.
    Point below(float along) const { return onStrand(along); }
    void stroke(Point from, Point to)
    {
        // Both points were worked out before the finger goes down, so a strand that shortens under
        // the stroke doesn't shift where it ends.
        down(from);
        move(to);
        up(to);
        step();
    }
    void putOnGlasses(std::size_t row)
    {
        // The row can be tapped only once the picker's popup is there, hence the wait between
        // picking the tool and reading its buttons. The second wait lets the choice finish before
        // the next touch.
        pick(15);
        advance(3.1f);
        tapNode(salon().getPickerPopup()->getButtons().at(row));
        advance(1.6f);
    }
};

TEST_F(SalonUndoTest, TheButtonStandsClearOfEverythingAndIsOffOnEntry)
{
    MenuItemSprite* button = undoButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(button->getNormalImage(), "4_HairStyle/buttonUndo.png"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_NE(button->getColor(), Color3B::white());
    EXPECT_TRUE(button->isVisible());
    // A finger down with no tool picked changes nothing, so there is still nothing to undo.
    down(root());
    EXPECT_FALSE(button->isEnabled());
    up(root());
    step();
    EXPECT_FALSE(button->isEnabled());

    const Rect box = button->getWorldBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxY(), 1024);
    // Nothing of the HUD with its drop-down open, of the tool bar or of the hair reaches into it.
    tapNode(hudToggle());
    advance(0.6f);
    std::vector<const Node*> others;
    for (const auto& item : hudToggle()->getParent()->getChildren()) others.push_back(item.get());
    for (const Node* menu :
         {static_cast<const Node*>(toolBar().getToolMenu()), static_cast<const Node*>(toolBar().getCategoryMenu())})
        for (const auto& item : menu->getChildren()) others.push_back(item.get());
    others.push_back(toolBar().getNextButton());
    for (const Hair* strand : salon().getStrands()) others.push_back(strand->getStrandLayer());
    for (const Node* other : others)
        EXPECT_FALSE(box.intersectsRect(other->getWorldBoundingBox()))
            << other->getWorldBoundingBox().origin.x << "," << other->getWorldBoundingBox().origin.y;
}

TEST_F(SalonUndoTest, FourUndosTakeBackCutColourCurlAndGlassesExactly)
{
    const std::string before = look();

    pick(6);
    stroke(below(0.5f), below(0.45f));
    ASSERT_LT(strand().getHairSize(), 0.9f);
    pick(12, 2);
    stroke(below(0.3f), below(0.35f));
    ASSERT_NE(strand().getStrandSprite()->getColor(), game().getCharacters().at(0)->getColor());
    pick(10);
    // layerBoxMiddle() is already in world points, so the touch is sent directly; stroke() would
    // convert it from the girl's picture a second time.
    touchDown(layerBoxMiddle());
    touchUp(layerBoxMiddle());
    step();
    ASSERT_EQ(strand().getHairType(), TypeHair::FullCurl);
    putOnGlasses(1);
    ASSERT_NE(salon().getAccessorySprite(HairStyleScene::Accessory::Glasses), nullptr);
    EXPECT_TRUE(undoButton()->isEnabled());
    // One step each for the cut, the colour, the curl and the glasses: a stroke's down, move and
    // up together count once.
    EXPECT_EQ(salon().getUndo().getHistory().size(), 4u);

    const std::string after = look();
    tapUndo();
    EXPECT_EQ(salon().getAccessorySprite(HairStyleScene::Accessory::Glasses), nullptr);
    EXPECT_EQ(game().getPlayer()->getGlasses(), nullptr);
    tapUndo();
    EXPECT_EQ(strand().getHairType(), TypeHair::Straight);
    tapUndo();
    tapUndo();
    EXPECT_EQ(look(), before);
    // Guards the check above: if look() missed what the tools change, before and after would be
    // equal and the undos would prove nothing.
    EXPECT_NE(look(), after);
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_NE(undoButton()->getColor(), Color3B::white());
    // With nothing left, a tap on the switched-off button changes nothing.
    tapUndo();
    EXPECT_EQ(look(), before);
}

TEST_F(SalonUndoTest, MovingAnAccessoryOrAnAddonIsAStepOfItsOwn)
{
    putOnGlasses(1);
    Sprite* glasses = salon().getAccessorySprite(HairStyleScene::Accessory::Glasses);
    const Point place = glasses->getPosition();
    const std::string worn = look();
    down(place);
    move(place + Point(40, 30));
    up(place + Point(40, 30));
    step();
    ASSERT_NE(salon().getAccessorySprite(HairStyleScene::Accessory::Glasses)->getPosition(), place);
    tapUndo();
    EXPECT_EQ(look(), worn);
    EXPECT_EQ(salon().getAccessorySprite(HairStyleScene::Accessory::Glasses)->getPosition(), place);

    const std::string bare = look();
    pick(14, 0);
    Sprite* addon = salon().getAddonSprite();
    ASSERT_NE(addon, nullptr);
    const Point addonPlace = addon->getPosition();
    down(addonPlace);
    move(addonPlace + Point(-30, 20));
    up(addonPlace + Point(-30, 20));
    step();
    const std::string moved = look();
    const std::string picture = salon().getAddonSprite()->getPictureName();
    pick(14, 1);
    EXPECT_EQ(game().getPlayer()->getPlacedAddons().size(), 2u);
    ASSERT_NE(salon().getAddonSprite()->getPictureName(), picture);
    tapUndo();
    EXPECT_EQ(salon().getAddonSprite()->getPictureName(), picture);
    EXPECT_EQ(look(), moved);
    tapUndo();
    EXPECT_EQ(salon().getAddonSprite()->getPosition(), addonPlace);
    tapUndo();
    EXPECT_EQ(salon().getAddonSprite(), nullptr);
    EXPECT_EQ(look(), bare);
    tapUndo();
    EXPECT_EQ(salon().getAccessorySprite(HairStyleScene::Accessory::Glasses), nullptr);
}

TEST_F(SalonUndoTest, ThirtyOneStrokesKeepTheLastThirtyInSmallRecords)
{
    pick(6);
    // Each cut a little higher up the strand than the last, so each one shortens it.
    std::vector<Point> cuts;
    // The points are all taken from the uncut strand, from 0.9 of its length for the first down to
    // 0.3 for the last. Worked out between cuts, they would follow the shortened strand instead.
    for (int k = 0; k < 31; ++k) cuts.push_back(below(0.9f - 0.02f * static_cast<float>(k)));
    float afterFirst = 0;
    for (int k = 0; k < 31; ++k) {
        const Point at = cuts[static_cast<std::size_t>(k)];
        stroke(at, at);
        // With 31 strokes and room for 30, the first stroke's step is dropped, so its size is the
        // furthest back that undo can reach.
        if (k == 0) afterFirst = strand().getHairSize();
    }
    const StyleHistory& history = salon().getUndo().getHistory();
    EXPECT_EQ(history.size(), StyleHistory::kMaxSteps);
    // A cut keeps only the strands it touched, not the whole head of hair.
    EXPECT_LT(history.bytes(), StyleHistory::kMaxSteps * 4096);
    for (std::size_t k = 0; k < StyleHistory::kMaxSteps; ++k) tapUndo();
    EXPECT_FLOAT_EQ(strand().getHairSize(), afterFirst);
    EXPECT_FALSE(undoButton()->isEnabled());
}

TEST_F(SalonUndoTest, UndoInTheMiddleOfAStrokeEndsItFirst)
{
    pick(7);
    const std::string before = look();
    down(below(0.5f));
    move(below(0.4f));
    ASSERT_FLOAT_EQ(strand().getHairSize(), 0.07f);
    ASSERT_TRUE(looping("Sounds/trimmer.wav") || timesPlayed("Sounds/trimmer.wav") > 0);
    // A second finger taps undo while the first still trims.
    tap(worldOf(undoButton()), 1);
    step();
    EXPECT_EQ(look(), before);
    EXPECT_FALSE(looping("Sounds/trimmer.wav"));
    // The first finger goes on moving: the stroke is over, nothing is trimmed.
    move(below(0.3f));
    up(below(0.3f));
    step();
    EXPECT_EQ(look(), before);
    EXPECT_FALSE(undoButton()->isEnabled());
}

TEST_F(SalonUndoTest, ReplayStartsWithNothingToUndoAndThePortraitHidesTheButton)
{
    pick(6);
    stroke(below(0.5f), below(0.5f));
    ASSERT_TRUE(undoButton()->isEnabled());
    salon().replayButtonCallback();
    advance(0.6f);
    // salon() and undoButton() still go through the scene stored in SetUp, so the scene now
    // running has to be looked up and used directly.
    HairStyleScene* fresh = runningLayer<HairStyleScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->getUndo().getButton()->isEnabled());
    EXPECT_FALSE(fresh->getUndo().getHistory().canUndo());

    fresh->nextBtnPressed();
    EXPECT_FALSE(fresh->getUndo().getButton()->isVisible());
}
