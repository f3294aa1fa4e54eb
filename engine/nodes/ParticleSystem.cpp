/*
 * Runs a particle emitter as a scene node: it reads a description, creates particles at a steady
 * rate, moves them and draws them as quads. create keeps parsed descriptions by file name, and
 * initWithConfig gives each system its own copy, from which it derives the emission rate, blend
 * mode and texture. While the node is in the running scene, update adds particles, advances or
 * drops the living ones, and may take the finished node out of its parent. draw then turns the
 * particle list into one batch of quads.
 */
#include "engine/nodes/ParticleSystem.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kAdditiveDestination = 1; // GL_ONE

float radians(float degrees) { return degrees * kPi / 180; }

float clamp01(float value) { return std::max(0.0f, std::min(1.0f, value)); }

// base + variance * a draw from -1..1
float vary(float base, float variance) { return base + variance * Random::shared().randomMinus1To1(); }

// Clamping both ends of a particle's life to 0..1 here keeps the colour steps computed from them
// within range.
Color4F varyColor(const Color4F& base, const Color4F& variance)
{
    const float r = clamp01(vary(base.r, variance.r));
    const float g = clamp01(vary(base.g, variance.g));
    const float b = clamp01(vary(base.b, variance.b));
    const float a = clamp01(vary(base.a, variance.a));
    return {r, g, b, a};
}

// Clamps first because colours are stepped frame by frame and may drift slightly past 0 or 1,
// which would wrap in eight bits. 0.5 gives 127.5, rounded to 128.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255)); }

// Keeps the slash, so "fx/fire.plist" gives "fx/" and a file name can be appended directly. A path
// with no slash gives an empty folder.
std::string folderOf(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    // Effects start at touches, many a second: each description is read and parsed once.
    static std::unordered_map<std::string, ParticleConfig> descriptions;
    if (auto known = descriptions.find(file); known != descriptions.end())
        return createWithConfig(known->second, folderOf(file));
    // Failures are not remembered: a file that cannot be read or parsed is tried again, and logged
    // again, at the next call.
    const auto data = FileUtils::getInstance()->getData(file);
    if (!data) {
        log("ParticleSystem: cannot read %s", file.c_str());
        return nullptr;
    }
    std::string error;
    const auto config = parseParticleConfig(data->data(), data->size(), error);
    if (!config) {
        log("ParticleSystem: %s is not a particle description: %s", file.c_str(), error.c_str());
        return nullptr;
    }
    return createWithConfig(descriptions.emplace(file, *config).first->second, folderOf(file));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& folder)
{
    return autoreleaseIfInitialised(new ParticleSystem(),
                                    [&](ParticleSystem& s) { return s.initWithConfig(config, folder); });
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& folder)
{
    if (!Node::init()) return false;
    config_ = config;
    // The parser caps the count already; the clamp here covers a config that did not come from it,
    // and keeps a negative count from becoming a huge size in reserve.
    config_.maxParticles = std::max(0, std::min(config.maxParticles, ParticleConfig::kMaxParticles));
    duration_ = config.duration;
    // The rate at which births balance deaths when the system is full: 50 particles living 2
    // seconds give 25 a second. Zero makes update skip emission altogether.
    emissionRate_ = config.lifespan > 0 ? static_cast<float>(config_.maxParticles) / config.lifespan : 0;
    if (emissionRate_ <= 0) log("ParticleSystem: no particle lifespan or count; it emits nothing");
    // The destination factor alone decides the blend mode; blendSource is not consulted.
    blend_ = config.blendDestination == kAdditiveDestination ? BlendMode::Additive : BlendMode::Normal;
    // The source position moves the node itself, so particle positions are kept relative to the
    // node's origin.
    setPosition(config.sourcePosition);
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    loadTexture(folder);
    // Frees this system's copy of the embedded picture once the texture has been made from it. It
    // must follow loadTexture, which reads the bytes; the copy in create's map keeps them for the
    // next system.
    config_.textureImage.clear();
    config_.textureImage.shrink_to_fit();
    return true;
}

// The named file next to the description first, then as an asset name, then the embedded
// picture. Without any the particles draw as plain coloured squares.
void ParticleSystem::loadTexture(const std::string& folder)
{
    FileUtils& files = *FileUtils::getInstance();
    const std::string& name = config_.textureFileName;
    if (!name.empty()) {
        for (const std::string& candidate : {folder + name, name}) {
            // A picture the cache holds by this name needs no look at the files.
            if ((texture_ = TextureCache::getInstance()->getTextureForKey(candidate))) return;
            if (!files.isFileExist(candidate)) continue;
            if ((texture_ = TextureCache::getInstance()->addImage(candidate))) return;
        }
    }
    if (!config_.textureImage.empty()) {
        Image image;
        if (image.initWithPngData(config_.textureImage.data(), config_.textureImage.size(), name)) {
            // Read before the call below, because the order in which arguments are evaluated is
            // unspecified and takePixels is one of them.
            const int wide = image.getWidth();
            const int high = image.getHeight();
            texture_ = Texture::create(wide, high, image.takePixels(), folder + name);
            if (texture_) return;
        }
    }
    if (name.empty() && config_.textureImage.empty()) {
        log("ParticleSystem: the description names no texture; particles draw untextured");
    } else {
        log("ParticleSystem: the texture %s cannot be loaded; particles draw untextured", name.c_str());
    }
}

