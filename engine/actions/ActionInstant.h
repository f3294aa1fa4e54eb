#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// An action that takes no time: it acts once, in the first step (or when a sequence reaches
// it), and is done. Acting again needs a new start.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(float t) final;

protected:
    ActionInstant() = default;

private:
    virtual void perform(Node& target) = 0;

    bool done_ = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;

private:
    Show() = default;
    void perform(Node& target) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

private:
    Hide() = default;
    void perform(Node& target) override;
};

// Calls a function, with or without the node that runs it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(std::function<void(Node*)> function);
    // A member function of `object`, taking nothing or the node. An object that is a Ref is
    // held until the action goes, so the call never reaches a freed object.
    template <typename T>
    static CallFunc* create(T* object, void (T::*method)())
    {
        return bind(object, [object, method](Node*) { (object->*method)(); });
    }
    template <typename T>
    static CallFunc* create(T* object, void (T::*method)(Node*))
    {
        return bind(object, [object, method](Node* node) { (object->*method)(node); });
    }

    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    CallFunc(std::function<void(Node*)> function, Ref* keepAlive)
        : function_(std::move(function)), keepAlive_(keepAlive)
    {}
    template <typename T>
    static CallFunc* bind(T* object, std::function<void(Node*)> function)
    {
        if constexpr (std::is_base_of_v<Ref, T>)
            return create(std::move(function), object);
        else
            return create(std::move(function), nullptr);
    }
    static CallFunc* create(std::function<void(Node*)> function, Ref* keepAlive);
    void perform(Node& target) override;

    std::function<void(Node*)> function_;
    RefPtr<Ref> keepAlive_;
};

} // namespace engine
