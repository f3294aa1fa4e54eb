/*
 * Checks placement by numbers and the life of a tree by the order of its events. For placement,
 * tables of rows are turned into nodes by place(), and mapped points or boxes are compared within
 * a tolerance. For the tree, Recorder nodes write into the fixture's journal, which a test clears
 * just before the act it examines, while Ticker actions show whether actions advance. NodeTest
 * also collects the engine's log lines, so that refused calls can be counted. The last test walks
 * a tree for its pictures, with nodes that leave out one part each.
 */
#include "engine/nodes/Node.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Turns go through float sines and cosines, so a quarter turn does not give exact zeros. Near
// 1000, the largest coordinates used here, neighbouring floats lie about 0.00006 apart, well
// inside this tolerance.
constexpr float kTolerance = 1e-3f;

// `what` names the table row in the failure message, since the line number is the same for all
// rows.
void expectNear(Point actual, Point expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

void expectNear(const Rect& actual, const Rect& expected, const std::string& what)
{
    expectNear(actual.origin, expected.origin, what + " origin");
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance) << what;
}

// Everything that places a node in its parent.
struct Placement {
    // The rows below fill these fields by position, so their order is part of every table: a
    // fourth value is the rotation, then come the skews, the scales and the flag. Fields left out
    // keep their defaults, which change nothing.
    Size size;
    Point anchor;
    Point position;
    float rotation = 0;
    float skewX = 0, skewY = 0;
    float scaleX = 1, scaleY = 1;
    bool ignoreAnchor = false;
};

// The node belongs to the pool. A caller keeps it in a RefPtr or adds it to a parent.
Node* place(const Placement& p)
{
    Node* node = Node::create();
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setRotation(p.rotation);
    node->setSkewX(p.skewX);
    node->setSkewY(p.skewY);
    node->setScale(p.scaleX, p.scaleY);
    node->ignoreAnchorPointForPosition(p.ignoreAnchor);
    return node;
}

// Records what happens to it, in order, into a shared journal.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* journal, const std::string& name)
    {
        // The lambda is written inside a member function, so it has the class's own access, as the
        // private constructor needs here.
        return autoreleaseIfInitialised(new Recorder(journal, name), [](Recorder& r) { return r.init(); });
    }
    // The name is still alive in the destructor's body. The journal is not owned, so it must
    // outlive every recorder.
    ~Recorder() override { note("freed"); }

    void onEnter() override
    {
        // Each override notes its line first and then calls the base, which passes the event on to
        // the children. That is why a parent's line stands before those of its children.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        note("exiting");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Node::onExit();
    }
    void cleanup() override
    {
        note("cleanup");
        Node::cleanup();
    }
    // Does not call the base: only the turn in the drawing order is of interest.
    void draw(Renderer&, const AffineTransform&) override { note("draw"); }

private:
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Lines read "event:name", the other way round from the probes of the director tests.
    void note(const char* what) { journal_->push_back(std::string(what) + ":" + name_); }

    std::vector<std::string>* journal_;
    std::string name_;
};

// Counts its steps; never ends.
class Ticker : public FiniteTimeAction {
public:
    static Ticker* create()
    {
        auto* t = new Ticker();
        t->setDuration(1000);
        t->autorelease();
        return t;
    }
    // A copy starts its own count at 0 instead of taking over the steps made so far.
    Ticker* clone() const override { return create(); }
    bool isDone() const override { return false; }
    void step(float) override { ++steps; }

    // Counts calls and not time, so a test can compare it with the number of frames it ran.
    int steps = 0;
};

class NodeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The sink captures `this`, so it must be taken out while the fixture is alive; TearDown
        // does so before the base takes the engine down.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        setLogSink({});
        EngineFixture::TearDown();
    }

    std::vector<std::string> journal;
    std::vector<std::string> logLines;
};

} // namespace

// ---- Transforms

// Transforms need no running scene, but the nodes they make go through the pool.
using NodeTransform = EngineFixture;

