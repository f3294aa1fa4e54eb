#pragma once

// The tags of the tool bar's buttons, by which the salon tells a tap apart. Colours and add-ons
// share one tag per row; the button's index in its row says which.
enum ToolTag : int {
    kDryerTag = 4,
    kCombTag = 5,
    kScissorsTag = 6,
    kTrimmerTag = 7,
    kOilTag = 8,
    kStraightenerTag = 9,
    kCurlerTag = 10,
    kColourTag = 12,
    kAddonTag = 14,
    kGlassesButtonTag = 15,
    kFlowerButtonTag = 16,
    kCapButtonTag = 17,
    kPinButtonTag = 18,
};
