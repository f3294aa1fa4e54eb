/*
 * Checks that one reset returns the shared services to their starting state while pointers taken
 * earlier stay the current ones. Each table row pairs a change with a check for the new state, and
 * the loop runs change, check, reset and check again. Observers and sinks share one counter, so a
 * callback that survived a reset shows up as a raised count.
 */
#include "TempDir.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/FontCache.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace engine;

// One row per service: a change away from what a new process has, and how its default shows.
struct ServiceRow {
    const char* service;
    // Moves the service away from its starting state; it may leave callbacks behind that refer to
    // the test's locals.
    std::function<void()> change;
    // Gives true when the service looks untouched. It may alter services itself, so a reset has to
    // follow it.
    std::function<bool()> isNew;
};

TEST(ServicesTest, ResetGivesEveryServiceBackAsANewProcessHasIt)
{
    // Earlier tests in the same process may have left state behind, so the start is made equal for
    // the first row.
    Services::shared().reset();
    // Taken before any reset: each must still reach its service after them all.
    FileUtils* const files = FileUtils::getInstance();
    TextureCache* const textures = TextureCache::getInstance();
    const TempDir dir;
    const std::string picture = std::string(TRESSLY_TEST_DATA) + "/rgba8_3x2.png";
    int heard = 0;
    // Takes arguments of any number and type, so the same lambda fits callbacks with different
    // signatures.
    const auto hear = [&heard](auto&&...) { ++heard; };
    // Compares the count before and after the action instead of with zero, because earlier rows
    // may already have raised it.
    const auto nothingHeard = [&heard](const std::function<void()>& action) {
        const int before = heard;
        action();
        return heard == before;
    };
    const ServiceRow rows[] = {
        {"files: resource root, popup switch",
         [] {
             FileUtils::getInstance()->setResourceRoot("/elsewhere");
             FileUtils::getInstance()->setPopupNotify(false);
         },
         [] {
             return FileUtils::getInstance()->getResourceRoot().empty() && FileUtils::getInstance()->isPopupNotify();
         }},
        {"textures", [&] { TextureCache::getInstance()->addImage(picture); },
         [] { return TextureCache::getInstance()->size() == 0; }},
        // A font found once is remembered by its name; a new cache looks again, and without an
        // asset directory finds none.
        {"fonts",
         [] {
             // The name resolves only with a resource root and an asset directory in place; the
             // result is then held by the cache, which the reset must empty too.
             FileUtils::getInstance()->setResourceRoot(TRESSLY_SOURCE_DIR);
             FileUtils::getInstance()->setAssetDirectory("Images");
             FontCache::getInstance()->resolveFont("Arial");
         },
         [] { return FontCache::getInstance()->resolveFont("Arial").empty(); }},
        {"audio: volume, back-end",
         [] {
             AudioEngine::getInstance()->setBackend(std::make_shared<RecordingAudioBackend>());
             AudioEngine::getInstance()->setEffectsVolume(0.25f);
         },
         [&] {
             // Looks at both halves of the change: full volume again, and 0 from playEffect once
             // the recording back-end is gone.
             return AudioEngine::getInstance()->getEffectsVolume() == 1.0f &&
                    AudioEngine::getInstance()->playEffect(picture) == 0;
         }},
        {"notifications", [&] { NotificationCenter::getInstance()->addObserver(&heard, "ping", hear); },
         [&] { return nothingHeard([] { NotificationCenter::getInstance()->postNotification("ping"); }); }},
        {"random", [] { Random::shared().srand48(99); },
         [] { return Random::shared().lrand48() == Random().lrand48(); }},
        {"settings: directory, observer",
         [&] {
             // The provider refers to the local directory object, so it must be gone before the
             // test ends; the resets in the loop see to that.
             SettingsStore::setDirectoryProvider([&dir] { return dir.file("elsewhere"); });
             SettingsStore::setObserver({hear, hear});
         },
         [&] {
             // Without a provider the store is expected to follow the writable path, so the check
             // sets that path and looks for the file below it. The second reset undoes this.
             FileUtils::getInstance()->setWritablePath(dir.path());
             return SettingsStore::getInstance()->filePath() == dir.file(SettingsStore::kFileName) &&
                    nothingHeard([] { SettingsStore::getInstance()->setBool("heard", true); });
         }},
        {"clock",
         [] {
             Clock::set({1700000000, 0});
         },
         [] { return !Clock::isSet(); }},
        {"message box", [&] { MessageBox::setPresenter(hear); },
         [&] { return nothingHeard([] { MessageBox::show("title", "text"); }); }},
        {"java: call observer, display filter",
         [&] {
             Jni::setCallObserver(hear);
             Jni::setDisplayFilter([](std::string) { return std::string("masked"); });
         },
         [&] {
             return Jni::forDisplay("plain") == "plain" &&
                    nothingHeard([] { Jni::callStaticVoid("com/example/Host", "ping"); });
         }},
        {"log sink", [&] { setLogSink(hear); }, [&] { return nothingHeard([] { log("a line"); }); }},
    };
    for (const ServiceRow& row : rows) {
        SCOPED_TRACE(row.service);
        row.change();
        // Without this check a row whose change had no effect would pass and prove nothing about
        // the reset.
        EXPECT_FALSE(row.isNew()) << "the change does not show";
        Services::shared().reset();
        EXPECT_TRUE(row.isNew());
        // Clears what the check itself did, such as a new writable path or a font lookup, so the
        // next row starts clean.
        Services::shared().reset();
        AutoreleasePool::shared().drain(); // as the frame after it would
    }
    EXPECT_EQ(FileUtils::getInstance(), files);
    EXPECT_EQ(TextureCache::getInstance(), textures);
}

} // namespace
