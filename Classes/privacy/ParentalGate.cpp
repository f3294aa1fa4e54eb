#include "privacy/ParentalGate.h"

#include "core/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cstdint>

using namespace engine;

namespace {

constexpr const char* kPanelPicture = "BriskParentalControls/gate_panel.png";
constexpr const char* kKeyPicture = "BriskParentalControls/gate_key.png";
constexpr const char* kFont = "Fonts/GROBOLD.ttf";
constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Over every other popup of a scene, the camera flash and the privacy notice included.
constexpr int kGateZ = 1000;
constexpr std::uint8_t kBackdropOpacity = 150;
constexpr float kWordsSize = 40;
constexpr float kDigitSize = 46;
const Color3B kWordsColour(106, 63, 184);
const Color3B kDigitColour(90, 58, 110);

// Where the panel's drawing leaves room for the words and the two rows of five keys, as
// fractions of the panel.
constexpr float kWordsY = 0.585f;
// Upper row first: keys 0 to 4 use the first height, keys 5 to 9 the second.
constexpr float kRowY[] = {0.36f, 0.16f};
constexpr float kFirstColumnX = 0.12f;
constexpr float kColumnStep = 0.19f;
constexpr std::size_t kKeysPerRow = 5;

constexpr float kEntranceSeconds = 0.3f;
constexpr float kEntranceScale = 0.6f;

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

// The result indexes kWords, so it has to stay within 0 to 9.
int randomDigit() { return static_cast<int>(Random::shared().lrand48() % 10); }

} // namespace

ParentalGate* ParentalGate::create(PassCallback onPass)
{
    return autoreleaseIfInitialised(new ParentalGate(),
                                    [&](ParentalGate& gate) { return gate.init(std::move(onPass)); });
}

ParentalGate* ParentalGate::open(PassCallback onPass)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("ParentalGate: no scene to show the gate over; nothing opens");
        return nullptr;
    }
    ParentalGate* gate = create(std::move(onPass));
    if (!gate) return nullptr;
    scene->addChild(gate, kGateZ);
    // The keys as anyone sees them, never the words: which gate a report is about, answer aside.
    std::string keys;
    for (const MenuItemImage* key : gate->keys_) keys += " " + std::to_string(gate->digitOf(key));
    log("ParentalGate: opened, keys%s", keys.c_str());
    return gate;
}

bool ParentalGate::init(PassCallback onPass)
{
    const Size window = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B(0, 0, 0, kBackdropOpacity), window.width, window.height)) return false;
    // The dim reaches the surface's edges, so nothing beside the window stays bright.
    setCoversSurface(true);
    onPass_ = std::move(onPass);
    // Registered before its keys' menu enters, at the menus' priority: the keys come first,
    // then the backdrop swallows whatever touch is left before any menu beneath sees it.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(Menu::kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    drawDigits();
    addPanel();
    runAction(Sequence::create(DelayTime::create(kSecondsOpen),
                               CallFunc::create([this] { close("closed: no answer in time"); })));
    return true;
}

void ParentalGate::drawDigits()
{
    // Each digit is drawn on its own, so the same one may come up twice, as in "four, four,
    // seven".
    for (int& digit : answer_) digit = randomDigit();
    for (std::size_t i = 0; i < keyDigits_.size(); ++i) keyDigits_[i] = static_cast<int>(i);
    // Fisher-Yates over the same source.
    for (std::size_t i = keyDigits_.size() - 1; i > 0; --i) {
        // j runs from 0 to i inclusive, so a digit may also stay where it is; leaving i out would
        // rule out some orders.
        const auto j = static_cast<std::size_t>(Random::shared().lrand48() % static_cast<long>(i + 1));
        std::swap(keyDigits_[i], keyDigits_[j]);
    }
}

// The digits 4, 0, 7 give "four, zero, seven": the comma goes in only once there is a word before
// it.
std::string ParentalGate::wordsFor(const std::array<int, 3>& digits)
{
    std::string words;
    for (const int digit : digits) {
        if (!words.empty()) words += ", ";
        words += kWords[digit];
    }
    return words;
}

void ParentalGate::addPanel()
{
    const Size window = getContentSize();
    Sprite* panel = Sprite::createOrBlank(kPanelPicture);
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
    const Size size = panel->getContentSize();

    if (Label* words = Label::create(wordsFor(answer_), kFont, kWordsSize / contentScale())) {
        words->setColor(kWordsColour);
        words->setPosition(size.width * 0.5f, size.height * kWordsY);
        panel->addChild(words);
    }

    Menu* keypad = Menu::create();
    keypad->setPosition(0, 0);
    panel->addChild(keypad, 1);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // The index i fixes the key's place and keyDigits_[i] what it says and sends. Key 7 is in
        // column 2 of the second row, at x = 0.12 + 2 * 0.19 = 0.5 and y = 0.16 of the panel.
        const int digit = keyDigits_[i];
        MenuItemImage* key =
            MenuItemImage::create(kKeyPicture, kKeyPicture, [this, digit](Ref*) { keyPressed(digit); });
        key->setPosition(size.width * (kFirstColumnX + kColumnStep * static_cast<float>(i % kKeysPerRow)),
                         size.height * kRowY[i / kKeysPerRow]);
        if (Label* label = Label::create(std::to_string(digit), kFont, kDigitSize / contentScale())) {
            label->setColor(kDigitColour);
            const Size keySize = key->getContentSize();
            label->setPosition(keySize.width * 0.5f, keySize.height * 0.5f);
            key->addChild(label);
        }
        keypad->addChild(key);
        keys_[i] = key;
    }

    panel->setScale(kEntranceScale);
    panel->runAction(EaseBackOut::create(ScaleTo::create(kEntranceSeconds, 1.0f)));
}

// Works because keys_ and keyDigits_ share their indices. A key that is not on this gate gives -1.
int ParentalGate::digitOf(const MenuItemImage* key) const
{
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    return at == keys_.end() ? -1 : keyDigits_[static_cast<std::size_t>(at - keys_.begin())];
}

// Claims every touch that gets here, wherever it lands; a touch that was not claimed would not be
// swallowed.
bool ParentalGate::touchBegan(Touch*) { return true; }

void ParentalGate::keyBackClicked()
{
    if (onPass_) close("closed: the back key");
}

void ParentalGate::keyPressed(int digit)
{
    // A second key let go in the same touch dispatch as the one that closed the gate.
    if (!onPass_) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    // Digits are checked one by one, so the first wrong one closes the gate and there is no second
    // try.
    if (digit != answer_[entered_]) {
        close("closed: a wrong digit");
        return;
    }
    // With three digits, the first two right keys raise entered_ to 1 and 2 and return; the third
    // makes it 3 and goes on. The gate closes then, so answer_ is not read past its end.
    if (++entered_ < answer_.size()) return;
    // Moved to a local first, because close() empties onPass_ and may release the gate. The
    // callback runs last, with the gate already out of the scene, and no member may be used after
    // close().
    PassCallback pass = std::move(onPass_);
    close("passed");
    pass();
}

void ParentalGate::close(const char* why)
{
    // Marks the gate as closed for keyPressed(). After a wrong digit or the timeout, this also
    // drops the callback without running it.
    onPass_ = nullptr;
    log("ParentalGate: %s", why);
    // The key or the timer that closes the gate belongs to it: it must outlive this call.
    const RefPtr<ParentalGate> keep(this);
    removeFromParent(true);
}
