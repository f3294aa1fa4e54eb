#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

// What the director and transitions did, in order, as "name.event" lines.
using EventLog = std::vector<std::string>;

// Records its life cycle, its drawing and its end into a log shared by a test.
template <typename Base>
class Probe : public Base {
public:
    static Probe* create(const std::string& name, EventLog& log)
    {
        auto* probe = new Probe(name, log);
        if (!probe->init()) {
            probe->release();
            return nullptr;
        }
        probe->autorelease();
        return probe;
    }
    ~Probe() override { log_.push_back(name_ + ".freed"); }

    void onEnter() override
    {
        log_.push_back(name_ + ".enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        log_.push_back(name_ + ".enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        log_.push_back(name_ + ".exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        log_.push_back(name_ + ".exit");
        Base::onExit();
    }
    void cleanup() override
    {
        log_.push_back(name_ + ".cleanup");
        Base::cleanup();
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override
    {
        log_.push_back(name_ + ".draw");
        Base::draw(renderer, nodeToWorld);
    }

private:
    Probe(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}

    std::string name_;
    EventLog& log_;
};

using ProbeScene = Probe<engine::Scene>;
using ProbeNode = Probe<engine::Node>;

// Only the lines of `log` that mention one of `names` ("A." prefixes), to compare what matters.
inline EventLog only(const EventLog& log, const std::vector<std::string>& names)
{
    EventLog kept;
    for (const auto& line : log)
        for (const auto& name : names)
            if (line.compare(0, name.size() + 1, name + ".") == 0) kept.push_back(line);
    return kept;
}

// A one-by-one layer that claims every touch and the keys, recording them.
class InputProbeLayer : public engine::Layer {
public:
    static InputProbeLayer* create(const std::string& name, EventLog& log, bool touches = true, bool keys = true)
    {
        auto* layer = new InputProbeLayer(name, log);
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->setTouchMode(engine::TouchMode::OneByOne);
        layer->setTouchEnabled(touches);
        layer->setKeypadEnabled(keys);
        layer->autorelease();
        return layer;
    }

    bool touchBegan(engine::Touch*) override
    {
        log_.push_back(name_ + ".began");
        return true;
    }
    void touchMoved(engine::Touch*) override { log_.push_back(name_ + ".moved"); }
    void touchEnded(engine::Touch*) override { log_.push_back(name_ + ".ended"); }
    void touchCancelled(engine::Touch*) override { log_.push_back(name_ + ".cancelled"); }
    void keyBackClicked() override { log_.push_back(name_ + ".back"); }
    void keyMenuClicked() override { log_.push_back(name_ + ".menu"); }

private:
    InputProbeLayer(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}

    std::string name_;
    EventLog& log_;
};
