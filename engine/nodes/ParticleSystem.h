#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ParticleFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

// Free: particles stay where they were emitted when the emitter moves afterwards.
// Relative: they move with the emitter.
enum class ParticlePositionType { Free, Relative };

// An emitter read from a particle description file. It emits maxParticles / lifespan particles
// per second while active, for its duration (for ever when negative), and draws them in one
// batch. Every random draw comes from the shared seeded random source.
class ParticleSystem : public Node {
public:
    struct Particle {
        // From the emitter's origin, in its own (unscaled) space.
        Point position;
        // The spread of the source: radius emitters circle around it.
        Point start;
        // Where the emitter's origin was in the world when the particle left (free particles).
        Point emittedFrom;
        Point direction; // gravity emitters: velocity
        float radialAccel = 0;
        float tangentialAccel = 0;
        float angle = 0; // radius emitters: radians
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
    };

    // Nothing, with a log line, when the file is missing or is not a particle description.
    static ParticleSystem* create(const std::string& file);
    // `folder` is where the description's texture file name is looked up first.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& folder = {});
    bool initWithConfig(const ParticleConfig& config, const std::string& folder);

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setTexture(Texture* texture) { texture_ = texture; }
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    void addPictures(std::vector<RefPtr<Texture>>& pictures) const override { addPicture(pictures, texture_); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    // Once stopped and with every particle gone, the system leaves its parent.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    // Stops emitting; the particles out already live on.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    const ParticleConfig& getConfig() const { return config_; }
    float getEmissionRate() const { return emissionRate_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

private:
    void loadTexture(const std::string& folder);
    void addParticle();
    void advanceParticle(Particle& p, float dt) const;

    ParticleConfig config_;
    float duration_ = -1;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    BlendMode blend_ = BlendMode::Normal;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
};

} // namespace engine
