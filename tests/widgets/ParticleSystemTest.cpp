/*
 * Checks how particle descriptions are read, how emitters behave over time and what they draw. A
 * test usually takes the key table from fountain(), changes a few entries and turns it into
 * property-list text with plist(). That text goes either straight to the parser through parse() or
 * into a file from which emitter() creates a system. Running systems are moved on with advance()
 * and judged by their particle list or by the batches of drawFrame(). Randomness comes from one
 * shared generator, so a run can be repeated only after seeding it again.
 */
#include "WidgetTestSupport.h"

#include "engine/nodes/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/services/Random.h"
#include "tests/services/LogCapture.h"

#include <cstdio>
#include <zlib.h>

#include <iterator>
#include <map>
#include <sstream>

using namespace engine;

namespace {

using Keys = std::map<std::string, std::string>;

// A gravity emitter: 50 particles living 1 s, thrown upwards, for 0.5 s.
Keys fountain()
{
    // Values are kept as text so that a test can put in something that is no number. The emission
    // rate follows from two of them: 50 particles over a life of 1 s make 50 a second, so about 25
    // leave during the 0.5 s.
    return {{"maxParticles", "50"},      {"duration", "0.5"},
            {"particleLifespan", "1"},   {"angle", "90"},
            {"angleVariance", "30"},     {"speed", "100"},
            {"speedVariance", "20"},     {"gravityy", "-50"},
            {"startParticleSize", "16"}, {"startParticleSizeVariance", "4"},
            {"finishParticleSize", "4"}, {"startColorRed", "1"},
            {"startColorGreen", "0.5"},  {"startColorBlue", "0.25"},
            {"startColorAlpha", "1"},    {"startColorVarianceAlpha", "0.2"},
            {"finishColorAlpha", "0"},   {"sourcePositionVariancex", "10"},
            {"emitterType", "0"}};
}

// The map keeps its keys sorted, so equal tables give equal text. Values are written unescaped and
// must not contain characters that mean something in XML.
std::string plist(const Keys& keys)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        // These two keys are written as strings and all others as reals, whole numbers such as
        // maxParticles included. Another key with a text value would have to be added here.
        const bool text = key == "textureFileName" || key == "textureImageData";
        out << "<key>" << key << "</key>" << (text ? "<string>" : "<real>") << value << (text ? "</string>" : "</real>")
            << "\n";
    }
    out << "</dict></plist>\n";
    return out.str();
}

// The text goes in with its length, so an empty string is passed on as zero bytes. On refusal the
// result is empty and `error` holds the reason.
std::optional<ParticleConfig> parse(const std::string& text, std::string& error)
{
    return parseParticleConfig(reinterpret_cast<const unsigned char*>(text.data()), text.size(), error);
}

