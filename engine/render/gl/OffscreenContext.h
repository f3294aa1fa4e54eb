#pragma once

#include <string>

namespace engine {

// A GL ES 2 context with no window (Mesa's surfaceless platform) drawing into a framebuffer
// object of a chosen size: the headless runner and the screenshot tests draw here.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False, with the reason in error(), when no context could be made.
    bool create(int width, int height);
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool fail(const std::string& why);
    void destroy();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

// Mesa's driver libraries unload at exit and leave LeakSanitizer reporting leaks that are
// not ours; loading them once for good keeps the reports clean.
void pinGlDriverLibraries();

} // namespace engine
