/*
 * Checks that SecretMask::hide covers the build's private values and leaves other text as it was.
 * One test runs through a table of those values, with numeric ids turned into the decimal text
 * that would appear in a logged call, and the other passes in ordinary texts.
 */
#include "bridge/SecretMask.h"
#include "bridge/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every id, token, secret and signature of the build, as it crosses to Java.
const std::string kEveryPrivateValue[] = {
    BuildSettings::kTrackingId,
    BuildSettings::kLeadboltBannerId,
    BuildSettings::kLeadboltNotificationId,
    BuildSettings::kLeadboltAppWallId,
    BuildSettings::kInMobiPropertyId,
    std::to_string(BuildSettings::kInMobiLargeBannerId),
    std::to_string(BuildSettings::kInMobiMediumBannerId),
    std::to_string(BuildSettings::kInMobiSmallBannerId),
    std::to_string(BuildSettings::kInMobiInterstitialId),
    std::to_string(BuildSettings::kHeyzapNumber),
    BuildSettings::kPlayHavenToken,
    BuildSettings::kPlayHavenSecret,
    BuildSettings::kChartboostAppId,
    BuildSettings::kChartboostAppSignature,
    BuildSettings::kAdColonyAppId,
    BuildSettings::kAdMobBannerUnitId,
    BuildSettings::kVungleAppId,
};

TEST(SecretMask, HidesEveryPrivateValueWhereverItStands)
{
    for (const std::string& secret : kEveryPrivateValue) {
        SCOPED_TRACE(secret);
        // The value stands twice in the line so that hiding only the first occurrence would fail.
        const std::string masked = SecretMask::hide("Java x.y(" + secret + ", " + secret + ")");
        // Each character becomes one asterisk, so the line keeps its length: an eight-character
        // value leaves eight asterisks.
        EXPECT_EQ(masked, "Java x.y(" + std::string(secret.size(), '*') + ", " + std::string(secret.size(), '*') + ")");
    }
}

TEST(SecretMask, LeavesOtherTextAlone)
{
    // The privacy page and the support address also come from the build settings, but they are
    // meant to be seen and must stay readable.
    for (const std::string text : {"", "Game_Play BootUp FirstSession", BuildSettings::kPrivacyUrl,
                                   BuildSettings::kSupportEmail, "market://search?q=pub:Example"}) {
        EXPECT_EQ(SecretMask::hide(text), text);
    }
}

} // namespace
