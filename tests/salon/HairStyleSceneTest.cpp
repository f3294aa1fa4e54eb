// The salon scene: its set-up, the tool bar's picks and how the selection shows, add-ons,
// accessory pickers, the eyes, the portrait and the two replays.
#include "SalonFixture.h"

#include "pickers/PopupLayer.h"
#include "scenes/CharacterSelectionScene.h"

#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"

#include <cmath>

using namespace engine;

namespace {

// The selected item's lift: 30 design units, which a 1024-high window shows as 30 points.
constexpr float kLift = 30;

} // namespace

// Adds to the fixture a lookup of a child by the picture it shows, and a record of where tool bar
// items rest, so a lifted item can be measured against its own starting place.
class HairStyleSceneTest : public SalonFixture {
protected:
    // Looks at direct children only and returns the first match in child order, or null when none
    // shows the picture, so a caller must check the result before using it.
    static const Node* childShowing(const Node* parent, const std::string& file)
    {
        for (const auto& child : parent->getChildren())
            if (shows(child.get(), file)) return child.get();
        return nullptr;
    }
    // Where an item rests before anything moved it.
    Point home(int tag, std::size_t index = 0)
    {
        // An item that was not recorded answers with its present position. A test that compares
        // against home must therefore call rememberHomes() before its first pick, or a raised item
        // would be compared with itself.
        auto found = homes_.find(item(tag, index));
        return found == homes_.end() ? item(tag, index)->getPosition() : found->second;
    }
    void rememberHomes()
    {
        // Each of these tags names a single item, while the colours share tag 12 and are told
        // apart by index, hence the second loop. Add-ons, tag 14, are not recorded.
        for (int tag : {4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18}) homes_[item(tag)] = item(tag)->getPosition();
        for (std::size_t i = 0; i < 12; ++i) homes_[item(12, i)] = item(12, i)->getPosition();
    }
    // Keyed by plain pointers that own nothing, so the entries mean something only while the
    // salon's tool bar items are alive.
    std::map<const MenuItem*, Point> homes_;
};

TEST_F(HairStyleSceneTest, TheSalonIsBuiltInItsLayout)
{
    Sprite* bg = salon().getBackground();
    EXPECT_TRUE(shows(bg, "4_HairStyle/bg.png"));
    // Children of the background are placed in its own coordinates, so their expected places are
    // fractions of this size and not of the window.
    const Size W = backgroundSize();
    const Node* chair = childShowing(bg, "4_HairStyle/chair.png");
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->getPosition(), Point(0.5f * W.width, 0.5f * chair->getContentSize().height));

    Sprite* girl = salon().getCharacterImage();
    EXPECT_EQ(girl->getParent(), bg);
    EXPECT_EQ(girl->getZOrder(), 1);
    EXPECT_EQ(girl->getPosition(), Point(0.5f * W.width, 0.25f * W.height));
    EXPECT_TRUE(shows(girl, "Characters/girl_1/body.png"));

    Sprite* shelf = salon().getShelf();
    EXPECT_TRUE(shows(shelf, "3_ShampooScene/shelf.png"));
    EXPECT_EQ(shelf->getParent(), bg);
    EXPECT_EQ(shelf->getZOrder(), 6);
    EXPECT_EQ(shelf->getPosition(), Point(0.5f * W.width, 0.5f * shelf->getContentSize().height));

    EXPECT_EQ(toolBar().getParent(), &salon());
    EXPECT_EQ(toolBar().getZOrder(), 10);
    // The tool bar hangs on the scene and not on the background, so its offset is a share of the
    // window height: 0.01 of 1024 is 10.24.
    EXPECT_EQ(toolBar().getPosition(), Point(0, 0.01f * 1024));

    Sprite* hand = salon().getPointingHand();
    EXPECT_TRUE(shows(hand, "4_HairStyle/pointing_hand.png"));
    EXPECT_EQ(hand->getParent(), bg);
    EXPECT_EQ(hand->getZOrder(), 6);
    EXPECT_EQ(hand->getRotation(), -90);
    EXPECT_FALSE(hand->isVisible());

    EXPECT_EQ(callsTo("GASendScreenMeasure").size(), 1u);
    EXPECT_EQ(callsTo("GASendScreenMeasure").at(0).arguments.at(0), "Salon Screen");
    // Until the first pick there is neither a tool nor a selection; the set-up must not choose one
    // by itself.
    EXPECT_EQ(salon().getToolHandler(), nullptr);
    EXPECT_EQ(salon().getSelectedItem(), nullptr);
}

