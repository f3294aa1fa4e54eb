#pragma once

#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // A delegate that takes the keys alone (a dialog over everything) keeps them from the rest.
    virtual bool takesKeysAlone() const { return false; }
};

enum class KeypadKey { Back, Menu };

// The device back and menu keys go to every registered delegate (the keypad-enabled layers of
// the running scene), in order of registration, or, while any takes them alone, only to the
// last registered of those. Changes during a dispatch apply after it.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    // Off while a transition runs: keys are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }
    void dispatch(KeypadKey key);

private:
    std::vector<KeypadDelegate*> delegates_;
    std::vector<std::pair<KeypadDelegate*, bool>> pending_;
    bool dispatching_ = false;
    bool dispatchEvents_ = true;
};

} // namespace engine
