/*
 * Routes each batch of touches first to targeted handlers, one touch at a time, and then hands
 * what was not swallowed to the standard handlers as a set. A targeted handler that claims a touch
 * when it begins is the only kind that hears its later phases; the claim lives in the Handler
 * record until the touch ends or is cancelled. Each dispatch walks copies of the two sorted lists,
 * but the copies share their Handler records with the originals, so claims and removal marks made
 * on either side are seen by both.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// One registration. Either targeted or standard is set, according to the list it sits in; claimed
// is used by targeted handlers only.
struct Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    // Callers remove a handler by the address they know it by: the delegate interface or the
    // whole object (a layer passing `this`), so both are kept.
    const void* interfaceAddress = nullptr;
    const void* objectAddress = nullptr;
    RefPtr<Ref> keepAlive;
    int priority = 0;
    bool swallows = false;
    // Set when the record leaves its list, for dispatches that still hold it in their copy.
    bool removed = false;
    std::vector<RefPtr<Touch>> claimed;

    bool is(const void* address) const { return address == interfaceAddress || address == objectAddress; }
    bool hasClaimed(const Touch* touch) const
    {
        return std::any_of(claimed.begin(), claimed.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
    void release(const Touch* touch)
    {
        claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                     [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                      claimed.end());
    }
};

using HandlerList = std::vector<std::shared_ptr<Handler>>;

template <typename Delegate>
std::shared_ptr<Handler> makeHandler(Delegate* delegate, int priority)
{
    auto handler = std::make_shared<Handler>();
    handler->interfaceAddress = delegate;
    // A cast to void pointer yields the start of the most derived object, which differs from the
    // interface address when the interface is not its first base.
    handler->objectAddress = dynamic_cast<const void*>(delegate);
    // Null for a delegate that is not a Ref: nothing then keeps it alive, and its owner must
    // remove it before destroying it.
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    return handler;
}

// Lower priority first; a newcomer goes before the handlers of its own priority.
void insertByPriority(HandlerList& list, std::shared_ptr<Handler> handler)
{
    // Stops at the first handler of equal or higher priority. With priorities 0, 0, 5 in the list,
    // a new 0 goes to the front and a new 3 lands just before the 5.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const std::shared_ptr<Handler>& h) { return h->priority >= handler->priority; });
    list.insert(at, std::move(handler));
}

bool contains(const std::vector<RefPtr<Touch>>& touches, const Touch* touch)
{
    return std::any_of(touches.begin(), touches.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void erase(std::vector<RefPtr<Touch>>& touches, const Touch* touch)
{
    touches.erase(
        std::remove_if(touches.begin(), touches.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
        touches.end());
}

bool ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

} // namespace

struct TouchDispatcher::State {
    HandlerList targeted;
    HandlerList standard;
    bool dispatchEvents = true;
    // Touches that went down while dispatching was off: ignored until they lift.
    std::vector<RefPtr<Touch>> ignored;

    // Looks through both lists, since a caller may pass the address of the whole object, which
    // matches either kind of registration.
    bool registered(const void* delegate) const
    {
        auto match = [delegate](const std::shared_ptr<Handler>& h) { return h->is(delegate); };
        return std::any_of(targeted.begin(), targeted.end(), match) ||
               std::any_of(standard.begin(), standard.end(), match);
    }

    // Touches dropped while off must not stay claimed, or a handler would hold them for ever.
    void forget(const std::vector<Touch*>& touches)
    {
        // Runs when touches end while dispatching is off. No callback is made; only the records of
        // the touch are cleared.
        for (Touch* touch : touches) {
            erase(ignored, touch);
            for (auto& handler : targeted) handler->release(touch);
        }
    }

    void dispatchTargeted(TouchPhase phase, Touch* touch, std::vector<Touch*>& remaining, const HandlerList& handlers);
    static void dispatchStandard(TouchPhase phase, const std::vector<Touch*>& touches, const HandlerList& handlers);
};

void TouchDispatcher::State::dispatchTargeted(TouchPhase phase, Touch* touch, std::vector<Touch*>& remaining,
                                              const HandlerList& handlers)
{
    // Walks the handlers in priority order for one touch. Removal is checked before each call,
    // because an earlier callback in this same dispatch may have removed a later handler.
    for (const auto& handler : handlers) {
        if (handler->removed) continue;
        bool claimed = false;
        if (phase == TouchPhase::Began) {
            claimed = handler->targeted->touchBegan(touch);
            // A handler that removed itself inside touchBegan gets no claim recorded, yet its
            // answer still counts for swallowing below.
            if (claimed && !handler->removed) handler->claimed.emplace_back(touch);
        } else if (handler->hasClaimed(touch)) {
            claimed = true;
            // The claim goes before the callback, so a dispatch started from inside it no longer
            // finds this touch claimed.
            if (ends(phase)) handler->release(touch);
            switch (phase) {
            case TouchPhase::Moved: handler->targeted->touchMoved(touch); break;
            case TouchPhase::Ended: handler->targeted->touchEnded(touch); break;
            case TouchPhase::Cancelled: handler->targeted->touchCancelled(touch); break;
            case TouchPhase::Began: break;
            }
        }
        // Swallowing hides the touch from later targeted handlers and, through remaining, from the
        // standard ones. This holds in every phase of a claimed touch. Without swallowing, several
        // handlers can claim the same touch.
        if (claimed && handler->swallows) {
            remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
            return;
        }
    }
}

void TouchDispatcher::State::dispatchStandard(TouchPhase phase, const std::vector<Touch*>& touches,
                                              const HandlerList& handlers)
{
    for (const auto& handler : handlers) {
        if (handler->removed) continue;
        switch (phase) {
        case TouchPhase::Began: handler->standard->touchesBegan(touches); break;
        case TouchPhase::Moved: handler->standard->touchesMoved(touches); break;
        case TouchPhase::Ended: handler->standard->touchesEnded(touches); break;
        case TouchPhase::Cancelled: handler->standard->touchesCancelled(touches); break;
        }
    }
}

TouchDispatcher::TouchDispatcher() : state_(new State) {}

TouchDispatcher::~TouchDispatcher() { delete state_; }

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) return;
    // The first registration wins: its priority and swallowing stay as they were. To change them,
    // remove the delegate and add it again.
    if (state_->registered(delegate)) {
        logMisuse("TouchDispatcher: a handler registered twice is kept once");
        return;
    }
    auto handler = makeHandler(delegate, priority);
    handler->targeted = delegate;
    handler->swallows = swallowsTouches;
    insertByPriority(state_->targeted, std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate) return;
    if (state_->registered(delegate)) {
        logMisuse("TouchDispatcher: a handler registered twice is kept once");
        return;
    }
    auto handler = makeHandler(delegate, priority);
    handler->standard = delegate;
    insertByPriority(state_->standard, std::move(handler));
}

// A dispatch runs over a copy of the lists, so the lists themselves can change at once: a
// newcomer waits for the next dispatch, and a removed handler is marked so that the running
// dispatch calls it no more (it may be gone as soon as it is removed).
void TouchDispatcher::removeDelegate(const void* delegate)
{
    if (!delegate) return;
    for (HandlerList* list : {&state_->targeted, &state_->standard}) {
        // A partition, unlike std::remove_if, keeps the removed records intact at the tail, where
        // they can be marked before they are erased. The survivors keep their priority order.
        auto gone = std::stable_partition(list->begin(), list->end(),
                                          [delegate](const std::shared_ptr<Handler>& h) { return !h->is(delegate); });
        for (auto it = gone; it != list->end(); ++it) (*it)->removed = true;
        list->erase(gone, list->end());
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (HandlerList* list : {&state_->targeted, &state_->standard}) {
        for (auto& handler : *list) handler->removed = true;
        list->clear();
    }
}

bool TouchDispatcher::hasDelegate(const void* delegate) const { return delegate && state_->registered(delegate); }

void TouchDispatcher::setDispatchEvents(bool dispatch) { state_->dispatchEvents = dispatch; }

bool TouchDispatcher::isDispatchEvents() const { return state_->dispatchEvents; }

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches)
{
    // Gathers the touches that handlers may hear about. One that began while dispatching was off
    // is in ignored and stays out, even after dispatching is on again.
    std::vector<Touch*> live;
    for (Touch* touch : touches) {
        if (!touch) continue;
        if (!state_->dispatchEvents && phase == TouchPhase::Began) state_->ignored.emplace_back(touch);
        if (!contains(state_->ignored, touch)) live.push_back(touch);
    }
    if (!state_->dispatchEvents) {
        if (ends(phase)) state_->forget(touches);
        return;
    }
    if (ends(phase)) {
        // Cleared only after live was built, so the end of an ignored touch is not delivered
        // either, and the touch is then forgotten.
        for (Touch* touch : touches) erase(state_->ignored, touch);
    }
    if (live.empty()) return;

    // Hold the touches and the handlers for the whole dispatch: a handler may drop either.
    std::vector<RefPtr<Touch>> heldTouches(live.begin(), live.end());
    // Copying the lists copies shared pointers, which keeps each record, and the reference it
    // holds on its delegate, until the dispatch returns.
    const HandlerList targeted = state_->targeted;
    const HandlerList standard = state_->standard;

    // The loop below walks live while the handlers shrink this second list. With touches A and B,
    // if a swallowing handler claims A, the standard handlers receive only B.
    std::vector<Touch*> remaining = live;
    if (!targeted.empty()) {
        for (Touch* touch : live) state_->dispatchTargeted(phase, touch, remaining, targeted);
    }
    if (!standard.empty() && !remaining.empty()) State::dispatchStandard(phase, remaining, standard);
}

} // namespace engine