std::string base64(const std::vector<unsigned char>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes form a 24-bit number that is cut into four 6-bit indices. Missing bytes count as
    // zero and their characters become '='. A single byte 255, for example, gives n = 0xFF0000,
    // indices 63 and 48, and the text "/w==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

std::vector<unsigned char> gzip(const std::vector<unsigned char>& bytes)
{
    z_stream stream{};
    // Adding 16 to the window size of 15 bits makes zlib write a gzip header and trailer instead
    // of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound needs the initialised stream, since it depends on the settings chosen above. With
    // room for the whole result, one deflate() call with Z_FINISH is enough and no loop is needed.
    std::vector<unsigned char> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<unsigned char*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from its estimated size down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class ParticleSystemTest : public WidgetFixture {
protected:
    ParticleSystem* emitter(const Keys& keys, const std::string& name = "fountain.plist")
    {
        return ParticleSystem::create(writeFile(name, plist(keys)));
    }
    std::vector<unsigned char> pngBytes(int wide, int high, const std::vector<unsigned char>& rgba)
    {
        // The empty file is written only to obtain a path in the place where the fixture keeps its
        // files. writePng() then fills it, and the bytes are read back in binary mode so that none
        // are translated.
        const std::string path = writeFile("picture.png", "");
        EXPECT_TRUE(writePng(path, wide, high, rgba));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every particle's place and look after `seconds` from a given seed.
    std::vector<float> run(unsigned seed, float seconds)
    {
        // Seeding comes before the system is created, so that every random number it draws belongs
        // to this run.
        Random::shared().srand(seed);
        ParticleSystem* system = emitter(fountain());
        scene()->addChild(system);
        advance(seconds);
        std::vector<float> values;
        for (const auto& p : system->getParticles())
            values.insert(values.end(), {p.position.x, p.position.y, p.size, p.color.a, p.timeToLive});
        // Taken out so that a second run in the same test starts with the scene as the first one
        // found it. The values were copied before.
        system->removeFromParent();
        return values;
    }
};

TEST_F(ParticleSystemTest, ReadsEveryKeyOfTheDescription)
{
    Keys keys = fountain();
    // Inserting into a map leaves existing keys as they are. angleVariance is already in the
    // fountain with the same value, so its entry changes nothing; the others are new.
    keys.insert({{"angleVariance", "30"},
                 {"particleLifespanVariance", "0.25"},
                 {"gravityx", "3"},
                 {"radialAcceleration", "5"},
                 {"radialAccelVariance", "6"},
                 {"tangentialAcceleration", "7"},
                 {"tangentialAccelVariance", "8"},
                 {"finishParticleSizeVariance", "2"},
                 {"rotationStart", "10"},
                 {"rotationStartVariance", "11"},
                 {"rotationEnd", "12"},
                 {"rotationEndVariance", "13"},
                 {"finishColorVarianceBlue", "0.3"},
                 {"sourcePositionx", "160"},
                 {"sourcePositiony", "240"},
                 {"sourcePositionVariancey", "9"},
                 {"blendFuncSource", "770"},
                 {"blendFuncDestination", "1"},
                 {"maxRadius", "100"},
                 {"maxRadiusVariance", "10"},
                 {"minRadius", "5"},
                 {"rotatePerSecond", "90"},
                 {"rotatePerSecondVariance", "15"},
                 {"textureFileName", "spark.png"}});
    std::string error;
    const auto config = parse(plist(keys), error);
    ASSERT_TRUE(config) << error;
    // The radius settings are expected here although the emitter is of the gravity kind: they are
    // read whatever the mode.
    const std::pair<float, float> read[] = {
        {config->maxParticles, 50},
        {config->duration, 0.5f},
        {config->angle, 90},
        {config->angleVariance, 30},
        {config->speed, 100},
        {config->speedVariance, 20},
        {config->lifespan, 1},
        {config->lifespanVariance, 0.25f},
        {config->gravity.x, 3},
        {config->gravity.y, -50},
        {config->radialAcceleration, 5},
        {config->radialAccelVariance, 6},
        {config->tangentialAcceleration, 7},
        {config->tangentialAccelVariance, 8},
        {config->startSize, 16},
        {config->startSizeVariance, 4},
        {config->finishSize, 4},
        {config->finishSizeVariance, 2},
        {config->rotationStart, 10},
        {config->rotationStartVariance, 11},
        {config->rotationEnd, 12},
        {config->rotationEndVariance, 13},
        {config->startColor.g, 0.5f},
        {config->startColorVariance.a, 0.2f},
        {config->finishColor.a, 0},
        {config->finishColorVariance.b, 0.3f},
        {config->sourcePosition.x, 160},
        {config->sourcePosition.y, 240},
        {config->sourcePositionVariance.x, 10},
        {config->sourcePositionVariance.y, 9},
        {config->blendSource, 770},
        {config->blendDestination, 1},
        {config->maxRadius, 100},
        {config->maxRadiusVariance, 10},
        {config->minRadius, 5},
        {config->rotatePerSecond, 90},
        {config->rotatePerSecondVariance, 15},
    };
    // The table carries no names, so the index printed with a failure is what leads to the field.
    for (std::size_t i = 0; i < std::size(read); ++i) EXPECT_FLOAT_EQ(read[i].first, read[i].second) << "entry " << i;
    EXPECT_EQ(config->textureFileName, "spark.png");
    EXPECT_EQ(config->mode, EmitterMode::Gravity);
}

TEST_F(ParticleSystemTest, DamagedDescriptionsAreRefused)
{
    // Replaces one key in an otherwise good description, so that the refusal can only come from
    // that key.
    auto with = [](const char* key, const char* value) {
        Keys keys = fountain();
        keys[key] = value;
        return plist(keys);
    };
    // The text cut at 120 characters ends inside the closing tag of its second key, angleVariance,
    // after one complete entry. The number rows fail for different reasons: "fast" is no number,
    // 1e999 is beyond the range of a double, and "nan" is accepted by the usual C conversions, so
    // it needs a check of its own.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"not XML", "\x89PNG garbage"},
        {"cut short", plist(fountain()).substr(0, 120)},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>"},
        {"no maxParticles", "<plist><dict><key>duration</key><real>1</real></dict></plist>"},
        {"a word for a number", with("speed", "fast")},
        {"a number too large", with("angle", "1e999")},
        {"not a number", with("angle", "nan")},
        {"unknown emitter", with("emitterType", "7")},
        {"picture not base64", with("textureImageData", "@@@@")},
        {"picture not compressed", with("textureImageData", "AAAAAAAAAAAA")},
    };
    for (const auto& [name, text] : damaged) {
        std::string error;
        EXPECT_FALSE(parse(text, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST_F(ParticleSystemTest, AMissingOrBrokenFileGivesNothingAndALogLine)
{
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("Particles/no-such-effect.plist"), nullptr);
    EXPECT_TRUE(log.contains("no-such-effect.plist"));
    // Emptied so that the next check sees only what the second create() logged.
    log.clear();
    EXPECT_EQ(ParticleSystem::create(writeFile("broken.plist", "<plist><dict><key>")), nullptr);
    EXPECT_TRUE(log.contains("broken.plist"));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    const auto first = run(42, 0.4f);
    const auto again = run(42, 0.4f);
    const auto other = run(43, 0.4f);
    // Two empty lists would also be equal, so the comparison means something only if particles
    // were emitted.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespanEachSecond)
{
    Keys keys = fountain();
    // A duration of -1 makes the emitter run without end, which the last check confirms after 2.5
    // s.
    keys["duration"] = "-1";
    ParticleSystem* system = emitter(keys);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50);
    scene()->addChild(system);
    advance(0.5f);
    // 0.5 s at 50 a second make 25; the margin of one allows for how the frames fall. Later the
    // count levels off, because each particle dies after 1 s and no more than 50 can be alive.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 25, 1);
    advance(2);
    EXPECT_LE(system->getParticleCount(), 50u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, AFiniteSystemEndsAndRemovesItselfWhenAsked)
{
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "removes itself" : "stays");
        ParticleSystem* system = emitter(fountain());
        // Replaces the 0.5 s from the description before the system starts to run.
        system->setDuration(0.25f);
        system->setAutoRemoveOnFinish(autoRemove);
        scene()->addChild(system);
        // At 0.3 s emission is over, but the particles live for 1 s. The system must stay in the
        // scene until the last of them is gone.
        advance(0.3f);
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent(), scene());
        // This brings the clock to 1.4 s. A particle emitted at 0.25 s has died by 1.25 s, so
        // nothing is left to show.
        advance(1.1f);
        // Asks the scene and not the system, which may no longer exist once it has removed itself.
        EXPECT_EQ(scene()->getChildrenCount(), autoRemove ? 0u : 1u);
        // Clears away the system that stays, so that both rounds leave an empty scene.
        scene()->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, StopAndResetControlEmission)
{
    Keys keys = fountain();
    keys["duration"] = "-1";
    ParticleSystem* system = emitter(keys);
    scene()->addChild(system);
    advance(0.2f);
    system->stopSystem();
    const std::size_t count = system->getParticleCount();
    // The count can only stay equal if nothing is emitted and nothing dies. The oldest particle is
    // 0.4 s old at the end of this wait, well short of its 1 s.
    advance(0.2f);
    EXPECT_EQ(system->getParticleCount(), count);
    system->resetSystem();
    // The reset takes the living particles away at once, without waiting for a frame, and lets
    // emission begin again.
    EXPECT_EQ(system->getParticleCount(), 0u);
    advance(0.2f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

// Effects start at touches: a description is read once, not at every new system.
TEST_F(ParticleSystemTest, ADescriptionIsReadOnce)
{
    const std::string path = writeFile("once.plist", plist(fountain()));
    ASSERT_NE(ParticleSystem::create(path), nullptr);
    // With the file gone, the second create() can succeed only from what the first one kept.
    std::remove(path.c_str());
    ParticleSystem* again = ParticleSystem::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->getEmissionRate(), 50);
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatchWithItsBlendMode)
{
    Keys keys = fountain();
    keys["blendFuncDestination"] = "1";
    ParticleSystem* system = emitter(keys);
    system->setPosition({384, 512}); // every particle on the screen
    scene()->addChild(system);
    // Short enough that emission is still going on and no particle has died, so there is something
    // to draw. One batch for all of them is what keeps an effect cheap.
    advance(0.3f);
    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].quads.size(), system->getParticleCount());
    EXPECT_EQ(batches[0].blend, BlendMode::Additive);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMoves)
{
    // Ten particles living 5 s: one every 0.5 s, the first after 0.5 s.
    Keys still = {{"maxParticles", "10"},
                  {"duration", "-1"},
                  {"particleLifespan", "5"},
                  {"startParticleSize", "10"},
                  {"finishParticleSize", "-1"}};
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        ParticleSystem* system = emitter(still);
        system->setPositionType(type);
        system->setPosition({100, 100});
        scene()->addChild(system);
        // Falls between the first particle at 0.5 s and the second at 1 s, so exactly one is
        // alive.
        advance(0.55f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // The emitter moves only after the birth. The free particle is then drawn at x 100, where
        // it was born, and the relative one at 300, along with the emitter.
        system->setPosition({300, 100});
        const auto& batches = drawFrame();
        ASSERT_EQ(batches.size(), 1u);
        const Quad& q = batches[0].quads[0];
        // Corners 0 and 3 lie opposite each other, so their mean is the centre of the quad.
        const float centreX = (q.corners[0].x + q.corners[3].x) / 2;
        EXPECT_FLOAT_EQ(centreX, type == ParticlePositionType::Free ? 100 : 300);
        EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 10);
        scene()->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, ScaleSizesTheParticlesAndTheirPaths)
{
    Keys keys = {{"maxParticles", "10"},
                 {"duration", "-1"},
                 {"particleLifespan", "5"},
                 {"startParticleSize", "10"},
                 {"finishParticleSize", "-1"},
                 {"speed", "60"},
                 {"angle", "0"}};
    ParticleSystem* system = emitter(keys);
    // Halves the drawn quad from 10 to 5 and the drawn path as well, while the positions in the
    // particle list stay unscaled.
    system->setScale(0.5f);
    system->setPosition({100, 100});
    scene()->addChild(system);
    // Ten particles over 5 s are two a second, so only the one born at 0.5 s exists. At a speed of
    // 60 it has gone about 24 units in its 0.4 s, which the scale turns into about 12 on the
    // screen.
    advance(0.9f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const Quad& q = drawFrame().at(0).quads.at(0);
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 5, 1e-4);
    // The centre of the quad less the emitter's x of 100 leaves the distance covered.
    const float travelled = (q.corners[0].x + q.corners[3].x) / 2 - 100;
    EXPECT_NEAR(travelled, 0.5f * system->getParticles()[0].position.x, 1e-3);
}

TEST_F(ParticleSystemTest, RadiusEmittersCircleTheSource)
{
    // The radius shrinks from 80 to 0 over a life of 2 s, which is 40 a second. After 0.2 s a
    // particle is still about 72 from the source, between the limits of 60 and 80 checked below;
    // the extra 0.01 is for rounding.
    Keys keys = {{"maxParticles", "20"}, {"duration", "-1"}, {"particleLifespan", "2"},  {"emitterType", "1"},
                 {"maxRadius", "80"},    {"minRadius", "0"}, {"rotatePerSecond", "180"}, {"angleVariance", "180"}};
    ParticleSystem* system = emitter(keys);
    scene()->addChild(system);
    step();
    advance(0.2f);
    for (const auto& p : system->getParticles()) {
        EXPECT_LE(p.position.length(), 80.01f);
        EXPECT_GT(p.position.length(), 60);
    }
}

TEST_F(ParticleSystemTest, TextureComesFromBesideTheFileOrFromEmbeddedData)
{
    // Two by three pixels of four bytes each. Several colours are larger than their alpha, such as
    // 200 beside 25, so the exact comparison would fail if colours came back multiplied by alpha.
    const std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0,   0,   255, 255,
                                               9,   9, 9, 9,   1, 2,   3, 4,   200, 100, 50,  25};
    const std::vector<unsigned char> png = pngBytes(2, 3, pixels);
    // The picture lies in the same folder as the description, which names it without a folder. It
    // is found only if the name is looked up from there.
    writeFile("effects/spark.png", std::string(png.begin(), png.end()));

    Keys byName = fountain();
    byName["textureFileName"] = "spark.png";
    ParticleSystem* named = emitter(byName, "effects/named.plist");
    ASSERT_NE(named, nullptr);
    ASSERT_NE(named->getTexture(), nullptr);
    // The pixels of a texture that came from a file are restored before they are compared; the
    // embedded ones below are read directly.
    ASSERT_TRUE(named->getTexture()->restorePixels());
    EXPECT_EQ(named->getTexture()->getPixels(), pixels);

    // Embedded data may be a compressed picture or the plain PNG, and both must give the same
    // pixels.
    for (const auto& data : {gzip(png), png}) {
        Keys embedded = fountain();
        // No such file is written, so the picture can only come from the embedded data.
        embedded["textureFileName"] = "not-shipped.png";
        embedded["textureImageData"] = base64(data);
        ParticleSystem* system = emitter(embedded, "embedded.plist");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
        EXPECT_EQ(system->getTexture()->getPixels(), pixels);
    }

    LogCapture log;
    // A description without a texture is no failure: the system is created, its texture is null,
    // and the log tells why.
    ParticleSystem* bare = emitter(fountain(), "bare.plist");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("names no texture"));
}

} // namespace
