// The album as a child meets it: the portrait kept when it appears, the album buttons of the
// portrait and of the selection, the grid, one picture large, back, and the bin behind the
// parental gate.
#include "AlbumFixture.h"

#include "album/AlbumLayer.h"
#include "privacy/ParentalGate.h"

#include "hair/HairStyleScene.h"
#include "scenes/CharacterSelectionScene.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/ScrollView.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/services/Image.h"

#include <algorithm>

using namespace engine;
namespace fs = std::filesystem;

class AlbumLayerTest : public AlbumFixture {
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        startGame();
    }

    // The salon turned into its portrait, kept once the frame has settled.
    HairStyleScene* portrait()
    {
        auto* salon = run<HairStyleScene>(HairStyleScene::scene());
        salon->nextBtnPressed();
        advance(1.1f);
        album().finishWriting();
        return salon;
    }
    // The album over the running scene, its thumbnails in.
    AlbumLayer* openAlbum()
    {
        album().finishWriting();
        const auto found = childrenOf<AlbumLayer>(director().getRunningScene());
        return found.empty() ? nullptr : found.front();
    }
    std::vector<ParentalGate*> gates() { return childrenOf<ParentalGate>(director().getRunningScene()); }
    // The one gate up, or null.
    ParentalGate* gate()
    {
        const auto found = gates();
        return found.size() == 1 ? found.front() : nullptr;
    }
    // The salon's portrait kept and shown large in the album, its bin pressed.
    AlbumLayer* pressBinOfThePortrait()
    {
        HairStyleScene* salon = portrait();
        tapNode(salon->getAlbumButton());
        AlbumLayer* shown = openAlbum();
        if (!shown || shown->getThumbnails().empty()) return nullptr;
        tapNode(shown->getThumbnails().front());
        tapNode(shown->getBin());
        return shown;
    }
    // Taps the gate's key for each digit; the gate is held: the key that closes it removes it.
    void pressKeys(const std::vector<int>& digits)
    {
        const RefPtr<ParentalGate> shown(gate());
        ASSERT_NE(shown, nullptr);
        for (const int digit : digits) pressGateKey(shown.get(), digit);
    }
    void expectLeftAsItWas(AlbumLayer* shown)
    {
        EXPECT_TRUE(gates().empty());
        EXPECT_TRUE(fs::exists(folder() / "portrait-000001.png"));
        EXPECT_TRUE(shown->isShowingOne());
        EXPECT_TRUE(shown->getLargePicture()->isVisible());
        EXPECT_TRUE(shown->getBin()->isVisible());
        tapNode(shown->getBackButton());
        EXPECT_FALSE(shown->isShowingOne());
        EXPECT_EQ(shown->getThumbnails().size(), 1u);
    }
};

TEST_F(AlbumLayerTest, ThePortraitIsKeptFramedWithoutTheHudOnceTheFrameSettles)
{
    auto* salon = run<HairStyleScene>(HairStyleScene::scene());
    salon->nextBtnPressed();
    advance(0.5f);
    album().finishWriting();
    EXPECT_TRUE(album().portraits().empty());
    advance(0.6f);
    album().finishWriting();
    ASSERT_EQ(album().portraits(), std::vector<std::string>{"portrait-000001.png"});
    const std::optional<PortraitAlbum::Picture> image = album().load("portrait-000001.png");
    ASSERT_TRUE(image);
    const Size frame = salon->getFrame()->getContentSize();
    EXPECT_EQ(image->wide, static_cast<int>(frame.width));
    EXPECT_EQ(image->high, static_cast<int>(frame.height));
    // Staying on the portrait keeps no second copy.
    advance(3);
    album().finishWriting();
    EXPECT_EQ(album().portraits().size(), 1u);
}

