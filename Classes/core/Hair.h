#pragma once

#include "core/BaseItem.h"

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

namespace engine {
class LayerColor;
class Sprite;
class SpriteSheet;
} // namespace engine

// The look of a strand; the value names its picture folder under "Hair/".
enum class TypeHair { Straight = 1, FullCurl = 2 };

// One hair strand hanging from a root on the girl's picture. The strand layer carries the
// picture and is what the length and the angle change; the reach layer beside it is an
// invisible box, never scaled or turned, that no tool reads. The tools test a copy of each
// strand's shape and tint (the salon's StrandTable) that every setter below marks stale through
// watchChanges. A strand takes no touches of its own. Final, so that the tools turning every
// strand at every event call its setters directly.
class Hair final : public BaseItem {
public:
    static Hair* create();
    static Hair* create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                        float scale, const std::string& extraText, const engine::Color3B& colour, float rotation,
                        float size, const engine::Point& root, std::int32_t drawOrder);

    // Only the strand layer's vertical scale follows the length; the node and the reach layer
    // keep theirs.
    void setHairSize(float size);
    // Keeps the angle normalised into [0, 360) but turns the strand layer by the angle as given;
    // the node itself never turns.
    void setRotation(float angle) override;
    // A change of look shows the new folder's picture with that folder's overlay over it. Every
    // strand picture is a frame of one sheet, so this only moves texture rectangles.
    void setHairType(TypeHair type);
    void setTint(const engine::Color3B& tint);
    // The angle the strand is drawn at: the tools' angle and the hair's motion over it (the
    // strand layer's drawn turn, which the tools, the table and the dumps never read).
    float getDrawnRotation() const;
    // Whoever keeps a copy of the strand's shape or tint gives a mark that every change made
    // through the strand raises; one watcher at a time, nullptr for none.
    void watchChanges(bool* changed) { changed_ = changed; }

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    std::string getAlphaImageName() const;

    // The tint given at creation. Tinting later, on the strand picture, leaves this.
    engine::Color3B getColor() const override { return colour_; }
    std::int32_t getDrawOrder() const { return drawOrder_; }
    float getHairRotation() const { return rotation_; }
    float getHairSize() const { return size_; }
    // Fractions of the size of the picture the strand hangs on.
    const engine::Point& getRoot() const { return root_; }
    TypeHair getHairType() const { return hairType_; }
    engine::LayerColor* getStrandLayer() const { return strandLayer_.get(); }
    engine::Sprite* getStrandSprite() const { return strandSprite_.get(); }
    // The untinted shine drawn over the strand picture and its overlay; none when its picture is
    // missing.
    engine::Sprite* getSheenSprite() const { return sheen_.get(); }
    engine::LayerColor* getReachLayer() const { return reachLayer_.get(); }

private:
    Hair() = default;

    static const char* folderOf(TypeHair type);
    // The sheet of every strand picture and overlay, packed from their own files on first use.
    static engine::SpriteSheet* pictures();
    bool build();
    void markChanged()
    {
        if (changed_) *changed_ = true;
    }

    engine::Color3B colour_ = engine::Color3B::black();
    std::int32_t drawOrder_ = 0;
    // Children of this node; held here as well so that they stay valid for the tools.
    engine::RefPtr<engine::LayerColor> strandLayer_;
    engine::RefPtr<engine::Sprite> strandSprite_;
    // Made with the strand so that a change of look allocates nothing; a child of the strand
    // sprite from the first change on.
    engine::RefPtr<engine::Sprite> overlay_;
    engine::RefPtr<engine::Sprite> sheen_;
    engine::RefPtr<engine::SpriteSheet> sheet_;
    engine::RefPtr<engine::LayerColor> reachLayer_;
    float rotation_ = 0;
    float size_ = 0;
    engine::Point root_;
    TypeHair hairType_ = TypeHair::Straight;
    bool* changed_ = nullptr;
};
