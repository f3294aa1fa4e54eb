#pragma once

#include "core/Character.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

#include <optional>

class Hair;

// One of the four playable girls: a body picture carrying her eyes, blinking eyes and lips, and
// her default hair for the washing scene.
class Girl : public Character {
public:
    // The tag of the blinking eyes on the figure, which the salon finds to restart them.
    static constexpr int kEyeBlinkTag = 10;

    static Girl* create();
    static Girl* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                        float scale, const std::string& extraText, const engine::Color3B& colour,
                        const engine::Point& referencePoint);

    // Her asset folder under "Characters/", e.g. "girl_1".
    std::string getInGameImageName() const override;
    // Her picture on the selection screen.
    std::string getGridImageName() const override;

    // A new figure each call. The blinking pause (1, 2 or 3 s) is drawn once per figure.
    engine::Sprite* getCharacterImage() override;
    // Placed for the last figure made; add it to that figure.
    engine::Sprite* getDefaultHair();
    void animateCharacter() override {}
    void playCharacterSound() override {}
    void setEyesToCenter(const engine::Point&) override {}
    // Her eyes follow nothing.
    void setEyesPosition(const engine::Point&) override {}
    // Replaces her strands with a fresh layout: every visit of the salon starts from it.
    void getHairData() override;
    const engine::RefVector<Hair>& getHairLayout() const { return hairLayout_; }
    // Lets the strands go once the salon is left, and with them the strand sheet.
    void dropHairData();

protected:
    Girl() = default;
    ~Girl() override;

private:
    // A picture from her folder ("%s" in the pattern), or a blank sprite (after a log line)
    // when the file is missing.
    engine::Sprite* picture(const char* pattern) const;
    bool isOneOfTheGirls() const;

    // Only the size of the last body is kept: the figure belongs to the scene that shows it and
    // may be gone by the time the default hair is asked for.
    std::optional<engine::Size> lastBodySize_;
    engine::RefVector<Hair> hairLayout_;
};
