// tressly: the game on the desktop. In a window by default; with --headless offscreen, with
// simulated time, playing an input script and writing screenshots, dumps and events.jsonl.
#include "hosts/desktop/EventAudioBackend.h"
#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/EventRecorder.h"
#include "hosts/desktop/FrameLog.h"
#include "hosts/desktop/HeadlessPump.h"
#include "hosts/desktop/JavaHost.h"
#include "hosts/desktop/Options.h"
#include "hosts/desktop/SaveKillHook.h"
#include "hosts/desktop/Script.h"
#include "hosts/desktop/ScriptPlayer.h"
#include "hosts/desktop/WindowPump.h"

#ifdef TRESSLY_WITH_GAME
#include "bridge/FamiliesMode.h"
#include "hair/HairMotion.h"
#endif

#include "engine/director/Director.h"
#include "engine/platform/HostLifecycle.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Prints the reason and returns the exit status, so a caller can end with "return fail(...)" and
// main passes the 2 on to the shell.
int fail(const std::string& message)
{
    std::fprintf(stderr, "tressly: %s\n", message.c_str());
    return 2;
}

// The folder that holds Images/: $TRESSLY_RESOURCE_ROOT, beside the program, or the sources.
std::string resourceRoot(const std::string& executable)
{
    // The variable wins without a check that Images is in it.
    if (const char* root = std::getenv("TRESSLY_RESOURCE_ROOT")) return root;
    std::error_code error;
    const fs::path beside = fs::path(executable).parent_path();
    // The error_code form answers false for a folder that is missing or cannot be read, where the
    // plain form could throw.
    if (fs::is_directory(beside / "Images", error)) return beside.string();
    return TRESSLY_SOURCE_DIR;
}

// Used by window runs; headless ones keep the pictures of the Java side under the output folder.
std::string picturesFolder()
{
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR")) return pictures;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/Pictures";
}

// Runs before either pump is created and before the surface starts the game, so the paths, clock
// and random seed are in place by then.
void setUpServices(const Options& options, const std::string& executable)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot(executable));
    if (!options.home.empty()) files->setWritablePath(options.home);
    installSaveKillHook();

    if (options.clockMs) {
        // Splits milliseconds into seconds and the microseconds left over: 1500 becomes 1 and
        // 500,000.
        engine::Clock::set({*options.clockMs / 1000, (*options.clockMs % 1000) * 1000});
    } else if (options.headless) {
        // Simulated time starts from now; it moves only with the frames.
        engine::Clock::advance(0);
    }
    // Headless runs repeat exactly even without a seed; a window's is the library's own.
    if (options.seed || options.headless) engine::Random::shared().seed(options.seed.value_or(1));
#ifdef TRESSLY_WITH_GAME
    // The option can only turn the mode on; without it the build's default stands.
    if (options.families) FamiliesMode::setOn(true);
    if (options.stillHair) HairMotion::setOn(false);
#endif
}

// What one run shares, owned by main. The recorder is built on the event log, so it is declared
// after it: members are destroyed in reverse order and the log outlives the recorder.
struct Session {
    Options options;
    Script script;
    EventLog events;
    std::unique_ptr<EventRecorder> recorder;
    JavaHost java;
};

// Where the run ends: the script's end, the game's end or the window closing all exit 0.
int play(Session& session, GamePump& pump)
{
    // The handler stays set after this function returns and refers to the caller's pump. Both
    // callers shut the host down while their pump is still alive, and that order has to stay.
    engine::Director::getInstance()->setEndHandler([&] {
        if (session.recorder) session.recorder->ended();
        pump.gameEnded();
    });
    // The surface has been created by now, so the recorder gets a turn before the first frame is
    // played.
    if (session.recorder) session.recorder->afterFrame();
    // Only a window without a script is interactive. A headless run without one goes on to the
    // player with an empty command list, which ends at once without a frame.
    if (session.options.script.empty()) {
        if (auto* window = dynamic_cast<WindowPump*>(&pump)) {
            window->run();
            return 0;
        }
    }
    // The "." is a filler: main refuses a script that saves anything when --out is missing, so no
    // file is written there.
    ScriptPlayer player(pump, session.options.out.empty() ? "." : session.options.out,
                        session.recorder ? &session.events : nullptr);
    // The portrait canvas every layout of the game is written for.
    if (session.options.canvas) player.setCanvas({768, 1024});
    std::string error;
    if (!player.play(session.script, error)) return fail(session.options.script + ": " + error);
    return 0;
}

int runHeadless(Session& session)
{
    // 0 means that --size was not given.
    const int width = session.options.width > 0 ? session.options.width : 768;
    const int height = session.options.height > 0 ? session.options.height : 1024;
    // The order of these locals matters: the renderer needs the GL context to exist, and since
    // locals are destroyed in reverse, pump and renderer are gone before the context is.
    engine::OffscreenContext context;
    if (!context.create(width, height)) return fail("no offscreen GL context: " + context.error());
    engine::GlRenderer renderer;
    if (!renderer.isReady()) return fail("the GL renderer did not start");
    // The null is the place where a window run hands in the SDL sound backend; here no sound
    // device is opened.
    engine::AudioEngine::getInstance()->setBackend(std::make_shared<EventAudioBackend>(session.events, nullptr));

    const bool everyFrame = !session.options.frames.empty();
    FrameLog frames;
    std::string error;
    if (everyFrame && !frames.open(session.options.frames, error)) return fail("cannot write frames: " + error);
    // The recorder and the log exist here because option parsing refuses --headless without --out,
    // and main opens both whenever --out is given.
    HeadlessPump pump(renderer, session.recorder.get(), &session.events, everyFrame ? &frames : nullptr);
    // Links are not opened in a headless run. The saver refers to the local pump, while the Java
    // host lives on in the session, so it is good only until this function returns.
    session.java.enableDesktopActions(session.options.out + "/pictures", false,
                                      [&pump](const std::string& path) { pump.requestScreenshot(path); });
    // Without a frame log no renderer for the director: the pump draws with GL only what it saves.
    engine::host::surfaceCreated(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                                 everyFrame ? &renderer : nullptr);
    // The status is kept rather than returned, so a script that fails goes through the same
    // shutdown as one that ends well. The audio backend is removed after the shutdown, so the game
    // still has it while it closes.
    const int status = play(session, pump);
    engine::host::shutdown();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    return status;
}

