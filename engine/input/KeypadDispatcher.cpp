/*
 * Hands the back and menu keys to a list of delegate pointers. The list must not change length
 * while dispatch walks it, so additions and removals wait in a queue and a removed entry is
 * blanked in place. After the walk the blanks are dropped and the queue is replayed in the order
 * the requests came.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

namespace {

void addOnce(std::vector<KeypadDelegate*>& delegates, KeypadDelegate* delegate)
{
    // Registering twice keeps the first position and gives one call per key.
    if (std::find(delegates.begin(), delegates.end(), delegate) == delegates.end()) delegates.push_back(delegate);
}

} // namespace

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate) return;
    if (dispatching_) {
        pending_.emplace_back(delegate, true);
        return;
    }
    addOnce(delegates_, delegate);
}

// A delegate removed during a dispatch is not called again in it: it may be gone right after.
void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    if (!delegate) return;
    if (dispatching_) {
        std::replace(delegates_.begin(), delegates_.end(), delegate, static_cast<KeypadDelegate*>(nullptr));
        pending_.emplace_back(delegate, false);
        return;
    }
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

void KeypadDispatcher::removeAllDelegates()
{
    if (dispatching_) {
        std::fill(delegates_.begin(), delegates_.end(), nullptr);
        // Additions queued earlier in this dispatch are dropped too; one made after this call
        // still counts.
        pending_.clear();
        return;
    }
    delegates_.clear();
    pending_.clear();
}

void KeypadDispatcher::dispatch(KeypadKey key)
{
    // A key sent from inside a handler is dropped, not queued.
    if (!dispatchEvents_ || dispatching_) return;
    dispatching_ = true;
    const auto alone = std::find_if(delegates_.rbegin(), delegates_.rend(),
                                    [](const KeypadDelegate* d) { return d && d->takesKeysAlone(); });
    // Turns the reverse position into a forward index: with 5 delegates and the match at reverse
    // offset 1, 5 - 1 - 1 gives 3, and only index 3 is called.
    const std::size_t first =
        alone == delegates_.rend() ? 0 : delegates_.size() - 1 - static_cast<std::size_t>(alone - delegates_.rbegin());
    const std::size_t end = alone == delegates_.rend() ? delegates_.size() : first + 1;
    // Indices stay valid: during the dispatch entries are only cleared, never erased or added.
    for (std::size_t i = first; i < end; ++i) {
        KeypadDelegate* delegate = delegates_[i];
        if (!delegate) continue;
        // Keeps a delegate that is a Ref alive until its handler returns, even if the handler
        // drops the last other reference.
        RefPtr<Ref> keepAlive(dynamic_cast<Ref*>(delegate));
        if (key == KeypadKey::Back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
    }
    dispatching_ = false;

    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
    for (auto [delegate, add] : pending_) {
        if (add)
            addOnce(delegates_, delegate);
        else
            delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
    }
    pending_.clear();
}

} // namespace engine