TEST_F(HairStyleSceneTest, TheStrandsHangOnTheGirlTintedWithHerColour)
{
    Sprite* girl = salon().getCharacterImage();
    const Color3B tint = game().getCharacters().at(0)->getColor();
    const auto& strands = salon().getStrands();
    EXPECT_EQ(strands.size(), 628u);
    std::size_t i = 0;
    // The girl has children that are not hair, such as her eyes, so the cast filters them out and
    // i counts strands only. The assertion on i stops the walk before it could index past the
    // list, and the count after the loop catches strands that were never hung on her.
    for (const auto& child : girl->getChildren()) {
        auto* strand = dynamic_cast<Hair*>(child.get());
        if (!strand) continue;
        ASSERT_LT(i, strands.size());
        // In layout order, so a later row draws above an earlier one.
        EXPECT_EQ(strand, strands[i]);
        EXPECT_EQ(strand->getZOrder(), 1);
        EXPECT_EQ(strand->getPosition(), root(i));
        EXPECT_EQ(strand->getScaleX(), 0.75f);
        EXPECT_EQ(strand->getScaleY(), 0.5f);
        // The anchor sits 95% of the way up the layer and in the middle of its width, so scaling
        // or turning the layer works from near its upper end and the strand keeps hanging from its
        // root.
        EXPECT_EQ(strand->getStrandLayer()->getAnchorPoint(), Point(0.5f, 0.95f));
        EXPECT_EQ(strand->getStrandSprite()->getColor(), tint);
        ++i;
    }
    EXPECT_EQ(i, 628u);
    EXPECT_EQ(game().getCharacters().at(0)->getHairLayout().size(), 628u);
}

TEST_F(HairStyleSceneTest, EachVisitStartsWithFreshHairAndNoAddons)
{
    pick(14, 0);
    // Any value other than the fresh 0.75 would do here; it lets the size check below tell a new
    // strand from one carried over.
    strand().setHairSize(0.2f);
    ASSERT_EQ(game().getPlayer()->getPlacedAddons().size(), 1u);
    // Holding a reference keeps the old strand alive past the scene change. Without it the memory
    // could be given to a new strand, and the comparison of addresses below would prove nothing.
    const RefPtr<Hair> old = &strand();
    director().replaceScene(HairStyleScene::scene());
    step();
    HairStyleScene* again = runningLayer<HairStyleScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(game().getPlayer()->getPlacedAddons().empty());
    EXPECT_NE(again->getStrands().at(kStrand), old.get());
    EXPECT_EQ(again->getStrands().at(kStrand)->getHairSize(), 0.75f);
    EXPECT_EQ(again->getAddonSprite(), nullptr);
}

TEST_F(HairStyleSceneTest, TappingTheSelectedItemDoesNothingNotEvenASound)
{
    pick(6);
    // Counted after the first pick, so that pick's own click is already included and the second
    // one must add none.
    const std::size_t clicks = timesPlayed("Sounds/btn_click.wav");
    // Longer than the 0.15 seconds in which the other tests expect the lift to be finished, so the
    // position read next is a resting one and a later difference can only come from the second
    // pick.
    advance(0.2f);
    const Point raised = item(6)->getPosition();
    pick(6);
    advance(0.2f);
    EXPECT_EQ(timesPlayed("Sounds/btn_click.wav"), clicks);
    EXPECT_EQ(item(6)->getPosition(), raised);
}

// The same item is picked, dropped and picked again. Its second lift must end at home plus 30, not
// plus 60, which shows that the move aims at a fixed place and does not add to wherever the item
// stands.
TEST_F(HairStyleSceneTest, TheSelectedItemStandsRaisedAndTheOthersRestAtHome)
{
    rememberHomes();
    const Point lift(0, kLift);
    pick(6);
    advance(0.15f);
    EXPECT_EQ(item(6)->getPosition(), home(6) + lift);
    pick(7);
    advance(0.15f);
    EXPECT_EQ(item(6)->getPosition(), home(6));
    EXPECT_EQ(item(7)->getPosition(), home(7) + lift);
    pick(6);
    advance(0.15f);
    EXPECT_EQ(item(7)->getPosition(), home(7));
    EXPECT_EQ(item(6)->getPosition(), home(6) + lift);
}

