#include "privacy/BriskPrivacyPolicyX.h"

#include "engine/nodes/TouchShield.h"

#include "bridge/BuildSettings.h"
#include "bridge/FamiliesMode.h"
#include "bridge/LinkOpenerX.h"
#include "privacy/AppExit.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/SettingsStore.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kAcceptedKey = "BriskPrivacyPolicy";
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 20;

// The second paragraph: what the app does with ads and data, by mode.
constexpr const char* kAdsParagraph =
    "ADVERTISEMENT:\nThis app contains advertisements which may take you outside of our app.\n\n";
constexpr const char* kNoAdsParagraph =
    "NO ADS, NO DATA:\nThis app shows no advertisements and collects no data. Nothing in it takes you outside "
    "of our app until a grown-up has answered a question.\n\n";

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }
// How far the surface reaches above the window: on a tall phone the notice must climb that much
// further to come in from, and leave to, out of sight.
float surfaceAboveWindow()
{
    const Director* director = Director::getInstance();
    return director->getSurfaceRect().maxY() - director->getWinSize().height;
}

} // namespace

BriskPrivacyPolicyX* BriskPrivacyPolicyX::create(Ref* target, MenuCallback callback)
{
    BriskPrivacyPolicyX* dialog =
        autoreleaseIfInitialised(new BriskPrivacyPolicyX(), [](BriskPrivacyPolicyX& d) { return d.init(); });
    if (!dialog) return nullptr;
    dialog->target_ = target;
    dialog->callback_ = std::move(callback);
    return dialog;
}

bool BriskPrivacyPolicyX::init()
{
    if (!Layer::init()) return false;
    screenSize_ = Director::getInstance()->getVisibleSize();
    setBackground();
    setPrivacyText();
    return true;
}

std::string BriskPrivacyPolicyX::privacyText()
{
    std::string text =
        "PRIVACY POLICY:\nAs a designer of kids games, we understand how important privacy is in this modern, "
        "digital world. You can read our privacy policy here: ";
    text += BuildSettings::kPrivacyShownAddress;
    text += ".\n\n";
    text += FamiliesMode::isOn() ? kNoAdsParagraph : kAdsParagraph;
    text += "NEED HELP?\nContact us with any questions or comments: ";
    text += BuildSettings::kSupportEmail;
    return text;
}

void BriskPrivacyPolicyX::setBackground()
{
    background_ = Sprite::createOrBlank("BriskParentalControls/ppx_background.png");
    background_->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
    addChild(background_);
    // Added before the buttons and the text area, so they are served first; every other touch
    // on the panel stops here instead of reaching the title beneath.
    if (TouchShield* shield = TouchShield::create(this)) background_->addChild(shield);
    const Size backgroundSize = background_->getContentSize();

    Sprite* header = Sprite::createOrBlank("BriskParentalControls/ppx_header.png");
    const Size headerSize = header->getContentSize();
    header->setPosition(backgroundSize.width * 0.5f, backgroundSize.height - headerSize.height * 0.5f);
    background_->addChild(header);

    Sprite* icon = Sprite::createOrBlank("Icon@2x.png");
    icon->setPosition(icon->getContentSize().width * 0.9f, headerSize.height * 0.5f);
    header->addChild(icon);

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    background_->addChild(menu, 1);

    constexpr const char* okay = "BriskParentalControls/ppx_accept.png";
    okayButton_ = MenuItemImage::create(okay, okay, this, &BriskPrivacyPolicyX::okayBtnCallback);
    okayButton_->setPosition(backgroundSize.width * 0.5f, okayButton_->getContentSize().height * 0.5f + 10);
    menu->addChild(okayButton_);

    if (Label* linkText = Label::create("Privacy Policy", kFont, kFontSize / contentScale())) {
        linkText->setColor(Color3B(0, 0, 255));
        MenuItemLabel* link = MenuItemLabel::create(linkText, [this](Ref*) { privacyPolicyLinkCallback(); });
        const Size linkSize = link->getContentSize();
        link->setPosition(linkSize.width * 0.6f, linkSize.height * 0.8f);
        menu->addChild(link);
    }
}

void BriskPrivacyPolicyX::setPrivacyText()
{
    const Size backgroundSize = background_->getContentSize();
    const Size okaySize = okayButton_->getContentSize();

    ScrollView* area = ScrollView::create(Size(backgroundSize.width * 0.94f, backgroundSize.height * 0.4f));
    if (!area) return;
    area->setDirection(ScrollDirection::Vertical);
    // Served with the menus, ahead of the title's: a drag on the text scrolls it wherever it
    // starts.
    area->setTouchPriority(Menu::kHandlerPriority);
    area->setPosition(okaySize.width * 0.1f, okaySize.height * 1.9f);
    area->setContentSize(Size(backgroundSize.width * 0.94f, backgroundSize.height * 0.9f));
    background_->addChild(area);

    const float fontSize = std::trunc(kFontSize / contentScale());
    Label* text =
        Label::create(privacyText(), kFont, fontSize, Size(backgroundSize.width * 0.9f, backgroundSize.height),
                      TextHAlignment::Left, TextVAlignment::Top);
    if (text) {
        text->setColor(Color3B::black());
        const Size textSize = text->getContentSize();
        LayerColor* holder = LayerColor::create(Color4B(0, 0, 0, 0), textSize.width, textSize.height);
        if (holder) {
            text->setPosition(textSize.width * 0.5f, backgroundSize.height * 0.4f);
            holder->addChild(text);
            area->addChild(holder);
        }
    }
    area->setContentOffset(Point(0, area->minContainerOffset().y), false);
}

void BriskPrivacyPolicyX::privacyPolicyLinkCallback()
{
    AppExit::whenAllowed([] { LinkOpenerX::openURL(BuildSettings::kPrivacyUrl); });
}

void BriskPrivacyPolicyX::okayBtnCallback(Ref*)
{
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setBool(kAcceptedKey, true);
    settings->flush();
    removeFromParentWithAnimation(nullptr);
}

void BriskPrivacyPolicyX::removeFromParentWithAnimation(Ref*)
{
    // It leaves upwards to its parking place, 1.5 panel heights above its home, and stays there
    // out of sight: the opener removes it. Pressed while the entrance still bounces it goes
    // there all the same, so no edge of the panel is left hanging at the top of the screen.
    stopAllActions();
    const float rise = background_->getContentSize().height * 1.5f + surfaceAboveWindow();
    runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(1.5f, Point(0, rise)), 1.5f),
                               CallFunc::create([this](Node*) { releasePictures(); })));
}

// Parked out of sight for good, its pictures need no GL copies. Its text is made in memory,
// not decoded from a file, and stays: letting it go would only upload it again.
void BriskPrivacyPolicyX::releasePictures()
{
    std::vector<RefPtr<Texture>> decoded;
    for (const RefPtr<Texture>& picture : Director::picturesOf(*this))
        if (picture->getSource()) decoded.push_back(picture);
    Director::getInstance()->releasePictures(decoded);
}

void BriskPrivacyPolicyX::onEnter()
{
    Layer::onEnter();
    const float above = surfaceAboveWindow();
    setPosition(0, screenSize_.height + above);
    runAction(EaseElasticOut::create(MoveBy::create(3.0f, Point(0, -getContentSize().height - above)), 0.5f));
}
