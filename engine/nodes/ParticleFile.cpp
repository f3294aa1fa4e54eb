/*
 * Turns an XML property list held in memory into a ParticleConfig. The parser walks the
 * dictionary's children as pairs of a key element and the value element after it, reduces the
 * value to text, and lets applyValue store it in the config. Plain numbers go through a table from
 * key to field; the texture, the counts and the modes have branches of their own. A failing step
 * writes its reason to the shared error string and returns false, which drops the whole config, so
 * a caller gets no half-filled one.
 */
#include "engine/nodes/ParticleFile.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// An embedded picture larger than this after inflating is refused.
constexpr std::size_t kMaxInflatedSize = 32u << 20;

using FloatField = float& (*)(ParticleConfig&);

// Pairs a property list key with a function that returns a reference to the matching float. A
// function rather than a member pointer, because a member pointer cannot reach into nested fields
// such as startColor.r.
struct NumberKey {
    const char* key;
    FloatField field;
};

// The lambda captures nothing, which is what lets it convert to the plain function pointer
// FloatField.
#define TRESSLY_FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }
// Keys are matched exactly, upper and lower case included. A new float setting needs a row here
// and a field in ParticleConfig; without the row its key is skipped silently.
const NumberKey kNumberKeys[] = {
    {"duration", TRESSLY_FIELD(duration)},
    {"angle", TRESSLY_FIELD(angle)},
    {"angleVariance", TRESSLY_FIELD(angleVariance)},
    {"particleLifespan", TRESSLY_FIELD(lifespan)},
    {"particleLifespanVariance", TRESSLY_FIELD(lifespanVariance)},
    {"startParticleSize", TRESSLY_FIELD(startSize)},
    {"startParticleSizeVariance", TRESSLY_FIELD(startSizeVariance)},
    {"finishParticleSize", TRESSLY_FIELD(finishSize)},
    {"finishParticleSizeVariance", TRESSLY_FIELD(finishSizeVariance)},
    {"rotationStart", TRESSLY_FIELD(rotationStart)},
    {"rotationStartVariance", TRESSLY_FIELD(rotationStartVariance)},
    {"rotationEnd", TRESSLY_FIELD(rotationEnd)},
    {"rotationEndVariance", TRESSLY_FIELD(rotationEndVariance)},
    {"startColorRed", TRESSLY_FIELD(startColor.r)},
    {"startColorGreen", TRESSLY_FIELD(startColor.g)},
    {"startColorBlue", TRESSLY_FIELD(startColor.b)},
    {"startColorAlpha", TRESSLY_FIELD(startColor.a)},
    {"startColorVarianceRed", TRESSLY_FIELD(startColorVariance.r)},
    {"startColorVarianceGreen", TRESSLY_FIELD(startColorVariance.g)},
    {"startColorVarianceBlue", TRESSLY_FIELD(startColorVariance.b)},
    {"startColorVarianceAlpha", TRESSLY_FIELD(startColorVariance.a)},
    {"finishColorRed", TRESSLY_FIELD(finishColor.r)},
    {"finishColorGreen", TRESSLY_FIELD(finishColor.g)},
    {"finishColorBlue", TRESSLY_FIELD(finishColor.b)},
    {"finishColorAlpha", TRESSLY_FIELD(finishColor.a)},
    {"finishColorVarianceRed", TRESSLY_FIELD(finishColorVariance.r)},
    {"finishColorVarianceGreen", TRESSLY_FIELD(finishColorVariance.g)},
    {"finishColorVarianceBlue", TRESSLY_FIELD(finishColorVariance.b)},
    {"finishColorVarianceAlpha", TRESSLY_FIELD(finishColorVariance.a)},
    {"sourcePositionx", TRESSLY_FIELD(sourcePosition.x)},
    {"sourcePositiony", TRESSLY_FIELD(sourcePosition.y)},
    {"sourcePositionVariancex", TRESSLY_FIELD(sourcePositionVariance.x)},
    {"sourcePositionVariancey", TRESSLY_FIELD(sourcePositionVariance.y)},
    {"speed", TRESSLY_FIELD(speed)},
    {"speedVariance", TRESSLY_FIELD(speedVariance)},
    {"gravityx", TRESSLY_FIELD(gravity.x)},
    {"gravityy", TRESSLY_FIELD(gravity.y)},
    {"radialAcceleration", TRESSLY_FIELD(radialAcceleration)},
    {"radialAccelVariance", TRESSLY_FIELD(radialAccelVariance)},
    {"tangentialAcceleration", TRESSLY_FIELD(tangentialAcceleration)},
    {"tangentialAccelVariance", TRESSLY_FIELD(tangentialAccelVariance)},
    {"maxRadius", TRESSLY_FIELD(maxRadius)},
    {"maxRadiusVariance", TRESSLY_FIELD(maxRadiusVariance)},
    {"minRadius", TRESSLY_FIELD(minRadius)},
    {"minRadiusVariance", TRESSLY_FIELD(minRadiusVariance)},
    {"rotatePerSecond", TRESSLY_FIELD(rotatePerSecond)},
    {"rotatePerSecondVariance", TRESSLY_FIELD(rotatePerSecondVariance)},
};
#undef TRESSLY_FIELD