TEST_F(NodeTransform, MapsLocalPointsIntoTheParent)
{
    struct Case {
        const char* name;
        Placement placement;
        Point local;
        Point inParent;
    };
    // Turns are clockwise and go around the anchor. In "turn around the anchor" the anchor is the
    // local point (50, 25) and lies at (200, 300); the point (100, 25) is 50 to its right, so a
    // quarter turn puts it 50 below, at (200, 250).
    const Case cases[] = {
        {"plain offset", {{100, 50}, {0, 0}, {10, 20}}, {100, 50}, {110, 70}},
        {"anchor lands on position", {{100, 50}, {0.5f, 0.5f}, {200, 300}}, {50, 25}, {200, 300}},
        {"anchored corner", {{100, 50}, {0.5f, 0.5f}, {200, 300}}, {0, 0}, {150, 275}},
        {"quarter turn is clockwise", {{10, 10}, {0, 0}, {0, 0}, 90}, {10, 0}, {0, -10}},
        {"quarter turn, up goes right", {{10, 10}, {0, 0}, {0, 0}, 90}, {0, 10}, {10, 0}},
        {"turn around the anchor", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90}, {100, 25}, {200, 250}},
        {"turn around the anchor, top", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90}, {50, 50}, {225, 300}},
        {"scale around the anchor", {{10, 10}, {0.5f, 0.5f}, {0, 0}, 0, 0, 0, 2, 3}, {10, 10}, {10, 15}},
        {"negative scale mirrors", {{10, 10}, {0, 0}, {0, 0}, 0, 0, 0, -1, 1}, {10, 5}, {-10, 5}},
        {"skew x leans right with height", {{10, 10}, {0, 0}, {0, 0}, 0, 45}, {0, 10}, {10, 10}},
        {"skew x leaves the base", {{10, 10}, {0, 0}, {0, 0}, 0, 45}, {10, 0}, {10, 0}},
        {"skew y rises with width", {{10, 10}, {0, 0}, {0, 0}, 0, 0, 45}, {10, 0}, {10, 10}},
        {"skew applies after scale", {{10, 10}, {0, 0}, {0, 0}, 0, 45, 0, 1, 2}, {0, 10}, {20, 20}},
        {"rotation after scale, right anchor", {{10, 20}, {1, 0}, {5, 5}, 90, 0, 0, 2, 2}, {0, 0}, {5, 25}},
        {"ignored anchor: corner at position",
         {{100, 50}, {0.5f, 0.5f}, {10, 20}, 0, 0, 0, 1, 1, true},
         {0, 0},
         {10, 20}},
        {"ignored anchor still pivots on it",
         {{100, 50}, {0.5f, 0.5f}, {10, 20}, 180, 0, 0, 1, 1, true},
         {0, 0},
         {110, 70}},
        {"ignored anchor, centre stays",
         {{100, 50}, {0.5f, 0.5f}, {10, 20}, 180, 0, 0, 1, 1, true},
         {50, 25},
         {60, 45}},
        {"ignored anchor, scaled", {{100, 50}, {0.5f, 0.5f}, {0, 0}, 0, 0, 0, 2, 2, true}, {0, 0}, {-50, -25}},
    };
    // Scale comes first, then skew or rotation. In "rotation after scale, right anchor" the corner
    // is 10 left of the anchor, 20 after scaling, and the clockwise turn points that up: (5, 5)
    // becomes (5, 25).
    for (const Case& c : cases) {
        RefPtr<Node> node = place(c.placement);
        // With the anchor ignored, the position places the unscaled lower-left corner, but the
        // anchor stays the pivot. Size 100 by 50 at (10, 20) pivots on (60, 45), so half a turn
        // sends the corner to (110, 70).
        expectNear(node->getNodeToParentTransform().apply(c.local), c.inParent, c.name);
        // The same pair the other way round checks the inverse. No row has a scale of 0, for which
        // there is no inverse.
        expectNear(node->getParentToNodeTransform().apply(c.inParent), c.local, std::string(c.name) + " inverse");
    }
}

