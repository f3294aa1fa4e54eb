/*
 * Runs the engine without a window by driving the process-wide Director directly. Construction and
 * destruction both put the shared state back to its start, so engines can follow one another in a
 * process but not live side by side. Time passes through step(), and touches turn from world
 * points into window coordinates before they enter the engine's input functions. A text dump of
 * the node tree serves for comparing scenes.
 */
#include "HeadlessEngine.h"

#include "app/GameSingletons.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/InputEvents.h"
#include "engine/nodes/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <typeinfo>

#include <cxxabi.h>

using engine::Director;
using engine::Point;

namespace {

// mkdtemp replaces the six X in the string's own buffer, so the pattern becomes the real path. An
// empty result means failure, and the constructor and destructor both test for it.
std::string makeTempDir()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tressly-test-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        engine::log("HeadlessEngine: no temporary directory could be made; files go to the current directory");
        return {};
    }
    return pattern;
}

std::string className(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts the
    // null of a failure; the mangled name then stands in.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

void dumpNode(std::ostringstream& out, const engine::Node& node, int depth)
{
    // Two spaces per level; the opacity is widened because a byte would be printed as a character.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << className(node) << " tag=" << node.getTag()
        << " z=" << node.getZOrder() << " pos=(" << node.getPositionX() << "," << node.getPositionY() << ")"
        << " visible=" << node.isVisible() << " opacity=" << int(node.getOpacity()) << "\n";
    for (const auto& child : node.getChildren()) dumpNode(out, *child, depth + 1);
}

// Every engine starts from what a new process has: no scene, none of the game's shared objects,
// every engine service as it is made. The game's objects go while the services they use are
// still set up.
void restartProcessState()
{
    // The services go last, since objects released by the three steps before may still call them
    // while they are destroyed.
    Director::getInstance()->reset();
    GameSingletons::reset();
    engine::AutoreleasePool::shared().drain();
    engine::Services::shared().reset();
}

} // namespace

HeadlessEngine::HeadlessEngine(engine::Size winSize) : writableDir_(makeTempDir())
{
    restartProcessState();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The paths are set after the restart, which would otherwise undo them.
    files->setResourceRoot(TRESSLY_SOURCE_DIR);
    files->setAssetDirectory("Images");
    files->setWritablePath(writableDir_.empty() ? "." : writableDir_);
    Director::getInstance()->setWinSize(winSize);
}

HeadlessEngine::~HeadlessEngine()
{
    // The objects go before the directory, so whatever they still write has a place. The empty
    // path must return early: nothing was made, so nothing may be removed.
    restartProcessState();
    if (writableDir_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(writableDir_, ignored);
}

Director& HeadlessEngine::director() { return *Director::getInstance(); }

void HeadlessEngine::step(float dt) { director().step(dt); }

void HeadlessEngine::advance(float seconds)
{
    // A little slack so that 0.5 s is 30 frames, not 31 through rounding.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-3f));
    for (int i = 0; i < frames; ++i) step(kFrame);
}

void HeadlessEngine::touchDown(Point world, int id)
{
    Point w = director().convertToUI(world);
    engine::input::touchDown(id, w.x, w.y);
}

void HeadlessEngine::touchMove(Point world, int id)
{
    Point w = director().convertToUI(world);
    engine::input::touchMove(id, w.x, w.y);
}

void HeadlessEngine::touchUp(Point world, int id)
{
    Point w = director().convertToUI(world);
    engine::input::touchUp(id, w.x, w.y);
}

void HeadlessEngine::touchCancel(Point world, int id)
{
    Point w = director().convertToUI(world);
    engine::input::touchCancel(id, w.x, w.y);
}

void HeadlessEngine::tap(Point world, int id)
{
    touchDown(world, id);
    touchUp(world, id);
}

void HeadlessEngine::drag(Point from, Point to, int steps, int id)
{
    touchDown(from, id);
    // From 0 to 100 in ten steps the moves land on 10, 20 and so on to 100; with zero steps there
    // is just the press and the lift.
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (float(i) / float(steps)), id);
    touchUp(to, id);
}

void HeadlessEngine::backKey() { engine::input::backKey(); }
void HeadlessEngine::menuKey() { engine::input::menuKey(); }

std::string dumpTree(const engine::Node* root)
{
    std::ostringstream out;
    if (root) dumpNode(out, *root, 0);
    return out.str();
}