// Picks follow each other every 0.05 seconds, well inside the 0.15 a move may take, so each one
// interrupts a move. An item that took its half-way position as its new home would end up off its
// recorded place.
TEST_F(HairStyleSceneTest, ItemsNeverDriftHoweverOftenTheyArePicked)
{
    rememberHomes();
    // Quick picks, each in the middle of the last one's move, and accessory buttons between.
    const int tags[] = {4, 5, 4, 6, 12, 15, 6, 7, 17, 8, 9, 10, 4, 12, 16, 5};
    // Tag 12 occurs twice in the list, so colours 0 and 1 are picked in turn; the other tags use
    // index 0.
    std::size_t colour = 0;
    for (int tag : tags) {
        pick(tag, tag == 12 ? colour++ : 0);
        advance(0.05f);
    }
    // The picker opened by tag 16 is still up, as only two short waits have passed since. It is
    // sent away, and the wait that follows lets the last lift and drop finish.
    salon().getPickerPopup()->removeFromParentWithAnimation(nullptr);
    advance(0.2f);
    for (const auto& [it, place] : homes_) {
        // The list ends with tag 5, picked after the last accessory button cleared the selection,
        // so that item is the one expected 30 higher and the rest must be exactly at home.
        const bool selected = it == salon().getSelectedItem();
        EXPECT_EQ(it->getPosition(), selected ? place + Point(0, kLift) : place) << it->getTag();
    }
}

TEST_F(HairStyleSceneTest, EachToolPickInstallsItsModeAndStartsTheHint)
{
    // Expected result of one pick: the handler for touches and the one for the end of a touch. A
    // null end handler is part of the expectation, so a pick must also clear what the previous
    // tool had installed: tag 8 follows the trimmer and has to remove its end handler.
    struct Mode {
        int tag;
        HairStyleScene::ToolHandler tool;
        HairStyleScene::ToolEndHandler end;
    };
    const Mode modes[] = {
        {4, &HairStyleScene::dryerTouches, &HairStyleScene::dryerTouchesEnded},
        {5, &HairStyleScene::combTouches, &HairStyleScene::combTouchesEnd},
        {6, &HairStyleScene::scissorsTouches, &HairStyleScene::scissorsTouchesEnd},
        {7, &HairStyleScene::trimmerTouches, &HairStyleScene::trimmerTouchesEnd},
        {8, &HairStyleScene::magicOilTouches, nullptr},
        {9, &HairStyleScene::straightnerTouches, nullptr},
        {10, &HairStyleScene::curlerTouches, nullptr},
        {12, &HairStyleScene::colorTouches, &HairStyleScene::colorTouchesEnd},
    };
    Sprite* hand = salon().getPointingHand();
    const Size W = backgroundSize();
    for (const Mode& mode : modes) {
        // Clicks add up over the loop, so the count is taken anew before each pick.
        const std::size_t clicks = timesPlayed("Sounds/btn_click.wav");
        pick(mode.tag);
        EXPECT_EQ(salon().getToolHandler(), mode.tool) << mode.tag;
        EXPECT_EQ(salon().getToolEndHandler(), mode.end) << mode.tag;
        EXPECT_EQ(salon().getSelectedItem(), item(mode.tag)) << mode.tag;
        EXPECT_TRUE(salon().isHintActive()) << mode.tag;
        EXPECT_EQ(timesPlayed("Sounds/btn_click.wav"), clicks + 1) << mode.tag;
        EXPECT_TRUE(hand->isVisible());
        // No time passes between the picks, so this is the hand's starting place. After an advance
        // the hint would already have moved it.
        EXPECT_EQ(hand->getPosition(), Point(0.6f * W.width, 0.5f * W.height));
    }
}