TEST_F(NodeTransform, BoundingBoxIsTheBoxAroundTheTransformedContent)
{
    // Half the diagonal of a square of side 10, about 7.07: how far its corners reach from the
    // centre after an eighth of a turn.
    const float half = 5 * std::sqrt(2.0f);
    struct Case {
        const char* name;
        Placement placement;
        Rect box;
    };
    // The box is upright in the parent and its size is never negative, so the mirrored square
    // starts at (-10, -10) with size 10 by 10. A quarter turn of 100 by 50 about (200, 300) gives
    // 50 by 100 from (175, 250).
    const Case cases[] = {
        {"untransformed", {{100, 50}, {0, 0}, {10, 20}}, {10, 20, 100, 50}},
        {"anchored", {{100, 50}, {0.5f, 0.5f}, {200, 300}}, {150, 275, 100, 50}},
        {"quarter turn swaps the sides", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90}, {175, 250, 50, 100}},
        {"eighth turn", {{10, 10}, {0.5f, 0.5f}, {0, 0}, 45}, {-half, -half, 2 * half, 2 * half}},
        {"mirrored", {{10, 10}, {0, 0}, {0, 0}, 0, 0, 0, -1, -1}, {-10, -10, 10, 10}},
        {"skewed", {{10, 10}, {0, 0}, {0, 0}, 0, 45}, {0, 0, 20, 10}},
        {"window-sized, placed by its corner",
         {{768, 1024}, {0.5f, 0.5f}, {0, 0}, 0, 0, 0, 1, 1, true},
         {0, 0, 768, 1024}},
        {"zero size", {{0, 0}, {0.5f, 0.5f}, {7, 8}}, {7, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> node = place(c.placement);
        expectNear(node->getBoundingBox(), c.box, c.name);
    }
}

TEST_F(NodeTransform, NestedParentsComposeAndConversionsRoundTrip)
{
    // Only the root needs a RefPtr, because each parent holds the children added to it.
    RefPtr<Node> root = place({{200, 200}, {0, 0}, {100, 100}, 90, 0, 0, 2, 2});
    Node* child = place({{20, 20}, {0, 0}, {10, 0}});
    Node* grandchild = place({{40, 10}, {0.5f, 0.5f}, {0, 5}, -90});
    root->addChild(child);
    child->addChild(grandchild);

    // The child sits 10 along the root's x axis. Doubled that is 20, and the clockwise turn points
    // it down: (100, 100) becomes (100, 80).
    expectNear(child->convertToWorldSpace({0, 0}), {100, 80}, "child origin");
    // The AR calls measure from the anchor and not from the lower-left corner. The anchor lies at
    // (10, 5) in the root, (20, 10) doubled, (10, -20) after the turn, and so at (110, 80).
    expectNear(grandchild->convertToWorldSpaceAR({0, 0}), {110, 80}, "grandchild anchor");
    // The two turns cancel: the grandchild's x axis points along the world's x, doubled.
    expectNear(grandchild->convertToWorldSpaceAR({1, 0}), {112, 80}, "grandchild x axis");
    expectNear(grandchild->convertToNodeSpaceAR({110, 80}), {0, 0}, "back to the anchor");

    // Skew and uneven scaling make the matrix more than a turn with one scale, so the way back
    // needs a full inverse. The points include some far outside the node, as conversions are not
    // limited to its box.
    grandchild->setSkewX(20);
    grandchild->setScale(0.5f, 1.5f);
    for (Point p : {Point{0, 0}, Point{40, 10}, Point{-3, 7.5f}, Point{1000, -250}}) {
        expectNear(grandchild->convertToNodeSpace(grandchild->convertToWorldSpace(p)), p, "round trip");
        expectNear(grandchild->convertToNodeSpaceAR(grandchild->convertToWorldSpaceAR(p)), p, "round trip AR");
    }
}

TEST_F(NodeTransform, WorldTransformFollowsChangesAnywhereUpTheChain)
{
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    child->setPosition(10, 0);
    root->addChild(child);
    // Reading once before any change matters: if a transform is kept from this call, the reads
    // below show whether it goes stale when only an ancestor changes.
    expectNear(child->convertToWorldSpace({0, 0}), {10, 0}, "before");

    root->setPosition(5, 5);
    expectNear(child->convertToWorldSpace({0, 0}), {15, 5}, "parent moved");
    root->setRotation(90);
    // The child's offset (10, 0) turns clockwise to (0, -10), which added to the root's (5, 5)
    // gives (5, -5).
    expectNear(child->convertToWorldSpace({0, 0}), {5, -5}, "parent turned");
    child->setContentSize({4, 4});
    child->setAnchorPoint({0.5f, 0.5f});
    // (2, 2) is the middle of the 4 by 4 child and now its anchor, so it lands where the child's
    // origin was before.
    expectNear(child->convertToWorldSpace({2, 2}), {5, -5}, "child anchored");
}

// ---- Tree

TEST_F(NodeTest, DrawsByZThenArrivalWithNegativeZUnderTheParent)
{
    RefPtr<Node> parent = Recorder::create(&journal, "P");
    const struct {
        const char* name;
        int z;
    } children[] = {{"a", 0}, {"b", -1}, {"c", 1}, {"d", 0}, {"e", -1}};
    // Plain pointers are enough here, since the parent holds the children.
    std::vector<Node*> made;
    for (const auto& c : children) {
        made.push_back(Recorder::create(&journal, c.name));
        parent->addChild(made.back(), c.z);
    }
    NullRenderer renderer;
    // Returns a copy of the journal, so the next call may clear the original.
    auto drawOrder = [&] {
        journal.clear();
        parent->visit(renderer, AffineTransform::identity());
        return journal;
    };
    using Lines = std::vector<std::string>;
    // Children with a negative z come before the parent's own drawing, the others after it. Equal
    // z keeps the order of adding: b before e, a before d.
    EXPECT_EQ(drawOrder(), (Lines{"draw:b", "draw:e", "draw:P", "draw:a", "draw:d", "draw:c"}));

    parent->reorderChild(made[0], 0); // "a" goes after "d", its equal
    made[4]->setZOrder(2);            // "e" goes to the top
    EXPECT_EQ(drawOrder(), (Lines{"draw:b", "draw:P", "draw:d", "draw:a", "draw:c", "draw:e"}));

    made[2]->setVisible(false);
    made[2]->addChild(Recorder::create(&journal, "under-c"));
    parent->addChild(Recorder::create(&journal, "f"), -5);
    // Hiding "c" also silences "under-c", because the walk skips the whole branch. "f" arrives
    // last but is drawn first, as -5 is below -1.
    EXPECT_EQ(drawOrder(), (Lines{"draw:f", "draw:b", "draw:P", "draw:d", "draw:a", "draw:e"}));

    parent->setVisible(false);
    EXPECT_TRUE(drawOrder().empty());
}

TEST_F(NodeTest, TagsFindAndRemoveChildren)
{
    RefPtr<Node> parent = Node::create();
    Node* tagged = Node::create();
    // The arguments after the child are its z order and its tag. A tag set on the child
    // beforehand, as with `own`, is found in the same way.
    parent->addChild(tagged, 3, 42);
    Node* own = Node::create();
    own->setTag(7);
    parent->addChild(own);
    EXPECT_EQ(tagged->getZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(parent->getChildByTag(7), own);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);

    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(42); // already gone: logged, nothing else
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsIgnored)
{
    expectMisuse();
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // Three refused calls follow, each logging one line: a child that already has a parent, a null
    // child, and a node added to itself.
    second->addChild(child);
    second->addChild(nullptr);
    first->addChild(first.get());
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    ASSERT_EQ(logLines.size(), 3u);
    // rfind with position 0 can match only at the start of the line, so a result of 0 means that
    // the line begins with the marker.
    for (const std::string& line : logLines) EXPECT_EQ(line.rfind(kMisuseMarker, 0), 0u) << line;
}

TEST_F(NodeTest, ChildrenJoiningARunningTreeEnterDeepestLast)
{
    RefPtr<Node> root = Recorder::create(&journal, "root");
    // The root is entered by hand, so the test needs no director and no scene.
    root->onEnter();
    Node* child = Recorder::create(&journal, "child");
    child->addChild(Recorder::create(&journal, "grandchild"));
    journal.clear();

    root->addChild(child);
    using Lines = std::vector<std::string>;
    // The whole branch enters, parents first, before any node is told that the transition has
    // finished. The children get both events although the root was only given onEnter.
    EXPECT_EQ(journal, (Lines{"enter:child", "enter:grandchild", "entered:child", "entered:grandchild"}));
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(child->getChildren()[0]->isRunning());
    root->onExit();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, RemovalExitsThenCleansUpOnlyWhenAsked)
{
    using Lines = std::vector<std::string>;
    struct Case {
        bool running;
        bool cleanup;
        Lines expected;
    };
    // The exit events depend on whether the tree runs, the cleanup lines on the argument; the four
    // rows cover every combination.
    const Case cases[] = {
        {true,
         true,
         {"exiting:child", "exiting:grandchild", "exit:child", "exit:grandchild", "cleanup:child",
          "cleanup:grandchild"}},
        {true, false, {"exiting:child", "exiting:grandchild", "exit:child", "exit:grandchild"}},
        {false, true, {"cleanup:child", "cleanup:grandchild"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root = Node::create();
        if (c.running) root->onEnter();
        // The test's own hold keeps the child alive after its removal, so its state can still be
        // read.
        RefPtr<Node> child = Recorder::create(&journal, "child");
        child->addChild(Recorder::create(&journal, "grandchild"));
        root->addChild(child.get());
        child->runAction(Ticker::create());
        child->getChildren()[0]->runAction(Ticker::create());
        journal.clear();

        root->removeChild(child.get(), c.cleanup);
        EXPECT_EQ(journal, c.expected) << "running " << c.running << " cleanup " << c.cleanup;
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_FALSE(child->isRunning());
        // Cleanup drops the actions of the whole branch. Without it they stay attached, so the
        // node can be added again and go on.
        EXPECT_EQ(child->getNumberOfRunningActions(), c.cleanup ? 0u : 1u);
        EXPECT_EQ(child->getChildren()[0]->getNumberOfRunningActions(), c.cleanup ? 0u : 1u);
        if (c.running) root->onExit();
        journal.clear();
    }
}

TEST_F(NodeTest, RemovedChildIsFreedOnceNothingHoldsIt)
{
    RefPtr<Node> root = Node::create();
    root->addChild(Recorder::create(&journal, "child"));
    step(); // the pool lets go of the new child
    root->removeAllChildren();
    // The root was the last holder, so the child is freed within the removal. There are no exit
    // lines because the root never ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"cleanup:child", "freed:child"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ActionsWaitUntilTheNodeRunsAndPauseWhenItLeaves)
{
    RefPtr<Scene> scene = Scene::create();
    director().runWithScene(scene.get());
    step();

    RefPtr<Node> node = Node::create();
    // The node's running action keeps this pointer valid. The count is not read again after the
    // removal with cleanup at the end.
    auto* ticker = Ticker::create();
    node->runAction(ticker);
    // The action counts as running as soon as it is attached, even though it is not advanced until
    // the node runs.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    step();
    EXPECT_EQ(ticker->steps, 0) << "not running yet";

    scene->addChild(node.get());
    step();
    step();
    // Just the two frames since the node joined the scene are counted; those spent waiting are not
    // made up for.
    EXPECT_EQ(ticker->steps, 2);

    scene->removeChild(node.get(), false);
    step();
    EXPECT_EQ(ticker->steps, 2) << "paused while out of the scene";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node.get());
    step();
    // Adding the node again is enough to resume the action, which goes on from 2 and does not
    // start over.
    EXPECT_EQ(ticker->steps, 3);

    scene->removeChild(node.get(), true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "cleanup stops the actions";
}

TEST_F(NodeTest, PlainNodeHasNoOpacityOrColour)
{
    RefPtr<Node> node = Node::create();
    node->setOpacity(10);
    node->setColor(Color3B(1, 2, 3));
    // The setters have no effect on a plain node, which goes on reporting full opacity and white.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B::white());
}

TEST_F(NodeTest, ScenesAreWindowSizedAndPlacedByTheirCorner)
{
    RefPtr<Scene> scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), director().getWinSize());
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    // With the anchor ignored for the position, the scene's lower-left corner lies at the origin
    // and its box equals the window.
    expectNear(scene->getBoundingBox(), Rect(Point(), director().getWinSize()), "scene box");
}

namespace {

// A node that asks for the pictures of one part below it itself, when it shows it.
class PartAsker : public Node {
public:
    // Takes a reference to the caller's pointer, so the part can be chosen after the tree is
    // built. The pointer variable must outlive the node.
    static PartAsker* create(const Node*& part)
    {
        return autoreleaseIfInitialised(new PartAsker(part), [](PartAsker& asker) { return asker.init(); });
    }

protected:
    // Compares identity. While the pointer is null nothing matches, since the address of a node is
    // never null.
    bool asksForPicturesOf(const Node& node) const override { return &node == part_; }

private:
    explicit PartAsker(const Node*& part) : part_(part) {}
    const Node*& part_;
};

// Each call makes a texture of its own, so two sprites never share a picture and the names tell
// them apart.
Sprite* spriteOfItsOwnPicture(const std::string& name)
{
    return Sprite::createWithTexture(Texture::create(1, 1, {255, 255, 255, 255}, name));
}

std::vector<std::string> namesOf(const std::vector<RefPtr<Texture>>& pictures)
{
    std::vector<std::string> names;
    for (const RefPtr<Texture>& picture : pictures) names.push_back(picture->getName());
    return names;
}

} // namespace

// Each node on the way down, however deep and whatever asks above it, leaves out the parts whose
// pictures it asks for itself.
TEST_F(NodeTest, ThePicturesOfATreeLeaveOutWhatAnyNodeAboveAsksForItself)
{
    // Both stay null until the sprites exist; the askers see the later assignments through their
    // references.
    const Node* outerPart = nullptr;
    const Node* innerPart = nullptr;
    PartAsker* outer = PartAsker::create(outerPart);
    PartAsker* inner = PartAsker::create(innerPart);
    Node* middle = Node::create();
    outer->addChild(middle);
    middle->addChild(inner);
    Sprite* left = spriteOfItsOwnPicture("left");
    Sprite* right = spriteOfItsOwnPicture("right");
    Sprite* kept = spriteOfItsOwnPicture("kept");
    inner->addChild(left);
    inner->addChild(right);
    inner->addChild(kept);
    // This sprite lies three levels below the outer asker, with a plain node and the inner asker
    // between them, so the outer one's choice has to be carried all the way down.
    outerPart = left;
    innerPart = right;

    std::vector<RefPtr<Texture>> pictures;
    outer->addPicturesOfTree(pictures);
    EXPECT_EQ(namesOf(pictures), std::vector<std::string>{"kept"});

    // Walked from below the outer node, only the inner one asks.
    pictures.clear();
    inner->addPicturesOfTree(pictures);
    // "left" is back, because the walk asks only the nodes from its start downwards and not the
    // parents above. The names come in the order the children were added.
    EXPECT_EQ(namesOf(pictures), (std::vector<std::string>{"left", "kept"}));
}
