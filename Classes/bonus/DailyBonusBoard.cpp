/*
 * Builds the status board from the shared schedule's item list. After init has sized the layer,
 * setContent adds the panel and its close button, then a horizontal scroll strip, and addDayBox
 * fills the strip with one box per item. Lock states are read once, while the boxes are made, so a
 * later unlock shows only on a newly created board.
 */
#include "bonus/DailyBonusBoard.h"

#include "bonus/DailyBonus.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kBoxPicture = "DailyBonus/StatusBoard/box.png";
// The strip is measured from the box addressed from the asset root; it is the same file.
constexpr const char* kBoxPictureFromRoot = "Images/DailyBonus/StatusBoard/box.png";
constexpr Color3B kDayColour(255, 255, 0);

void place(Node* child, Node* parent, float fx, float fy, int z = 0)
{
    const Size size = parent->getContentSize();
    child->setPosition(size.width * fx, size.height * fy);
    parent->addChild(child, z);
}

void addDayBox(Node* strip, const Size& panel, std::size_t index, const BaseItem& item)
{
    // Boxes stand side by side one box width apart, which is what the strip's content width
    // allows for: the first starts at the strip's left end and the last ends at its right end.
    Sprite* box = Sprite::createOrBlank(kBoxPicture);
    box->setPosition((float(index) + 0.5f) * box->getContentSize().width, 0.48f * panel.height);
    strip->addChild(box);

    const std::string day = "Day" + std::to_string(index + 1);
    // Dividing by the content scale keeps the text in step with the pictures: at a scale of 2 the
    // size is 8.75. Without a label the box still gets its picture and tick.
    if (Label* label =
            Label::create(day, "Fonts/GROBOLD.ttf", 17.5f / Director::getInstance()->getContentScaleFactor())) {
        label->setColor(kDayColour);
        label->setScale(1.5f);
        place(label, box, 0.5f, 0.8f, 1);
    }
    Sprite* picture = Sprite::createOrBlank(item.getGridImageName());
    picture->setScale(0.2f);
    place(picture, box, 0.5f, 0.39f);
    // Depth 1 puts the tick above the item's picture, which is at depth 0.
    if (!item.isLocked()) place(Sprite::createOrBlank("DailyBonus/StatusBoard/tick.png"), box, 0.5f, 0.4f, 1);
}

} // namespace

DailyBonusBoard* DailyBonusBoard::create(MenuCallback closeCallback)
{
    DailyBonusBoard* board =
        autoreleaseIfInitialised(new DailyBonusBoard(), [](DailyBonusBoard& b) { return b.init(); });
    if (!board) return nullptr;
    board->setPosition(0, 0);
    board->setCloseCallback(std::move(closeCallback));
    board->setContent();
    return board;
}

void DailyBonusBoard::setContent()
{
    Sprite* panel = Sprite::createOrBlank("DailyBonus/StatusBoard/background.png");
    place(panel, this, 0.5f, 0.5f);
    // Added before the early returns below, so a board with no items or no strip can still be
    // closed.
    addCloseButton(panel, "DailyBonus/StatusBoard/cross.png", Point(0.85f, 0.77f));

    const RefVector<BaseItem>& items = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    if (items.empty()) return;

    const Size panelSize = panel->getContentSize();
    ScrollView* strip = ScrollView::create(Size(panelSize.width * 0.69f, panelSize.height * 0.6f));
    if (!strip) return;
    strip->setPosition(panelSize.width * 0.155f, panelSize.height * 0.12f);
    panel->addChild(strip, 1);
    strip->setDirection(ScrollDirection::Horizontal);
    strip->setBounceable(true);
    const Sprite* measure = Sprite::createOrBlank(kBoxPictureFromRoot);
    // Must match the spacing in addDayBox: 16 items with boxes 100 wide need a content width of
    // 1600.
    strip->setContentSize(Size(measure->getContentSize().width * float(items.size()), panelSize.height * 0.9f));
    strip->setContentOffset(Point(0, -0.2f * panelSize.height), false);

    for (std::size_t i = 0; i < items.size(); ++i) {
        // A null entry leaves its place empty; later boxes keep their position and day number.
        if (const BaseItem* item = items.at(i)) addDayBox(strip, panelSize, i, *item);
    }
}