// The text of a <real>, <integer>, <string>, <true/> or <false/> value.
std::optional<std::string> valueText(const pugi::xml_node& value)
{
    // An absent value gives a null node, whose name is empty, so a key at the end of the
    // dictionary falls through to nullopt. Nested arrays and dictionaries do the same.
    const std::string type = value.name();
    if (type == "true") return std::string("1");
    if (type == "false") return std::string("0");
    if (type == "real" || type == "integer" || type == "string") return std::string(value.child_value());
    return std::nullopt;
}

// Takes the text as one number with optional white space around it: " 12.5 " gives 12.5, while
// "12px", "nan" and an empty text are refused.
bool parseNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    out = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(out)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

// Appends the decoded bytes to out. White space may stand anywhere, since property lists wrap long
// data; other characters outside the alphabet fail, as does text that yields no byte.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out)
{
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (std::isspace(c))
            continue;
        else
            return false;
        // After the first '=' only more '=' or white space may follow.
        if (padding) return false;
        // Six bits come in per character and a byte leaves once eight are waiting. For "TW" the
        // values are 19 and 22: 19 * 64 + 22 = 1238 with 12 bits, and 1238 >> 4 = 77, the letter
        // M, with 4 bits left over. Bytes already sent stay in the high bits until they are
        // shifted out, hence the mask on output.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return !out.empty();
}

// gzip or zlib data, told apart by its header.
bool inflateAll(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    z_stream stream{};
    // 15 is the largest window; adding 32 makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that ends too early lands here: with nothing left to read, inflate reports
        // Z_BUF_ERROR, so cut-off data fails instead of looping.
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after each chunk, so out passes the limit by at most one chunk before the loop
        // ends. The status is overwritten even if the stream has just ended, so an oversized
        // picture fails too.
        if (out.size() > kMaxInflatedSize) status = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

bool decodeEmbeddedPicture(const std::string& text, std::vector<std::uint8_t>& out, std::string& error)
{
    std::vector<std::uint8_t> raw;
    if (!decodeBase64(text, raw)) {
        error = "textureImageData is not base64";
        return false;
    }
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
    // A PNG stored without compression is taken as it is. Other data has to inflate, and whether
    // the result is a picture is left to the code that loads it.
    if (raw.size() >= 4 && std::memcmp(raw.data(), kPngSignature, 4) == 0) {
        out = std::move(raw);
        return true;
    }
    if (!inflateAll(raw, out)) {
        error = "textureImageData does not inflate";
        return false;
    }
    return true;
}

// Stores one value. A key that no branch knows returns true and is ignored, so files with extra
// settings still load; false means that the value is bad and error is set.
bool applyValue(ParticleConfig& config, const std::string& key, const std::string& text, std::string& error)
{
    if (key == "textureFileName") {
        config.textureFileName = text;
        return true;
    }
    if (key == "textureImageData") return text.empty() || decodeEmbeddedPicture(text, config.textureImage, error);

    double number = 0;
    auto numberOrError = [&]() {
        // The limit on the magnitude comes first because converting a double beyond the float
        // range to float is undefined.
        if (parseNumber(text, number) && std::fabs(number) <= std::numeric_limits<float>::max()) return true;
        error = "the value of " + key + " is not a number: " + text.substr(0, 40);
        return false;
    };
    for (const NumberKey& entry : kNumberKeys) {
        if (key != entry.key) continue;
        if (!numberOrError()) return false;
        entry.field(config) = static_cast<float>(number);
        return true;
    }
    if (key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" || key == "blendFuncDestination") {
        if (!numberOrError()) return false;
        // Clamped before the cast, since casting a double outside the int range is undefined. A
        // count of 25000 becomes 10000 and 12.7 becomes 12; blend factors such as 770 lie below
        // the cap and pass unchanged.
        const int value = number < 0                               ? 0
                          : number > ParticleConfig::kMaxParticles ? ParticleConfig::kMaxParticles
                                                                   : static_cast<int>(number);
        if (key == "maxParticles") config.maxParticles = value;
        if (key == "blendFuncSource") config.blendSource = value;
        if (key == "blendFuncDestination") config.blendDestination = value;
        if (key == "emitterType") {
            // Tests the number as read, not the clamped value: -1 and 0.5 would both turn into 0
            // there and pass as Gravity.
            if (number != 0 && number != 1) {
                error = "unknown emitterType " + text.substr(0, 20);
                return false;
            }
            config.mode = number == 0 ? EmitterMode::Gravity : EmitterMode::Radius;
        }
    }
    return true;
}

} // namespace

std::optional<ParticleConfig> parseParticleConfig(const unsigned char* data, std::size_t size, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    // A missing plist gives a null node whose child is null as well, so one check covers both
    // levels.
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        error = "no property list dictionary";
        return std::nullopt;
    }
    ParticleConfig config;
    bool hasMaxParticles = false;
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "key") != 0) continue;
        const std::string key = node.child_value();
        const pugi::xml_node value = node.next_sibling();
        const std::optional<std::string> text = valueText(value);
        // The loop then moves on to the value element itself, which is skipped because it is not a
        // key. If another key stands there, it is read as a key in its turn.
        if (!text) continue;
        if (!applyValue(config, key, *text, error)) return std::nullopt;
        hasMaxParticles = hasMaxParticles || key == "maxParticles";
        // Steps over the value just used; the loop's next_sibling then lands on the following key.
        node = value;
    }
    if (!hasMaxParticles) {
        error = "no maxParticles: not a particle description";
        return std::nullopt;
    }
    return config;
}

} // namespace engine
