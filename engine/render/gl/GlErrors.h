#pragma once

#include <string>

namespace engine {

// What GL says after a call that can fail (an upload out of memory, a texture over the size
// limit, a shader, a framebuffer): GL records errors without a word and draws nothing. A check
// clears every error recorded since the last one; the first of them is logged with what was
// being done, unless the same step failed the time before, so a failure each frame logs once.
class GlErrors {
public:
    // True when GL recorded no error since the last check.
    bool check(const std::string& doing);

private:
    std::string lastFailure_;
};

} // namespace engine