// The album paints a portrait a strip of rows at a time and encodes each strip as it is done:
// whatever the strips, the salon's real pictures (dropped once uploaded, so made again a part
// at a time) give the very pixels and file bytes of painting the whole canvas at once.
TEST_F(AlbumLayerTest, APortraitPaintedInStripsIsTheSameFileAsOnePaintedWhole)
{
    portrait();
    RecordingRenderer recorder;
    const Size window = director().getWinSize();
    recorder.beginFrame(window, Color4B(255, 255, 255, 255));
    director().getRunningScene()->visit(recorder, AffineTransform());
    recorder.endFrame();
    const Recording recording = recorder.takeRecording();
    ASSERT_FALSE(recording.batches.empty());
    // Off the pixel grid and not a multiple of any strip, so that strips end inside quads.
    const Rect area(3.4f, 5.6f, window.width - 7, window.height - 11);
    const Color4B white(255, 255, 255, 255);
    int wide = 0, high = 0;
    const std::vector<std::uint8_t> whole = recording.paint(area, white, wide, high);
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    for (const int stripRows : {29, 64}) {
        SCOPED_TRACE(stripRows);
        std::vector<std::uint8_t> strips;
        EXPECT_TRUE(recording.paintInStrips(area, white, stripRows, [&](int top, int rows, const std::uint8_t* rgba) {
            EXPECT_EQ(static_cast<std::size_t>(top) * static_cast<std::size_t>(wide) * 4, strips.size());
            strips.insert(strips.end(), rgba,
                          rgba + static_cast<std::size_t>(rows) * static_cast<std::size_t>(wide) * 4);
            return true;
        }));
        EXPECT_TRUE(strips == whole) << "a strip painted differently from the whole canvas";
    }
    std::vector<unsigned char> streamed, encodedWhole;
    ASSERT_TRUE(recording.paintPng(area, white, PngCompression::Fast, streamed));
    ASSERT_TRUE(encodePng(wide, high, whole, encodedWhole, PngCompression::Fast));
    EXPECT_TRUE(streamed == encodedWhole) << "the streamed file differs from the whole canvas's";
}

TEST_F(AlbumLayerTest, QuittingInTheFrameThePortraitIsKeptStillLogsHowItWent)
{
    auto application = std::make_unique<AppDelegate>();
    auto* salon = run<HairStyleScene>(HairStyleScene::scene());
    salon->nextBtnPressed();
    advance(0.9f);
    ASSERT_TRUE(album().portraits().empty());
    // The frame that keeps it, and the game ends right after, no frame for the worker's news.
    director().getScheduler().unscheduleAll();
    advance(0.2f);
    application.reset();
    EXPECT_TRUE(logged("PortraitAlbum: kept portrait-000001.png"));
}

TEST_F(AlbumLayerTest, ThePortraitsAlbumButtonShowsTheGridOneLargeAndBackReturns)
{
    HairStyleScene* salon = portrait();
    MenuItem* button = salon->getAlbumButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(dynamic_cast<MenuItemSprite*>(button)->getNormalImage(), "Buttons/buttonAlbum.png"));
    const MenuItem* replay = salon->getPortraitReplayButton();
    // The album button sits 1.2 replay-button widths to the right at the same height: a replay
    // button 100 wide puts it 120 further along.
    EXPECT_EQ(button->getPosition(),
              Point(replay->getPositionX() + 1.2f * replay->getContentSize().width, replay->getPositionY()));
    tapNode(button);

    AlbumLayer* shown = openAlbum();
    ASSERT_NE(shown, nullptr);
    // The salon under the album is neither seen nor touched; the end of this test checks that both
    // come back when the album closes.
    EXPECT_FALSE(salon->isVisible());
    EXPECT_FALSE(salon->isTouchEnabled());
    ASSERT_EQ(shown->getThumbnails().size(), 1u);
    EXPECT_EQ(shown->getShownPortraits(), std::vector<std::string>{"portrait-000001.png"});

    tapNode(shown->getThumbnails().front());
    EXPECT_TRUE(shown->isShowingOne());
    EXPECT_TRUE(shown->getLargePicture()->isVisible());
    EXPECT_FALSE(shown->getGrid()->isVisible());
    tapNode(shown->getBackButton());
    EXPECT_FALSE(shown->isShowingOne());
    EXPECT_TRUE(shown->getGrid()->isVisible());

    // The device key goes back too, and leaves the game running.
    tapNode(shown->getThumbnails().front());
    backKey();
    step();
    EXPECT_FALSE(shown->isShowingOne());
    // The first key press only closed the large picture; this second one closes the album itself,
    // and the game must not end with it.
    backKey();
    step();
    EXPECT_EQ(openAlbum(), nullptr);
    EXPECT_FALSE(director().isEnded());
    EXPECT_TRUE(salon->isVisible());
    EXPECT_TRUE(salon->isTouchEnabled());
    // The salon must listen for the device key again, or the key would be dead after a visit to
    // the album.
    EXPECT_TRUE(salon->isKeypadEnabled());
}