int runWindow(Session& session)
{
    // A plain struct without a destructor: after a successful open, each way out of this function
    // has to close it.
    WindowPump::Surface surface;
    std::string error;
    if (!WindowPump::open(session.options.width, session.options.height, surface, error)) return fail(error);
    int status = 0;
    {
        // The inner block ends the life of the renderer and the pump before the window and its GL
        // context are closed below; freeing GL objects needs a live context.
        engine::GlRenderer renderer;
        if (!renderer.isReady()) {
            WindowPump::close(surface);
            return fail("the GL renderer did not start");
        }
        std::shared_ptr<engine::AudioBackend> sound(engine::SdlAudioBackend::open());
        // With an event log the recording backend is put in front of the SDL one, which it
        // receives as the backend behind it.
        if (session.recorder) sound = std::make_shared<EventAudioBackend>(session.events, sound);
        engine::AudioEngine::getInstance()->setBackend(sound);
        if (session.recorder) {
            // SDL blocks until the box is dismissed, so this is set for windows only; a headless
            // run has nobody to click it away.
            session.recorder->setMessageBoxShower([&surface](const std::string& title, const std::string& text) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), surface.window);
            });
        }

        WindowPump pump(surface, renderer, session.recorder.get(), session.recorder ? &session.events : nullptr);
        // Either variable being set counts as a desktop on which links may be opened.
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        session.java.enableDesktopActions(picturesFolder(), display,
                                          [&pump](const std::string& path) { pump.requestScreenshot(path); });
        // The size comes from the opened surface because the options hold 0 when no --size was
        // given.
        engine::host::surfaceCreated(
            engine::Size(static_cast<float>(surface.width), static_cast<float>(surface.height)), &renderer);
        status = play(session, pump);
        engine::host::shutdown();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }
    WindowPump::close(surface);
    return status;
}

} // namespace

// Options and script are checked before a folder, log or window is made, so a mistake in either
// leaves nothing behind. The services come next, then the Java side, then the run itself.
int main(int argc, char** argv)
{
    Session session;
    std::string error;
    bool help = false;
    if (!Options::parse(argc, argv, session.options, error, help)) {
        std::fprintf(stderr, "tressly: %s\n%s", error.c_str(), Options::usage());
        return 2;
    }
    // Must come before the options are used, since parsing stops at --help and leaves the rest
    // unread. Asked-for help goes to stdout with status 0, while errors go to stderr with 2.
    if (help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    Options& options = session.options;
    if (!options.script.empty() && !Script::load(options.script, session.script, error)) return fail(error);
    // This catches window runs; a headless one without --out was already refused by the option
    // parser.
    if (options.out.empty() && session.script.writesFiles()) {
        std::fprintf(stderr, "tressly: %s writes screenshots or dumps: give --out DIR\n%s", options.script.c_str(),
                     Options::usage());
        return 2;
    }

    // The event log: always headless, in a window when asked for with --out.
    if (!options.out.empty()) {
        std::error_code made;
        // An error is not reported here: if the folder could not be made, opening events.jsonl in
        // it fails next and ends the run.
        fs::create_directories(options.out, made);
        if (!session.events.open(options.out + "/events.jsonl", error)) return fail("cannot write events: " + error);
        // In a window each event line is also shown on the terminal; headless runs keep it to the
        // file.
        auto echo = [headless = options.headless](const std::string& line) {
            if (!headless) std::fprintf(stderr, "%s\n", line.c_str());
        };
        session.recorder = std::make_unique<EventRecorder>(session.events, echo);
    } else {
        // The window's log is the terminal; Java calls show there too.
        engine::Jni::setCallObserver([](const engine::HostCall& call) {
            // Builds a line such as "Java name(a, b)", with a note at the end when the Java side
            // lacks the method.
            std::string line = "Java " + call.method + "(";
            for (std::size_t i = 0; i < call.arguments.size(); ++i)
                line += (i ? ", " : "") + engine::Jni::forDisplay(call.arguments[i]);
            // The text is passed as an argument to %s, so a percent sign in a call's arguments is
            // not read as a format.
            engine::log("%s)%s", line.c_str(), call.missing ? " - not on the Java side" : "");
        });
    }

    setUpServices(options, argv[0]);
    // The result is not needed: without a JVM the run goes on and the Java calls are skipped.
    session.java.start(JavaHost::findJar(argv[0]));

    const int status = options.headless ? runHeadless(session) : runWindow(session);
    // Both run functions have removed the audio backend and shut the game down by now, and the
    // event log the recorder was built on is still open.
    session.recorder.reset();
    return status;
}
