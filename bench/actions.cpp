// One frame of the action manager with 628 endless animations running, one per node: the
// count of hair strands, each with the title scene's pulse or wobble.
#include "core/ActionHandler.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kNodes = 628;

void BM_FrameWithRepeatForeverActions(benchmark::State& state)
{
    ActionManager manager;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.emplace_back(Node::create());
        Action* action = i % 2 ? static_cast<Action*>(ActionHandler::getRepeatingRotateAction(1, 5))
                               : ActionHandler::getRepeatingScaleAction(1, 0.9f, 1);
        manager.addAction(action, nodes.back().get(), false);
    }
    AutoreleasePool::shared().drain();
    for (auto _ : state) manager.update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kNodes);
    manager.removeAllActions();
}

} // namespace

BENCHMARK(BM_FrameWithRepeatForeverActions);