TEST_F(AlbumLayerTest, TheSelectionOpensTheAlbumNewestFirstAndSkipsADamagedFile)
{
    portrait();
    copyPortrait("portrait-000001.png", 2);
    copyPortrait("portrait-000001.png", 4);
    writeFile("portrait-000003.png", "\x89PNG\r\n\x1a\n truncated");
    auto* selection = run<CharacterSelectionScene>(CharacterSelectionScene::scene());
    ASSERT_NE(selection->getAlbumButton(), nullptr);
    tapNode(selection->getAlbumButton());
    AlbumLayer* shown = openAlbum();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getShownPortraits(),
              (std::vector<std::string>{"portrait-000004.png", "portrait-000002.png", "portrait-000001.png"}));
    EXPECT_TRUE(logged("portrait-000003.png is damaged; skipped"));
    EXPECT_TRUE(fs::exists(folder() / "portrait-000003.png"));
    // Newest first, two to a row for a few, left to right, then down, the last row centred.
    const auto& thumbs = shown->getThumbnails();
    EXPECT_LT(thumbs[0]->getPositionX(), thumbs[1]->getPositionX());
    EXPECT_EQ(thumbs[0]->getPositionY(), thumbs[1]->getPositionY());
    EXPECT_LT(thumbs[2]->getPositionY(), thumbs[0]->getPositionY());
    EXPECT_FLOAT_EQ(thumbs[2]->getPositionX(), shown->getGrid()->getViewSize().width * 0.5f);
}

TEST_F(AlbumLayerTest, TheGridIsCentredOnThePageAndFramesEveryThumbnail)
{
    portrait();
    // Rows of the grid a child sees for each number of portraits.
    const struct {
        unsigned portraits;
        std::size_t firstRow;
    } cases[] = {{1, 1}, {4, 2}, {5, 3}, {24, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portraits);
        for (unsigned n = 2; n <= c.portraits; ++n) copyPortrait("portrait-000001.png", n);
        auto* selection = run<CharacterSelectionScene>(CharacterSelectionScene::scene());
        tapNode(selection->getAlbumButton());
        AlbumLayer* shown = openAlbum();
        ASSERT_NE(shown, nullptr);
        const auto& thumbs = shown->getThumbnails();
        ASSERT_EQ(thumbs.size(), c.portraits);
        EXPECT_EQ(shown->getShownPortraits().front(), PortraitAlbum::nameFor(c.portraits));
        std::size_t firstRow = 0;
        while (firstRow < thumbs.size() && thumbs[firstRow]->getPositionY() == thumbs[0]->getPositionY()) ++firstRow;
        EXPECT_EQ(firstRow, c.firstRow);
        // The first row is centred across the grid, and a grid that fits stands centred in it.
        const Size view = shown->getGrid()->getViewSize();
        const float middle = (thumbs[0]->getPositionX() + thumbs[firstRow - 1]->getPositionX()) * 0.5f;
        EXPECT_NEAR(middle, view.width * 0.5f, 0.01f);
        const Rect grid = shown->getGrid()->getContainer()->getBoundingBox();
        if (grid.size.height <= view.height + 0.01f) {
            const float top = thumbs.front()->getPositionY(), bottom = thumbs.back()->getPositionY();
            EXPECT_NEAR((top + bottom) * 0.5f, grid.size.height * 0.5f, 0.01f);
        }
        for (const MenuItem* thumb : thumbs) {
            // Mat and frame beneath the picture, reaching past it on every side.
            const Rect picture(Point(), thumb->getContentSize());
            const auto framing = childrenOf<LayerColor>(const_cast<MenuItem*>(thumb));
            ASSERT_EQ(framing.size(), 2u);
            for (const LayerColor* layer : framing) {
                EXPECT_LT(layer->getZOrder(), 0);
                const Rect box = layer->getBoundingBox();
                EXPECT_TRUE(box.minX() < 0 && box.minY() < 0 && box.maxX() > picture.maxX() &&
                            box.maxY() > picture.maxY());
            }
        }
        tapNode(shown->getBackButton());
    }
}