TEST_F(HairStyleSceneTest, TheHintHandStrokesThreeTimesAndHides)
{
    pick(6);
    Sprite* hand = salon().getPointingHand();
    const Point start = hand->getPosition();
    const float w = hand->getContentSize().width;
    // Close to the far end of the first stroke, where the hand should be one of its own widths to
    // the left. The moment is not exactly the turning point, hence the tolerance of 5% of that
    // width.
    advance(0.74f);
    EXPECT_TRUE(hand->getPosition().fuzzyEquals(start - Point(w, 0), 0.05f * w));
    // Brings the clock to 4.34 seconds, with the hand still stroking; the next 0.2 pass the end at
    // 4.54. That fits three strokes out and back of about 1.5 seconds each, and the hand must
    // finish where it began.
    advance(3.6f);
    EXPECT_TRUE(hand->isVisible());
    advance(0.2f);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), start);
}

TEST_F(HairStyleSceneTest, TheHintHandStopsAndHidesWhenThePortraitStarts)
{
    pick(6);
    Sprite* hand = salon().getPointingHand();
    // Half a second in, the hand is in the middle of a stroke, so the portrait has a running hint
    // to stop.
    advance(0.5f);
    ASSERT_TRUE(hand->isVisible());
    finishWithSecondFinger();
    ASSERT_NE(salon().getSnow(), nullptr);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(salon().isHintActive());
    // Five seconds outlast the whole hint, so an action left behind would have had time to show
    // the hand again.
    advance(5);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(HairStyleSceneTest, ALockedColourIsRefusedAndTheSelectionStays)
{
    pick(6);
    // Colour 9 starts out locked. The refusal must come before anything is changed: the scissors
    // stay both the selected item and the installed tool.
    pick(12, 9);
    EXPECT_TRUE(salon().isDailyBonusPopUpShowing());
    EXPECT_EQ(salon().getSelectedItem(), item(6));
    EXPECT_EQ(salon().getToolHandler(), &HairStyleScene::scissorsTouches);

    // Unlocked, the same colour is taken.
    game().getHairColors().at(9)->setLocked(false);
    pick(12, 9);
    EXPECT_EQ(salon().getCurrentColour(), Color3B(5, 5, 5));
    EXPECT_EQ(salon().getToolHandler(), &HairStyleScene::colorTouches);
}

TEST_F(HairStyleSceneTest, AnAddonGoesOnTheGirlAndLeavesTheToolAlone)
{
    pick(6);
    // Picture numbers run one ahead of the index, so index 2 shows 3.png.
    pick(14, 2);
    Sprite* addon = salon().getAddonSprite();
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->getParent(), salon().getCharacterImage());
    EXPECT_EQ(addon->getZOrder(), 4);
    EXPECT_TRUE(shows(addon, "GridItems/Addons/InGame/3.png"));
    // The add-on is a child of the girl, so its place is a fraction of her body's size and it
    // moves along with her.
    EXPECT_EQ(addon->getPosition(), Point(0.62f * body().width, 0.65f * body().height));
    EXPECT_EQ(addon->getScale(), 0.7f);
    EXPECT_EQ(salon().getSelectedItem(), item(6));
    EXPECT_EQ(salon().getToolHandler(), &HairStyleScene::scissorsTouches);
    ASSERT_EQ(game().getPlayer()->getPlacedAddons().size(), 1u);
    // The player's list holds the sprite on the girl, not the item it was picked from.
    EXPECT_EQ(game().getPlayer()->getPlacedAddons().at(0), addon);
}

TEST_F(HairStyleSceneTest, AddonsFourAndFiveShareOneSpriteListedTwiceAndAreReported)
{
    pick(14, 4);
    // The refused pick must leave no sprite, and it must not count as used either: add-on 4 is
    // picked twice in this test, yet its event is expected once.
    EXPECT_TRUE(salon().isDailyBonusPopUpShowing());
    EXPECT_EQ(salon().getAddonSprite(), nullptr);
    for (std::size_t i : {4, 5}) game().getAddons().at(i)->setLocked(false);
    pick(14, 4);
    pick(14, 5);
    Sprite* addon = salon().getAddonSprite();
    ASSERT_NE(addon, nullptr);
    // One sprite serves both picks and shows the later one, index 5. Code that walks the player's
    // list meets this sprite twice.
    EXPECT_TRUE(shows(addon, "GridItems/Addons/InGame/6.png"));
    const auto& placed = game().getPlayer()->getPlacedAddons();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed.at(0), addon);
    EXPECT_EQ(placed.at(1), addon);
    EXPECT_EQ(eventCount("Daily_Bonus_Catatgory", "Used", "Used_Addon1_Day4"), 1);
    EXPECT_EQ(eventCount("Daily_Bonus_Catatgory", "Used", "Used_Addon2_Day5"), 1);
}

