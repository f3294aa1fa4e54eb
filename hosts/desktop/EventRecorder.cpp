/*
 * Installs callbacks in the engine's hooks and turns what they report into event log lines. The
 * callbacks hold a bare this pointer, so they must not outlive the recorder, and the destructor
 * clears them. Scene changes have no hook here: the host has to call afterFrame after each frame,
 * and ended when the game is over.
 */
#include "hosts/desktop/EventRecorder.h"

#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/NodeDump.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"

using namespace engine;

EventRecorder::EventRecorder(EventLog& events, std::function<void(const std::string&)> echo)
    : events_(events), echo_(std::move(echo))
{
    setLogSink([this](const std::string& line) {
        events_.write([&](JsonWriter& json) { json.key("log").value(line); });
        if (echo_) echo_(line);
    });
    Jni::setCallObserver([this](const HostCall& call) { javaCall(call); });
    SettingsStore::setObserver({
        [this](const std::string& key, const SettingsStore::WrittenValue& value) {
            events_.write([&](JsonWriter& json) {
                json.key("set").value(key).key("value");
                std::visit([&](const auto& v) { json.value(v); }, value);
            });
        },
        [this] { events_.write([](JsonWriter& json) { json.key("flush").value(true); }); },
    });
    auto missing = [this](const std::string& name) {
        events_.write([&](JsonWriter& json) { json.key("missing").value(name); });
    };
    FileUtils::getInstance()->setMissingFileObserver(missing);
    // The resolver takes its own copy of missing, since the local lambda ends with the
    // constructor. An unresolved name is recorded and the empty path is still returned.
    AudioEngine::getInstance()->setPathResolver([missing](const std::string& name) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) missing(name);
        return path;
    });
    MessageBox::setPresenter([this](const std::string& title, const std::string& text) {
        events_.write([&](JsonWriter& json) {
            json.key("messageBox").beginObject().key("title").value(title).key("text").value(text).endObject();
        });
        if (showMessageBox_) showMessageBox_(title, text);
    });
}

// Clears the hooks in the reverse of the order they were set, the log sink last, so lines logged
// while the others go are still recorded. lastScene_ is released after this body, when the hooks
// are already empty.
EventRecorder::~EventRecorder()
{
    MessageBox::setPresenter({});
    AudioEngine::getInstance()->setPathResolver({});
    FileUtils::getInstance()->setMissingFileObserver({});
    SettingsStore::setObserver({});
    Jni::setCallObserver({});
    setLogSink({});
}

void EventRecorder::setMessageBoxShower(std::function<void(const std::string&, const std::string&)> show)
{
    showMessageBox_ = std::move(show);
}

void EventRecorder::javaCall(const HostCall& call)
{
    events_.write([&](JsonWriter& json) {
        json.key("java").value(call.method).key("sig").value(call.signature).key("args").beginArray();
        for (const std::string& argument : call.arguments) json.value(Jni::forDisplay(argument));
        json.endArray();
        // Here missing is a flag on the call, present only when true; in a missing-file event the
        // same key holds the name.
        if (call.missing) json.key("missing").value(true);
    });
    if (echo_) {
        std::string line = "Java " + call.classPath + "." + call.method + "(";
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            line += (i ? ", " : "") + Jni::forDisplay(call.arguments[i]);
        echo_(line + ")" + (call.missing ? " - not on the Java side" : ""));
    }
}

void EventRecorder::afterFrame()
{
    // A transition counts as the scene it brings in. Going from A through a transition to B writes
    // B once, when the transition is first seen, and nothing when B takes over.
    Scene* shown = const_cast<Scene*>(visibleScene(Director::getInstance()->getRunningScene()));
    if (!shown || shown == lastScene_.get()) return;
    lastScene_ = shown;
    const std::string name = sceneName(*shown);
    events_.write([&](JsonWriter& json) { json.key("scene").value(name); });
}

void EventRecorder::ended()
{
    events_.write([](JsonWriter& json) { json.key("end").value(true); });
}
