#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <string>

class BriskHouseAdsBGX;

namespace engine {
class Menu;
}

// The game's own ads for its maker's other games: a banner across the top of every scene and
// an interstitial that slides down over a dimmed backdrop. Tapping either searches the store.
// The banner rides on the director's notification node, which puts it back on each new scene.
class BriskHouseAdsX : public engine::Node {
public:
    static BriskHouseAdsX* create();
    static BriskHouseAdsX* sharedBriskHouseAdsX();

    // Asked again while up, each keeps the one that is up.
    void BHA_showHouseBannerAd();
    void BHA_showHouseInterstitialAd();
    void BHA_hideHouseInterstitialAd();

    void BHA_BannerClicked(engine::Ref* sender);
    void BHA_InterstitialClicked(engine::Ref* sender);
    void BHA_CrossClicked(engine::Ref* sender);
    void BHA_GotoStore();

    // The store's search for a publisher's games; the name is URL-encoded.
    static std::string storeSearchLink(const std::string& publisher);

    // Every frame: puts the banner on the running scene and forgets an interstitial whose
    // scene has gone.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    engine::Menu* getBannerMenu() const { return bannerMenu_.get(); }
    engine::Menu* getInterstitialMenu() const { return interstitialMenu_.get(); }
    BriskHouseAdsBGX* getInterstitialBackground() const { return interstitialBackground_.get(); }

protected:
    BriskHouseAdsX() = default;

private:
    bool isInterstitialUp() const;

    engine::RefPtr<engine::Menu> bannerMenu_;
    engine::RefPtr<engine::Menu> interstitialMenu_;
    // Held, so that removing it stays safe after the scene that showed it has gone.
    engine::RefPtr<BriskHouseAdsBGX> interstitialBackground_;
};