struct PickerCase {
    int tag;
    const char* label;
    HairStyleScene::Accessory kind;
    std::size_t items;
    // The picture of the button the test taps, which is index 1 and so the second in the picker;
    // that is why the names end in 2.png.
    const char* firstPicture;
    // A fraction of the girl's body size, multiplied out when the sprite's position is checked.
    Point place;
    int depth;
};

TEST_F(HairStyleSceneTest, EachAccessoryButtonOpensItsPickerAndPutsThePickOnTheGirl)
{
    // Cap, flower and pin share one place and are kept apart by depth alone: the cap at 99 lies
    // under the glasses at 100, with the flower at 102 and the pin at 103 above both.
    const PickerCase cases[] = {
        {15, "Glasses", HairStyleScene::Accessory::Glasses, 8, "GridItems/Glasses/2.png", {0.5f, 0.63f}, 100},
        {17, "Cap", HairStyleScene::Accessory::Cap, 8, "GridItems/Hats/2.png", {0.485f, 0.73f}, 99},
        {16, "flower", HairStyleScene::Accessory::Flower, 8, "GridItems/Flowers/2.png", {0.485f, 0.73f}, 102},
        {18, "Pin", HairStyleScene::Accessory::Pin, 8, "GridItems/Pins/2.png", {0.485f, 0.73f}, 103},
    };
    for (const PickerCase& c : cases) {
        pick(c.tag);
        EXPECT_EQ(eventCount("Engagement", "Button", c.label), 1) << c.label;
        PopupLayer* popup = salon().getPickerPopup();
        ASSERT_NE(popup, nullptr) << c.label;
        EXPECT_EQ(popup->getParent(), &salon());
        EXPECT_EQ(popup->getZOrder(), 25);
        advance(3.1f);
        ASSERT_EQ(popup->getButtons().size(), c.items);
        // Rows 6 and 7 are locked in every category.
        for (std::size_t i = 0; i < c.items; ++i)
            EXPECT_EQ(childShowing(popup->getButtons().at(i), "DailyBonus/lock.png") != nullptr, i >= 6)
                << c.label << " " << i;

        // Taken just before the tap, because the earlier cases have already played this sound.
        const std::size_t shimmers = timesPlayed("Sounds/shimmer.wav");
        tapNode(popup->getButtons().at(1));
        Sprite* worn = salon().getAccessorySprite(c.kind);
        ASSERT_NE(worn, nullptr) << c.label;
        EXPECT_TRUE(shows(worn, c.firstPicture)) << c.label;
        EXPECT_EQ(worn->getParent(), salon().getCharacterImage());
        EXPECT_EQ(worn->getZOrder(), c.depth);
        EXPECT_EQ(worn->getPosition(), Point(c.place.x * body().width, c.place.y * body().height));
        EXPECT_EQ(worn->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(timesPlayed("Sounds/shimmer.wav"), shimmers + 1);
        const auto sparkles = childrenOf<ParticleSystem>(salon().getBackground());
        // Stops the test here if there is no particle system, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(sparkles.empty());
        EXPECT_EQ(sparkles.back()->getPosition(), worn->getPosition());
        // The picker must be gone before the next case opens its own; the pointer in the salon has
        // to be cleared too, not just the node removed.
        advance(1.6f);
        EXPECT_EQ(salon().getPickerPopup(), nullptr) << c.label << ": gone, it is let go";
    }
    // Checked after all four picks, so it also shows that wearing one kind does not displace
    // another.
    Player* player = game().getPlayer();
    EXPECT_EQ(player->getGlasses(), game().getGlasses().at(1));
    EXPECT_EQ(player->getCap(), game().getCaps().at(1));
    EXPECT_EQ(player->getFlower(), game().getFlowers().at(1));
    EXPECT_EQ(player->getPin(), game().getPins().at(1));
}

// Selection and installed tool are separate states, and a picker clears only the first. If the
// scissors stayed selected, picking them again would be ignored as a tap on the selected item, and
// the hint would not come back.
TEST_F(HairStyleSceneTest, OpeningAPickerClearsTheSelectionSoTheToolCanBePickedAnew)
{
    pick(6);
    pick(15);
    EXPECT_EQ(salon().getSelectedItem(), nullptr);
    // The scissors still cut until another tool is picked.
    EXPECT_EQ(salon().getToolHandler(), &HairStyleScene::scissorsTouches);
    // A touch with the tool still installed ends the hint, so the hint seen after the next pick
    // must be a new one.
    salon().scissorsTouches(touchAt(root()));
    EXPECT_FALSE(salon().isHintActive());
    pick(6);
    EXPECT_EQ(salon().getSelectedItem(), item(6));
    EXPECT_TRUE(salon().isHintActive());
    EXPECT_TRUE(salon().getPointingHand()->isVisible());
}

TEST_F(HairStyleSceneTest, ANewPickerSendsTheOpenOneAway)
{
    pick(15);
    // The reference keeps the first picker alive after the salon drops it, so its parent can still
    // be read.
    RefPtr<PopupLayer> first = salon().getPickerPopup();
    pick(18);
    EXPECT_NE(salon().getPickerPopup(), first.get());
    // The salon points to the new picker at once, while the old one needs time to leave, so for a
    // while both can exist.
    advance(1.6f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(salon().getPickerPopup()->getParent(), &salon());
}

// After the refusal the records differ: the girl wears no pin, the salon holds the refused pin as
// its item, and the player still has the first one. Code that asks which pin is worn has to know
// which of the three it reads.
TEST_F(HairStyleSceneTest, ALockedPinTakesOffTheWornPinAndIsRefused)
{
    Pins* first = game().getPins().at(0);
    salon().buttonPinCallBacks(first);
    Sprite* worn = salon().getAccessorySprite(HairStyleScene::Accessory::Pin);
    ASSERT_NE(worn, nullptr);
    salon().buttonPinCallBacks(game().getPins().at(6));
    EXPECT_EQ(worn->getParent(), nullptr);
    EXPECT_EQ(salon().getAccessorySprite(HairStyleScene::Accessory::Pin), nullptr);
    EXPECT_EQ(salon().getAccessoryItem(HairStyleScene::Accessory::Pin), game().getPins().at(6));
    EXPECT_EQ(game().getPlayer()->getPin(), first);
    EXPECT_TRUE(salon().isDailyBonusPopUpShowing());
    EXPECT_EQ(eventCount("Engagement", "Daily_Bonus", "Pins_Day1"), 1);
}

TEST_F(HairStyleSceneTest, LockedAccessoriesReportTheirDay)
{
    struct Report {
        // A pointer to the pick callback lets one loop serve all four kinds. The callbacks are run
        // directly, with no picker open.
        void (HairStyleScene::*picked)(Ref*);
        BaseItem* seven;
        BaseItem* eight;
        const char* labelSeven;
        const char* labelEight;
    };
    const Report reports[] = {
        {&HairStyleScene::buttonGlassesCallBacks, game().getGlasses().at(6), game().getGlasses().at(7), "glasses_Day9",
         "glasses_Day10"},
        {&HairStyleScene::buttonCapCallBacks, game().getCaps().at(6), game().getCaps().at(7), "cap_Day15", "cap_Day16"},
        {&HairStyleScene::buttonFlowerCallBacks, game().getFlowers().at(6), game().getFlowers().at(7), "flower_Day11",
         "flower_Day12"},
        {&HairStyleScene::buttonPinCallBacks, game().getPins().at(6), game().getPins().at(7), "Pins_Day1",
         "Pins_Day20"},
    };
    for (const Report& r : reports) {
        (salon().*r.picked)(r.seven);
        (salon().*r.picked)(r.eight);
        // Labels are compared letter by letter, and their spelling varies between kinds, as in
        // glasses_Day9 and Pins_Day1.
        EXPECT_EQ(eventCount("Engagement", "Daily_Bonus", r.labelSeven), 1) << r.labelSeven;
        EXPECT_EQ(eventCount("Engagement", "Daily_Bonus", r.labelEight), 1) << r.labelEight;
    }
}

TEST_F(HairStyleSceneTest, TheClosedPickerLeavesTheGirlAsSheWas)
{
    // Puts on a cap without opening a picker, so there is something to lose when the picker is
    // closed without a choice.
    salon().buttonCapCallBacks(game().getCaps().at(3));
    pick(17);
    PopupLayer* popup = salon().getPickerPopup();
    advance(3.1f);
    tapNode(popup->getCloseButton());
    advance(1.6f);
    EXPECT_EQ(salon().getPickerPopup(), nullptr);
    EXPECT_EQ(game().getPlayer()->getCap(), game().getCaps().at(3));
    EXPECT_TRUE(shows(salon().getAccessorySprite(HairStyleScene::Accessory::Cap), "GridItems/Hats/4.png"));
}

TEST_F(HairStyleSceneTest, TheToolBarPagesToTheColoursAndTheirIndexPicksTheColour)
{
    // Three presses lead from page 0 to page 3, with a wait after each one before the next press.
    for (int page = 0; page < 3; ++page) {
        tapNode(toolBar().getNextButton());
        advance(0.15f);
    }
    ASSERT_EQ(toolBar().getCurrentPage(), 3);
    // The button's place in the list is what picks the colour: index 2 must give entry 2 of the
    // game's colours.
    MenuItem* third = toolBar().getColourButtons().at(2);
    tapNode(third);
    EXPECT_EQ(salon().getSelectedItem(), third);
    EXPECT_EQ(salon().getCurrentColour(), game().getHairColors().at(2)->getColor());
    EXPECT_EQ(salon().getToolHandler(), &HairStyleScene::colorTouches);
}

TEST_F(HairStyleSceneTest, TheEyesBlinkOnTheirOwnLoopAndShutForTheDryer)
{
    Sprite* eyes = salon().getEyeBlink();
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes, salon().getCharacterImage()->getChildByTag(10));
    // The salon's blinking took over from the girl's own.
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
    // This sprite is the closed lids, so full opacity means shut eyes and zero means open ones.
    // Closing has to stop the loop as well, or the next blink would fade the lids out again; the
    // one-second wait checks that.
    salon().closeEyes();
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_EQ(eyes->getOpacity(), 255);
    advance(1);
    EXPECT_EQ(eyes->getOpacity(), 255);
    salon().resetEyesBlinking();
    // By this time the restarted loop must have opened the eyes again.
    advance(1.8f);
    EXPECT_EQ(eyes->getOpacity(), 0);
}

// However many lifts reach the dryer's end, one blinking loop runs on her eyes.
TEST_F(HairStyleSceneTest, BlinkingNeverStacks)
{
    struct TapCase {
        const char* name;
        bool addonPlaced; // then a tap never reaches the tool, but its lift used to
        bool moves;
    };
    // The add-on case comes last because nothing in the loop takes the add-on off again.
    const TapCase cases[] = {
        {"taps with the dryer", false, false},
        {"strokes with the dryer", false, true},
        {"taps beside a placed add-on", true, false},
    };
    Sprite* eyes = salon().getEyeBlink();
    for (const TapCase& c : cases) {
        pick(4);
        if (c.addonPlaced) pick(14, 0);
        const Point at = onStrand(0.5f);
        // Twelve lifts make stacking plain: if each one started a loop without stopping the one
        // before, about a dozen actions would be running instead of one.
        for (int i = 0; i < 12; ++i) {
            down(at);
            if (c.moves) move(at + Point(5, 5));
            up(at + Point(5, 5));
            step();
        }
        EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u) << c.name;
        // The second count, a second later, catches a loop that starts with a delay.
        advance(1.0f);
        EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u) << c.name;
        // Changes the selection, so that picking the dryer in the next case is a real pick and not
        // an ignored tap on the selected item.
        pick(5);
    }
}

