#pragma once

#include "core/Character.h"
#include "core/GirlFace.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

#include <optional>

class Hair;

// One of the four playable girls: a body picture carrying her eyes, blinking eyes, lips and the
// chest she breathes with, and her default hair for the washing scene. Her face reacts on the last
// figure made.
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
    // The salon's starting hair, placed for the last figure made; add it to that figure.
    engine::Sprite* getDefaultHair();
    // The same hair wet, placed alike, for the wash from the shower to the towel.
    engine::Sprite* getWetHair();
    // She breathes and looks about.
    void animateCharacter() override;
    void playCharacterSound() override {}
    // Her pupils glance back to the middle.
    void setEyesToCenter(const engine::Point&) override;
    // Her pupils turn towards the point, in her figure's space, within the eye sockets.
    void setEyesPosition(const engine::Point& point) override;
    void showMouth(GirlFace::Mouth mouth) { face_.showMouth(mouth); }
    const GirlFace& getFace() const { return face_; }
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
    // A hair picture from her folder, placed on the last figure as the default hair is.
    engine::Sprite* placedHair(const char* pattern) const;

    // Only the size of the last body is kept: the figure belongs to the scene that shows it and
    // may be gone by the time the default hair is asked for.
    std::optional<engine::Size> lastBodySize_;
    GirlFace face_;
    engine::RefVector<Hair> hairLayout_;
};