TEST_F(AlbumLayerTest, TheBinRemovesThePortraitOnceAGrownUpPassesTheGate)
{
    AlbumLayer* shown = pressBinOfThePortrait();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(buttonShows(shown->getBin(), "Buttons/buttonBin.png"));
    ASSERT_NE(gate(), nullptr);
    EXPECT_TRUE(fs::exists(folder() / "portrait-000001.png"));

    const std::array<int, 3> answer = gate()->getAnswer();
    pressKeys({answer[0], answer[1]});
    EXPECT_TRUE(fs::exists(folder() / "portrait-000001.png"));
    pressKeys({answer[2]});
    EXPECT_TRUE(gates().empty());
    EXPECT_FALSE(fs::exists(folder() / "portrait-000001.png"));
    EXPECT_FALSE(shown->isShowingOne());
    EXPECT_TRUE(shown->getGrid()->isVisible());
    album().finishWriting();
    EXPECT_TRUE(shown->getThumbnails().empty());
}

TEST_F(AlbumLayerTest, AWrongKeyRemovesNothing)
{
    AlbumLayer* shown = pressBinOfThePortrait();
    ASSERT_NE(shown, nullptr);
    const std::array<int, 3> answer = gate()->getAnswer();
    // The remainder keeps the wrong digit a single key: 4 becomes 5, and 9 becomes 0. The gate is
    // expected to close at this second key, without waiting for a third.
    pressKeys({answer[0], (answer[1] + 1) % 10});
    expectLeftAsItWas(shown);
}

TEST_F(AlbumLayerTest, TheGateClosingByItselfRemovesNothing)
{
    AlbumLayer* shown = pressBinOfThePortrait();
    ASSERT_NE(shown, nullptr);
    // The extra 0.1 s carries the clock clearly past the moment of closing, whatever the frame
    // steps add up to.
    advance(ParentalGate::kSecondsOpen + 0.1f);
    expectLeftAsItWas(shown);
}

TEST_F(AlbumLayerTest, NothingOfTheAlbumReactsWhileTheGateIsUpAndTheBackKeyClosesTheGate)
{
    AlbumLayer* shown = pressBinOfThePortrait();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(gate(), nullptr);
    // The back button and the bin again.
    tapNode(shown->getBackButton());
    tapNode(shown->getBin());
    EXPECT_EQ(gates().size(), 1u);
    EXPECT_TRUE(shown->isShowingOne());
    // The device key closes the gate alone: the picture stays, nothing is removed.
    backKey();
    step();
    EXPECT_TRUE(gates().empty());
    EXPECT_TRUE(shown->isShowingOne());
    EXPECT_EQ(openAlbum(), shown);
    EXPECT_TRUE(fs::exists(folder() / "portrait-000001.png"));
    EXPECT_TRUE(logged("ParentalGate: closed: the back key"));
    // With the gate gone, the key goes back again.
    backKey();
    step();
    EXPECT_FALSE(shown->isShowingOne());
}