TEST_F(HairStyleSceneTest, NextOnTheLastPageTurnsTheSalonIntoThePortrait)
{
    // The scissors are picked now because the portrait hides the tool bar; the cut at the end of
    // the test relies on them.
    pick(6);
    // Drops the screen report made during set-up, so the single one expected below can only be the
    // portrait's.
    calls_.clear();
    salon().nextBtnPressed();
    EXPECT_FALSE(toolBar().isVisible());
    EXPECT_TRUE(shows(salon().getBackground(), "5_EndScene/bg.png"));
    ASSERT_EQ(callsTo("GASendScreenMeasure").size(), 1u);
    EXPECT_EQ(callsTo("GASendScreenMeasure").at(0).arguments.at(0), "Final Screen");
    EXPECT_EQ(timesPlayed("Sounds/Celebration.wav"), 1u);

    ParticleSystem* snow = salon().getSnow();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getParent(), salon().getBackground());
    const Size W = backgroundSize();
    EXPECT_EQ(snow->getPosition(), Point(0.5f * W.width, 0.5f * W.height));

    Sprite* frame = salon().getFrame();
    EXPECT_TRUE(shows(frame, "5_EndScene/frame.png"));
    EXPECT_EQ(frame->getZOrder(), 1);
    EXPECT_EQ(frame->getPosition(), Point(0.5f * W.width, 0.5f * frame->getContentSize().height));
    // Start of the frame's entrance: it grows from nothing while turning from 45 degrees to
    // upright, and must be done 1.05 seconds later.
    EXPECT_EQ(frame->getScale(), 0);
    EXPECT_EQ(frame->getRotation(), 45);

    MenuItem* share = salon().getShareButton();
    MenuItem* replay = salon().getPortraitReplayButton();
    // The buttons sit in a node under the salon, not under the background, so they are placed by
    // the 768 by 1024 window. Replay stands 1.2 share-button widths to the right of share.
    EXPECT_EQ(share->getPosition(), Point(0.19f * 768, 0.1f * 1024));
    EXPECT_EQ(replay->getPosition(), Point(0.19f * 768 + 1.2f * share->getContentSize().width, 0.1f * 1024));
    EXPECT_EQ(share->getParent(), replay->getParent());
    EXPECT_EQ(share->getParent()->getParent(), &salon());
    EXPECT_EQ(share->getParent()->getZOrder(), 1);

    advance(1.05f);
    EXPECT_FLOAT_EQ(frame->getScale(), 1);
    EXPECT_FLOAT_EQ(frame->getRotation(), 0);
    // The shelf has slid to half a background height below the lower edge, out of the portrait.
    EXPECT_EQ(salon().getShelf()->getPosition(), Point(0.5f * W.width, -0.5f * W.height));
    EXPECT_GT(snow->getParticleCount(), 0u);
    // Only a band around full size is asked for, from 0.94 to 1.06, so the check does not hang on
    // the exact size at this moment.
    EXPECT_GT(share->getScale(), 0.94f);
    EXPECT_LT(share->getScale(), 1.06f);

    // The last tool still works in the portrait.
    const Point finger = onStrand(0.5f);
    // The point is in the girl's coordinates, so it is converted for the tap, while the strand's
    // tip is compared with the unconverted one. The cut must leave the tip within 1.5 units of the
    // finger.
    tap(worldOfGirl(finger));
    EXPECT_NEAR(visibleTip().distance(finger), 0, 1.5f);
}

TEST_F(HairStyleSceneTest, ThePortraitSharesAndPlaysAgainFromTheSelection)
{
    salon().nextBtnPressed();
    // Just past the 1.05 seconds after which the portrait's entrance is expected to be complete.
    advance(1.1f);
    calls_.clear();
    // Share is tapped first, because the replay button leaves the salon.
    tapNode(salon().getShareButton());
    EXPECT_EQ(eventCount("Networking", "Share", "FConnect"), 1);
    tapNode(salon().getPortraitReplayButton());
    advance(0.6f);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
}

TEST_F(HairStyleSceneTest, TheHudReplayBuildsANewSalon)
{
    // Keeps the old scene alive, so the new one cannot be built at the same address and the
    // comparison below is meaningful.
    const RefPtr<HairStyleScene> old = &salon();
    salon().replayButtonCallback();
    advance(0.6f);
    // Unlike the portrait's replay button, which leads to the character selection, this replay
    // goes straight to another salon with a full head of hair.
    HairStyleScene* fresh = runningLayer<HairStyleScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(fresh->getStrands().size(), 628u);
}