bool ParticleSystem::setTexture(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // On failure the current texture stays in use.
    if (texture) texture_ = texture;
    return texture != nullptr;
}

// Ends emission only: particles already in flight live out their time in update. Use resetSystem
// to start again.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Starts over from an empty system, dropping particles still in flight.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// Draws a particle's start and end values at random and stores the change per second between them,
// so advanceParticle needs only multiplication by dt. For example, red going from 1 to 0 over 2
// seconds gets a step of -0.5.
void ParticleSystem::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, vary(config_.lifespan, config_.lifespanVariance));
    // Free particles keep the spot in the world they left from.
    p.emittedFrom = convertToWorldSpace(Point());
    p.start = Point(config_.sourcePositionVariance.x * Random::shared().randomMinus1To1(),
                    config_.sourcePositionVariance.y * Random::shared().randomMinus1To1());
    p.position = p.start;

    // Stands in for a zero lifetime so that the divisions below are defined. Such a particle is
    // dropped later in the same update.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = varyColor(config_.startColor, config_.startColorVariance);
    const Color4F end = varyColor(config_.finishColor, config_.finishColorVariance);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    // -1 is a marker and not a size, so it must be tested before the variance is applied.
    if (config_.finishSize != ParticleConfig::kSameAsStartSize) {
        const float endSize = std::max(0.0f, vary(config_.finishSize, config_.finishSizeVariance));
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = vary(config_.rotationStart, config_.rotationStartVariance);
    const float endRotation = vary(config_.rotationEnd, config_.rotationEndVariance);
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = radians(vary(config_.angle, config_.angleVariance));
    if (config_.mode == EmitterMode::Gravity) {
        const float speed = vary(config_.speed, config_.speedVariance);
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(config_.radialAcceleration, config_.radialAccelVariance);
        p.tangentialAccel = vary(config_.tangentialAcceleration, config_.tangentialAccelVariance);
    } else {
        p.radius = vary(config_.maxRadius, config_.maxRadiusVariance);
        const float endRadius = vary(config_.minRadius, config_.minRadiusVariance);
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite its name, because advanceParticle adds it to an angle
        // in radians.
        p.degreesPerSecond = radians(vary(config_.rotatePerSecond, config_.rotatePerSecondVariance));
        // The particle sits opposite to its angle: angle 0 with radius 100 puts it 100 points to
        // the left of its start.
        p.position = p.start + Point(-std::cos(angle) * p.radius, -std::sin(angle) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceParticle(Particle& p, float dt) const
{
    if (config_.mode == EmitterMode::Gravity) {
        const Point radial = p.position.normalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // The velocity changes first and the new velocity moves the particle. From rest, with
        // gravity -100 and dt 0.1, it becomes -10 and the particle drops 1 point in that step.
        p.direction += accel * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius, with the same signs as in addParticle; if the two
        // differed, particles would jump on their first step.
        p.position = p.start + Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    if (active_ && emissionRate_ > 0) {
        const float interval = 1 / emissionRate_;
        // No time is saved up while the system is full; otherwise a burst would follow as soon as
        // places came free.
        if (particles_.size() < capacity) emitCounter_ += dt;
        // Emits as many particles as the elapsed time calls for and carries the rest over. With an
        // interval of 0.04 and 0.1 seconds waiting, two are added and 0.02 remains.
        while (particles_.size() < capacity && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Comes after the emission, so even a duration of 0 lets the first frame emit. A negative
        // duration never stops by itself.
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advanceParticle(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest, so the order is
            // not kept. The index stays where it is, because the particle moved here has not been
            // advanced yet.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Kept alive until the frame's end: the scheduler is still calling into this node.
        retain();
        removeFromParent(true);
        // Balances the retain above.
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (particles_.empty()) return;
    // The emitter's scale and rotation apply to each particle around its own centre.
    const AffineTransform linear{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d, 0, 0};
    static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The corners run lower left, lower right, upper left, upper right. The v coordinate is 1 at
    // the bottom because y points up here while the picture's top is at v = 0.
    static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // The buffer is a member, so its memory is reused from frame to frame.
    quads_.clear();
    for (const Particle& p : particles_) {
        // A free particle is offset from the world point stored at its birth, so moving the
        // emitter leaves it behind; the others follow the node's full transform.
        const Point centre = positionType_ == ParticlePositionType::Free ? p.emittedFrom + linear.apply(p.position)
                                                                         : nodeToWorld.apply(p.position);
        const float half = p.size / 2;
        const float turn = radians(p.rotation); // clockwise
        const float cs = std::cos(turn);
        const float sn = std::sin(turn);
        const Color4B color(channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a));
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            const float x = kCorner[i][0] * half;
            const float y = kCorner[i][1] * half;
            // The particle's own turn is applied before the node's. At 90 degrees the point (1, 0)
            // becomes (0, -1), which is clockwise with y up.
            const Point corner = centre + linear.apply(Point(x * cs + y * sn, -x * sn + y * cs));
            quad.corners[i] = Vertex{corner.x, corner.y, kUv[i][0], kUv[i][1], color};
        }
        quads_.push_back(quad);
    }
    renderer.addQuads(texture_, blend_, quads_.data(), quads_.size());
}

} // namespace engine
