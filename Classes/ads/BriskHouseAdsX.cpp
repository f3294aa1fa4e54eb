/*
 * Shows the game's own banner and interstitial on whatever scene is running and sends taps to the
 * store. Showing the banner installs the shared object as the director's notification node, and
 * its visit then moves the banner to a new scene and clears an interstitial whose scene has gone.
 * The interstitial is a backdrop plus a menu, created together and dropped together by the hide
 * method. Both tap paths meet in BHA_GotoStore, which goes through AppExit first.
 */
#include "ads/BriskHouseAdsX.h"

#include "ads/BriskHouseAdsBGX.h"
#include "bridge/BuildSettings.h"
#include "bridge/LinkOpenerX.h"
#include "privacy/AppExit.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

constexpr const char* kBannerImage = "BriskHouseAds/Brisk_House_Banner_Portrait.png";
constexpr const char* kInterstitialImage = "BriskHouseAds/Brisk_House_Interstitial_Portrait.png";
constexpr const char* kCloseImage = "BriskHouseAds/Brisk_House_interstitial_close.png";
constexpr const char* kStoreBadgeImage = "BriskHouseAds/Googleplay.png";

// Out of 255, so the scene beneath is darkened by about 55 percent.
constexpr std::uint8_t kBackdropOpacity = 140;
constexpr float kSlideSeconds = 1;

// Percent-encoding of everything but the characters a query value may carry as they are.
std::string urlEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Plain char may be signed; without this cast, bytes from 0x80 up could give negative
        // indexes into kHex below.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first, then low: a space, 0x20, becomes %20. A multi-byte UTF-8 character
            // is encoded byte by byte, so C3 A9 becomes %C3%A9.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace

BriskHouseAdsX* BriskHouseAdsX::create()
{
    return autoreleaseIfInitialised(new BriskHouseAdsX(), [](BriskHouseAdsX& ads) { return ads.init(); });
}

BriskHouseAdsX* BriskHouseAdsX::sharedBriskHouseAdsX()
{
    // Lives as long as the process; never part of a scene.
    static const auto* const holder = new RefPtr<BriskHouseAdsX>(create());
    return holder->get();
}

// ---- Banner

void BriskHouseAdsX::BHA_showHouseBannerAd()
{
    // The menu is built once and kept, so later calls only reset its position and install the node
    // again.
    if (!bannerMenu_) {
        const Size screen = Director::getInstance()->getWinSize();
        MenuItemImage* item =
            MenuItemImage::create(kBannerImage, kBannerImage, this, &BriskHouseAdsX::BHA_BannerClicked);
        // Centred across and half its own height below the top: a banner 100 high on a screen 800
        // high is placed at 750.
        item->setPosition(screen.width * 0.5f, screen.height - item->getContentSize().height * 0.5f);
        bannerMenu_ = Menu::create(item);
    }
    bannerMenu_->setPosition(0, 0);
    // The banner is not added to a scene here; visit does that as soon as a scene is running.
    Director::getInstance()->setNotificationNode(this);
}

void BriskHouseAdsX::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (bannerMenu_ && scene) {
        // After a scene change the banner is left on the old scene, or on none once that is gone.
        Node* parent = bannerMenu_->getParent();
        if (!parent || !parent->isRunning()) {
            // A node can have only one parent, so it is detached first. Passing false skips the
            // cleanup, because the same menu is used again on the new scene.
            if (parent) bannerMenu_->removeFromParent(false);
            scene->addChild(bannerMenu_);
        }
    }
    if (interstitialMenu_ && !isInterstitialUp()) BHA_hideHouseInterstitialAd();
    Node::visit(renderer, parentToWorld);
}

// ---- Interstitial

bool BriskHouseAdsX::isInterstitialUp() const
{
    // Having a parent is not enough: a scene that has been left can still hold the menu, so the
    // parent must be running too.
    const Node* parent = interstitialMenu_ ? interstitialMenu_->getParent() : nullptr;
    return parent && parent->isRunning();
}

