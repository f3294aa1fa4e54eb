/*
 * Tests that observers are called in order of registration, once per target and name, and what a
 * handler's changes to the list do to a running post. Each handler adds its mark to calls, which
 * is then compared.
 */
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::NotificationCenter;

namespace {

// Each test uses names of its own: the centre is process-wide.
class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The handlers capture the test, so none may stay behind in the shared centre. The first
        // test adds none for c, so removing an absent observer has to be allowed.
        for (const int* target : {&a, &b, &c}) centre.removeObserver(target, name);
    }

    NotificationCenter& centre = *NotificationCenter::getInstance();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> calls;
    // Only their addresses matter, as three distinct targets.
    int a = 0, b = 0, c = 0;
};

} // namespace

TEST_F(NotificationCenterTest, ObserversAreCalledInOrderOnceEachAndOnlyForTheirName)
{
    centre.addObserver(&a, name, [this](engine::Ref*) { calls.push_back("a"); });
    centre.addObserver(&b, name, [this](engine::Ref*) { calls.push_back("b"); });
    centre.addObserver(&a, name, [this](engine::Ref*) { calls.push_back("a again"); });
    centre.postNotification(name);
    centre.postNotification(name + " other");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    centre.removeObserver(&a, name);
    centre.postNotification(name);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, ChangesMadeDuringAPostCountFromTheNextOne)
{
    centre.addObserver(&a, name, [this](engine::Ref*) {
        calls.push_back("a");
        centre.removeObserver(&b, name);
        centre.addObserver(&c, name, [this](engine::Ref*) { calls.push_back("c"); });
    });
    centre.addObserver(&b, name, [this](engine::Ref*) { calls.push_back("b"); });
    centre.postNotification(name);
    // b is removed before its turn and c arrives too late for this post. In the next, a's handler
    // adds c again, which still leaves one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    centre.postNotification(name);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "c"}));
}
