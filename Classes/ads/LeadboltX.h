#pragma once

// Leadbolt on the Java side, reached through one shared instance that holds nothing.
class LeadboltX {
public:
    static LeadboltX* sharedLeadboltX();

    void startAds(const char* sectionId);
    void hideBannerAds();
    void startNotificationAds(const char* sectionId);
    void startAppWallAds(const char* sectionId);

private:
    LeadboltX() = default;
};
