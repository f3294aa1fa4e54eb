/*
 * Checks the path from a message or failed assertion to the presenter that displays it. The
 * fixture installs a presenter that stores title and text as a pair, and its teardown resets the
 * services because that presenter captures the fixture. One test swaps in the default presenter
 * and reads the log instead.
 */
#include "engine/services/MessageBox.h"
#include "engine/services/Services.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::MessageBox;

struct AbstractTool {
    virtual ~AbstractTool() = default;
    // Holds the number of the line directly below it, so apply and its macro must stay there, on
    // one line.
    static constexpr int kAssertLine = __LINE__ + 1;
    virtual void apply() { ENGINE_ASSERT_ERROR(); }
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::setPresenter(
            [this](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    }
    void TearDown() override { engine::Services::shared().reset(); }

    std::vector<std::pair<std::string, std::string>> shown;
};

TEST_F(MessageBoxTest, ThePresenterGetsTitleAndText)
{
    MessageBox::show("Title", "Some text");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Title");
    EXPECT_EQ(shown[0].second, "Some text");
}

TEST_F(MessageBoxTest, AnAssertionNamesFileFunctionAndLine)
{
    engine::raiseAssertError("Classes/hair/Tool.cpp", "touchMoved", 42);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Assert error");
    EXPECT_EQ(shown[0].second, "Classes/hair/Tool.cpp function:touchMoved line:42");
}

TEST_F(MessageBoxTest, TheMacroReportsWhereTheBaseOperationWasReached)
{
    AbstractTool tool;
    tool.apply();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Assert error");
    // The macro is expected to give the bare function name, without its class, and the path just
    // as __FILE__ spells it here.
    EXPECT_EQ(shown[0].second,
              std::string(__FILE__) + " function:apply line:" + std::to_string(AbstractTool::kAssertLine));
}

TEST_F(MessageBoxTest, TheDefaultPresenterWritesTheLog)
{
    // An empty function does not switch messages off; it selects the default presenter, which
    // writes title and text as one log line.
    MessageBox::setPresenter({});
    LogCapture log;
    engine::raiseAssertError("a.cpp", "f", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Assert error"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("a.cpp function:f line:1"), std::string::npos);
}

} // namespace
