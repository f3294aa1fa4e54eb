#include "engine/services/Services.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/FontCache.h"
#include "engine/services/Jni.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/TextureCache.h"

namespace engine {

// Every default is the member's own: a State made afresh is a new process's engine.
struct Services::State {
    FileUtils files;
    TextureCache textures;
    FontCache fonts;
    AudioEngine audio;
    NotificationCenter notifications;
    Random random;
    SettingsStore::Shared settings;
    std::optional<TimeOfDay> clockTime;
    MessageBox::Presenter messagePresenter;
    std::function<void(const HostCall&)> jniCallObserver;
    std::function<std::string(std::string)> jniDisplayFilter;
    LogSink logSink;
};

Services& Services::shared()
{
    static Services services;
    return services;
}

Services::Services() : state_(std::make_unique<State>()) {}

Services::~Services() = default;

void Services::reset()
{
    // Assigned, not replaced, so every service keeps its address. The old state goes only once
    // the new one is in place: a service torn down here (the settings store, a back-end) may log.
    State fresh;
    std::swap(*state_, fresh);
}

FileUtils& Services::files() { return state_->files; }
TextureCache& Services::textures() { return state_->textures; }
FontCache& Services::fonts() { return state_->fonts; }
AudioEngine& Services::audio() { return state_->audio; }
NotificationCenter& Services::notifications() { return state_->notifications; }
Random& Services::random() { return state_->random; }
SettingsStore::Shared& Services::settings() { return state_->settings; }
std::optional<TimeOfDay>& Services::clockTime() { return state_->clockTime; }
MessageBox::Presenter& Services::messagePresenter() { return state_->messagePresenter; }
std::function<void(const HostCall&)>& Services::jniCallObserver() { return state_->jniCallObserver; }
std::function<std::string(std::string)>& Services::jniDisplayFilter() { return state_->jniDisplayFilter; }
LogSink& Services::logSink() { return state_->logSink; }

} // namespace engine
