#include "engine/director/Scheduler.h"

#include "engine/base/RefPtr.h"
#include "engine/base/TimeTolerance.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
    RefPtr<Node> target;
    std::string key;
    bool isUpdate = false;
    Scheduler::Callback callback;
    double interval = 0;
    double delay = 0;
    bool delayPending = false;
    unsigned repeat = 0;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool paused = false;
    bool removed = false;

    bool lastRun() const { return repeat != Scheduler::kRepeatForever && timesRun > repeat; }
    void fire(float dt)
    {
        ++timesRun;
        if (isUpdate)
            target->update(dt);
        else
            callback(dt);
    }
};

} // namespace

struct Scheduler::State {
    std::vector<std::shared_ptr<Entry>> entries;
    // While an update runs, removed entries stay in the list (marked) so that the running walk
    // and the targets it calls stay valid; they are erased when the walk is done.
    int updating = 0;

    void remove(const std::function<bool(const Entry&)>& match)
    {
        for (auto& e : entries)
            if (!e->removed && match(*e)) e->removed = true;
        if (updating == 0) eraseRemoved();
    }
    // The removed entries go only once the list is whole again: dropping one may free its target,
    // whose destructor unschedules again and so walks the list.
    void eraseRemoved()
    {
        // Every frame ends here: most have nothing to erase.
        if (std::none_of(entries.begin(), entries.end(), [](const std::shared_ptr<Entry>& e) { return e->removed; }))
            return;
        std::vector<std::shared_ptr<Entry>> kept, gone;
        kept.reserve(entries.size());
        for (auto& e : entries) (e->removed ? gone : kept).push_back(std::move(e));
        entries.swap(kept);
    }
    // A new call for a paused target starts paused too.
    bool targetPaused(const Node* target) const
    {
        return std::any_of(entries.begin(), entries.end(), [target](const std::shared_ptr<Entry>& e) {
            return !e->removed && e->target.get() == target && e->paused;
        });
    }
    static void advance(Entry& entry, float dt, State& state);
};

// Fires as many times as whole intervals have passed, carrying the rest into the next frame,
// so a repeating call keeps time whatever the frame steps are.
void Scheduler::State::advance(Entry& entry, float dt, State& state)
{
    if (entry.interval <= 0 && !entry.delayPending) {
        entry.fire(dt);
    } else {
        entry.elapsed += dt;
        while (!entry.removed && !entry.paused && !entry.lastRun()) {
            double due = entry.delayPending ? entry.delay : entry.interval;
            if (entry.elapsed + kTimeTolerance < due) break;
            entry.elapsed = std::max(0.0, entry.elapsed - due);
            entry.delayPending = false;
            entry.fire(static_cast<float>(due));
            // Every-frame calls after a delay start with the next frame.
            if (entry.interval <= 0) {
                entry.elapsed = 0;
                break;
            }
        }
    }
    if (!entry.removed && entry.lastRun()) {
        Entry* done = &entry;
        state.remove([done](const Entry& e) { return &e == done; });
    }
}

Scheduler::Scheduler() : state_(std::make_unique<State>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target, bool paused)
{
    if (!target) return;
    bool already =
        std::any_of(state_->entries.begin(), state_->entries.end(), [target](const std::shared_ptr<Entry>& e) {
            return !e->removed && e->isUpdate && e->target.get() == target;
        });
    if (already) return;
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->isUpdate = true;
    entry->repeat = kRepeatForever;
    entry->paused = paused || state_->targetPaused(target);
    state_->entries.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    state_->remove([target](const Entry& e) { return e.isUpdate && e.target.get() == target; });
}

// Scheduling a key again replaces the call and starts its timing afresh.
void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    if (!callback) return;
    unschedule(key, target);
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = interval > 0 ? interval : 0;
    entry->delay = delay > 0 ? delay : 0;
    entry->delayPending = delay > 0;
    entry->repeat = repeat;
    entry->paused = paused || state_->targetPaused(target);
    state_->entries.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    state_->remove([&](const Entry& e) { return !e.isUpdate && e.target.get() == target && e.key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    state_->remove([target](const Entry& e) { return e.target.get() == target; });
}

void Scheduler::unscheduleAll()
{
    state_->remove([](const Entry&) { return true; });
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    return std::any_of(state_->entries.begin(), state_->entries.end(), [&](const std::shared_ptr<Entry>& e) {
        return !e->removed && !e->isUpdate && e->target.get() == target && e->key == key;
    });
}

void Scheduler::pauseTarget(Node* target)
{
    for (auto& entry : state_->entries)
        if (entry->target.get() == target) entry->paused = true;
}

void Scheduler::resumeTarget(Node* target)
{
    for (auto& entry : state_->entries)
        if (entry->target.get() == target) entry->paused = false;
}

// Walks the list as it was when the update began: calls scheduled during the update are
// appended and wait for the next frame; removed ones are skipped, and stay in the list (keeping
// their targets alive) until the walk is over.
void Scheduler::update(float dt)
{
    const std::size_t count = state_->entries.size();
    ++state_->updating;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries live on the heap: a call appending to the list does not move this one.
        Entry& entry = *state_->entries[i];
        if (entry.removed || entry.paused) continue;
        State::advance(entry, dt, *state_);
    }
    if (--state_->updating == 0) state_->eraseRemoved();
}

} // namespace engine