void BriskHouseAdsX::BHA_showHouseInterstitialAd()
{
    if (isInterstitialUp()) return;
    // What is left of one whose scene has gone goes first.
    BHA_hideHouseInterstitialAd();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("BriskHouseAdsX: no running scene to show the interstitial on");
        return;
    }
    const Size screen = Director::getInstance()->getWinSize();

    // Created before the menu enters the scene. The backdrop registers for touches on creation,
    // and a menu entering later is served ahead of it, which keeps the buttons usable.
    interstitialBackground_ = BriskHouseAdsBGX::create(Color4B(0, 0, 0, kBackdropOpacity), screen);
    scene->addChild(interstitialBackground_);

    MenuItemImage* item =
        MenuItemImage::create(kInterstitialImage, kInterstitialImage, this, &BriskHouseAdsX::BHA_InterstitialClicked);
    item->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    item->setScale(1.0f, 0.8f);
    const Size itemSize = item->getContentSize();

    MenuItemImage* close = MenuItemImage::create(kCloseImage, kCloseImage, this, &BriskHouseAdsX::BHA_CrossClicked);
    const Size closeSize = close->getContentSize();
    // The button is a child of the item, so it is placed in the item's own space and follows its
    // scale and slide. For an item 600 wide and a button 50 wide, x is 600 - 30 = 570.
    close->setPosition(itemSize.width - closeSize.width * 0.6f, itemSize.height - closeSize.height * 0.6f);
    Menu* closeMenu = Menu::create(close);
    closeMenu->setPosition(0, 0);
    item->addChild(closeMenu);

    Sprite* badge = Sprite::createOrBlank(kStoreBadgeImage);
    badge->setPosition(badge->getContentSize().width * 1.85f, itemSize.height * 0.32f);
    item->addChild(badge);

    interstitialMenu_ = Menu::create(item);
    // Starts one screen height up and then slides down to (0, 0), overshooting slightly before it
    // settles. The z order of 1 keeps it above the backdrop.
    interstitialMenu_->setPosition(0, screen.height);
    scene->addChild(interstitialMenu_, 1);
    interstitialMenu_->runAction(EaseBackOut::create(MoveTo::create(kSlideSeconds, Point(0, 0))));
}

// Can be called at any time, since parts that are absent are skipped. The backdrop leaves the
// touch dispatch before its reference is dropped, while the pointer is still valid.
void BriskHouseAdsX::BHA_hideHouseInterstitialAd()
{
    if (interstitialBackground_) {
        Director::getInstance()->getTouchDispatcher().removeDelegate(interstitialBackground_.get());
        interstitialBackground_->removeFromParent(true);
        interstitialBackground_.reset();
    }
    if (interstitialMenu_) {
        interstitialMenu_->removeFromParent(true);
        interstitialMenu_.reset();
    }
}

// ---- Buttons and the store

void BriskHouseAdsX::BHA_BannerClicked(Ref*) { BHA_GotoStore(); }

void BriskHouseAdsX::BHA_InterstitialClicked(Ref*)
{
    // Nothing comes back from the store request, so the interstitial closes whatever becomes of
    // it.
    BHA_GotoStore();
    BHA_hideHouseInterstitialAd();
}

void BriskHouseAdsX::BHA_CrossClicked(Ref*) { BHA_hideHouseInterstitialAd(); }

void BriskHouseAdsX::BHA_GotoStore()
{
    // The lambda captures nothing, so it does not depend on this object whenever it runs. The
    // temporary string lives until openURL returns, which keeps its c_str() valid for the call.
    AppExit::whenAllowed([] { LinkOpenerX::openURL(storeSearchLink(BuildSettings::kStorePublisherName).c_str()); });
}

std::string BriskHouseAdsX::storeSearchLink(const std::string& publisher)
{
    // Encoding keeps spaces and characters such as & from breaking the query: "Blue Fox" ends up
    // as Blue%20Fox.
    return "market://search?q=pub:" + urlEncode(publisher);
}
