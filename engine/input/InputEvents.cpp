#include "engine/input/InputEvents.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <map>

namespace engine {
namespace input {

namespace {

// The fingers that are down, by id, from their down until their up or cancel.
std::map<int, RefPtr<Touch>>& fingers()
{
    static std::map<int, RefPtr<Touch>> table;
    return table;
}

void send(TouchPhase phase, Touch* touch) { Director::getInstance()->getTouchDispatcher().dispatch(phase, {touch}); }

Point toWorld(float x, float y) { return Director::getInstance()->convertToGL(Point(x, y)); }

// Up and cancel: the finger leaves the table before its handlers hear of it, so that a handler
// putting a new finger down under the same id starts afresh.
void lift(TouchPhase phase, int id, float x, float y)
{
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    RefPtr<Touch> touch = it->second;
    fingers().erase(it);
    touch->moveTo(toWorld(x, y));
    send(phase, touch);
}

} // namespace

void touchDown(int id, float x, float y)
{
    // A second down without an up means the host lost the up: that finger is cancelled first.
    auto it = fingers().find(id);
    if (it != fingers().end()) {
        Point last = it->second->getLocation();
        Point window = Director::getInstance()->convertToUI(last);
        lift(TouchPhase::Cancelled, id, window.x, window.y);
    }
    RefPtr<Touch> touch = Touch::create(id, toWorld(x, y));
    fingers()[id] = touch;
    send(TouchPhase::Began, touch);
}

void touchMove(int id, float x, float y)
{
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(toWorld(x, y));
    send(TouchPhase::Moved, touch);
}

void touchUp(int id, float x, float y) { lift(TouchPhase::Ended, id, x, y); }

void touchCancel(int id, float x, float y) { lift(TouchPhase::Cancelled, id, x, y); }

void cancelAllTouches()
{
    if (fingers().empty()) return;
    std::vector<RefPtr<Touch>> held;
    std::vector<Touch*> touches;
    for (auto& entry : fingers()) {
        held.push_back(entry.second);
        touches.push_back(entry.second);
    }
    fingers().clear();
    Director::getInstance()->getTouchDispatcher().dispatch(TouchPhase::Cancelled, touches);
}

void backKey() { Director::getInstance()->getKeypadDispatcher().dispatch(KeypadKey::Back); }

void menuKey() { Director::getInstance()->getKeypadDispatcher().dispatch(KeypadKey::Menu); }

} // namespace input
} // namespace engine
