#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

// What the director and transitions did, in order, as "name.event" lines.
using EventLog = std::vector<std::string>;

// Writes "name.event" lines into a log shared by a test.
struct EventRecorder {
    void note(const char* event) const { log.push_back(name + "." + event); }

    std::string name;
    EventLog& log;
};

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
    ~Probe() override { recorder_.note("freed"); }

    void onEnter() override
    {
        recorder_.note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        recorder_.note("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        recorder_.note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        recorder_.note("exit");
        Base::onExit();
    }
    void cleanup() override
    {
        recorder_.note("cleanup");
        Base::cleanup();
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override
    {
        recorder_.note("draw");
        Base::draw(renderer, nodeToWorld);
    }

private:
    Probe(std::string name, EventLog& log) : recorder_{std::move(name), log} {}

    EventRecorder recorder_;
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
        recorder_.note("began");
        return true;
    }
    void touchMoved(engine::Touch*) override { recorder_.note("moved"); }
    void touchEnded(engine::Touch*) override { recorder_.note("ended"); }
    void touchCancelled(engine::Touch*) override { recorder_.note("cancelled"); }
    void keyBackClicked() override { recorder_.note("back"); }
    void keyMenuClicked() override { recorder_.note("menu"); }

private:
    InputProbeLayer(std::string name, EventLog& log) : recorder_{std::move(name), log} {}

    EventRecorder recorder_;
};
