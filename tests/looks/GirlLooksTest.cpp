// The salon's first frame of each girl, drawn by the GL renderer: her eyes show under the fringe,
// and every hair colour keeps its shading and shine. What hair covers is found by drawing the same
// moment once more with the strands hidden.
#include "scenes/SceneFixture.h"

#include "core/Girl.h"
#include "core/Hair.h"
#include "core/HairColor.h"
#include "hair/HairStyleScene.h"

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr int kWide = 768, kHigh = 1024;
// Channels that moved less than this between the two frames count as the same pixel.
constexpr int kSame = 8;

struct Frame {
    std::vector<unsigned char> rgba;
    int at(int x, int y, int channel) const
    {
        return rgba[(static_cast<std::size_t>(kHigh - 1 - y) * kWide + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(channel)];
    }
    double luminance(int x, int y) const { return 0.299 * at(x, y, 0) + 0.587 * at(x, y, 1) + 0.114 * at(x, y, 2); }
};

class GirlLooksTest : public SceneFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context_.create(kWide, kHigh)) << context_.error();
        SceneFixture::SetUp();
        renderer_ = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer_->isReady());
        director().setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        director().setRenderer(nullptr);
        SceneFixture::TearDown();
    }

    // The salon as the child first sees it with the girl picked.
    HairStyleScene* salonOf(std::size_t girl)
    {
        startAfresh();
        director().setRenderer(renderer_.get());
        startGame();
        GameManager* game = GameManager::sharedGameManager();
        game->getPlayer()->setCurrentCharacter(game->getCharacters().at(girl));
        HairStyleScene* salon = run<HairStyleScene>(HairStyleScene::scene());
        if (salon && salon->getEyeBlink()) salon->getEyeBlink()->setVisible(false);
        return salon;
    }

    Frame draw()
    {
        // The renderer takes the scene's pictures in over a few frames, and the scene shows once
        // they are in; the moment itself stands still meanwhile.
        auto in = [this] {
            for (const RefPtr<Texture>& picture : Director::picturesOf(*director().getRunningScene()))
                if (!renderer_->isResident(picture.get())) return false;
            return true;
        };
        for (int frames = 0; frames < 5000 && !in(); ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step(0);
        }
        step(0);
        int wide = 0, high = 0;
        Frame frame{renderer_->readPixels(wide, high)};
        EXPECT_EQ(wide, kWide);
        EXPECT_EQ(high, kHigh);
        return frame;
    }
    // The same moment without its strands.
    Frame drawBald(const HairStyleScene& salon)
    {
        for (Hair* strand : salon.getStrands()) strand->setVisible(false);
        Frame frame = draw();
        for (Hair* strand : salon.getStrands()) strand->setVisible(true);
        return frame;
    }

    // Where her hair can be, in pixels: the upper half of her picture and a little above it.
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    static PixelBox upperBody(const HairStyleScene& salon)
    {
        const Rect body = salon.getCharacterImage()->getWorldBoundingBox();
        return {std::max(0, static_cast<int>(body.minX())),
                std::max(0, static_cast<int>(body.minY() + body.size.height * 0.5f)),
                std::min(kWide, static_cast<int>(body.maxX())), std::min(kHigh, static_cast<int>(body.maxY()) + 40)};
    }

    static bool same(const Frame& a, const Frame& b, int x, int y)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.at(x, y, c) - b.at(x, y, c)) >= kSame) return false;
        return true;
    }

    OffscreenContext context_;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(GirlLooksTest, EachGirlsEyesShowUnderTheFringe)
{
    for (std::size_t girl = 0; girl < 4; ++girl) {
        SCOPED_TRACE(girl + 1);
        HairStyleScene* salon = salonOf(girl);
        ASSERT_NE(salon, nullptr);
        const Frame styled = draw();
        const Frame bald = drawBald(*salon);
        const Rect socket = GameManager::sharedGameManager()
                                ->getPlayer()
                                ->getCurrentCharacter()
                                ->getFace()
                                .getEyeSocket()
                                ->getWorldBoundingBox();
        // The whites and the pupils as the eye pictures draw them, and how many of them the hair leaves.
        int pixels = 0, uncovered = 0, whites = 0, whitesShown = 0, pupils = 0, pupilsShown = 0;
        for (int y = static_cast<int>(socket.minY()); y < static_cast<int>(socket.maxY()); ++y) {
            for (int x = static_cast<int>(socket.minX()); x < static_cast<int>(socket.maxX()); ++x) {
                ++pixels;
                const bool shown = same(styled, bald, x, y);
                uncovered += shown;
                const int r = bald.at(x, y, 0), g = bald.at(x, y, 1), b = bald.at(x, y, 2);
                if (std::min({r, g, b}) > 235) {
                    ++whites;
                    whitesShown += shown;
                }
                if (std::max({r, g, b}) < 70) {
                    ++pupils;
                    pupilsShown += shown;
                }
            }
        }
        ASSERT_GT(whites, pixels / 20);
        ASSERT_GT(pupils, pixels / 100);
        EXPECT_GT(uncovered, pixels * 9 / 10) << "of the eye socket's box, hair covers " << pixels - uncovered;
        EXPECT_GT(whitesShown, whites * 9 / 10);
        EXPECT_GT(pupilsShown, pupils * 9 / 10);
    }
}

// Every colour on every girl: the luminance of the hair from its 5th to its 95th percentile
// spans at least 40 of 255, so even near-black hair has its shadows and its highlights.
TEST_F(GirlLooksTest, EveryColourShowsShadingAndShineOnEveryGirl)
{
    for (std::size_t girl = 0; girl < 4; ++girl) {
        HairStyleScene* salon = salonOf(girl);
        ASSERT_NE(salon, nullptr);
        const Frame bald = drawBald(*salon);
        const PixelBox top = upperBody(*salon);
        const auto& colours = GameManager::sharedGameManager()->getHairColors();
        for (std::size_t c = 0; c < colours.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "girl " << girl + 1 << ", colour " << c + 1);
            for (Hair* strand : salon->getStrands()) strand->setTint(colours[c]->getColor());
            const Frame styled = draw();
            std::vector<double> hair;
            for (int y = top.y0; y < top.y1; ++y)
                for (int x = top.x0; x < top.x1; ++x)
                    if (!same(styled, bald, x, y)) hair.push_back(styled.luminance(x, y));
            ASSERT_GT(hair.size(), 20000u);
            std::sort(hair.begin(), hair.end());
            const double low = hair[hair.size() * 5 / 100], high = hair[hair.size() * 95 / 100];
            EXPECT_GE(high - low, 40) << "from " << low << " to " << high;
        }
    }
}

} // namespace
