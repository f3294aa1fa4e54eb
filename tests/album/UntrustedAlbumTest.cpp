// The album's folder holding what a file manager, a backup tool or a damaged copy can leave
// there: every case is a real file in the real album folder, read through the album screen or
// the album's own calls.
#include "AlbumFixture.h"

#include "album/AlbumFolder.h"
#include "album/AlbumLayer.h"

#include "scenes/CharacterSelectionScene.h"
#include "services/TempDir.h"
#include "support/DamagedFile.h"
#include "support/PngFiles.h"
#include "support/ProgramRun.h"

#include "engine/nodes/ScrollView.h"

#include <cerrno>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The count goes up before the comparison, so calls one and two return 0 and the third and later
// ones return EIO. The caller owns the counter and must reset it before a run.
int failAfterTwo(int& calls) { return ++calls > 2 ? EIO : 0; }

} // namespace

// The tests put files under portrait names by hand, then check what the album lists, loads, writes
// and logs. The log lines count as much as the results, since they tell why a file was passed
// over.
class UntrustedAlbumTest : public AlbumFixture {
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        startGame();
    }
    // The album opened from the selection, its thumbnails in.
    AlbumLayer* openFromSelection()
    {
        auto* selection = run<CharacterSelectionScene>(CharacterSelectionScene::scene());
        tapNode(selection->getAlbumButton());
        // The thumbnails come from the worker, so the wait has to come before the layer is looked
        // up. The result is null when no album opened, which is why callers assert on it first.
        album().finishWriting();
        const auto found = childrenOf<AlbumLayer>(director().getRunningScene());
        return found.empty() ? nullptr : found.front();
    }
    std::size_t linesWith(const std::string& part) const
    {
        return static_cast<std::size_t>(programrun::count(logLines_, part));
    }
    void keepOne()
    {
        // The renumbering test looks for this width of 40 to tell a kept portrait from the files
        // it wrote itself.
        LayerColor* block = LayerColor::create(Color4B(255, 0, 0, 255), 40, 30);
        album().keep(block, Rect(0, 0, 40, 30));
        album().finishWriting();
    }
    TempDir outside;
};

TEST_F(UntrustedAlbumTest, PicturesOfAnyShapeGiveThumbnailsInsideTheirCells)
{
    const struct {
        int wide, high;
    } shapes[] = {{8192, 1}, {2000, 5}, {1, 8192}, {3, 2000}, {1, 1}, {400, 520}};
    unsigned number = 0;
    // Numbers start at 1, so the 8192 x 1 picture becomes portrait-000001, the oldest, and a list
    // that runs from the newest ends with it.
    for (const auto& shape : shapes) writeFile(PortraitAlbum::nameFor(++number), plainPng(shape.wide, shape.high));
    AlbumLayer* shown = openFromSelection();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getThumbnails().size(), std::size(shapes));
    const Size view = shown->getGrid()->getViewSize();
    for (const MenuItem* thumb : shown->getThumbnails()) {
        const Rect box = thumb->getBoundingBox();
        // Scaling 8192 x 1 down to a cell 200 wide would leave a height of 200 / 8192, about 0.02,
        // too thin to see or tap; the floor of 0.5 catches that. The 0.01 added to the column
        // width below allows for float rounding.
        EXPECT_GE(box.size.width, 0.5f);
        EXPECT_GE(box.size.height, 0.5f);
        EXPECT_LE(box.size.width, view.width / AlbumLayer::kColumns + 0.01f);
    }
    // The large view of the widest shows it whole.
    tapNode(shown->getThumbnails().back());
    ASSERT_TRUE(shown->isShowingOne());
    EXPECT_EQ(shown->getLargePicture()->getContentSize(), Size(8192, 1));
}

TEST_F(UntrustedAlbumTest, OversizedFilesAndPixelBombsAreSkippedUnread)
{
    writeFile("portrait-000001.png", plainPng(40, 50));
    damageFile(folder() / "portrait-000002.png", Damage::Huge, fs::path(outside.path()) / "x", plainPng(40, 50));
    writeFile("portrait-000003.png", pngClaiming(8192, 8192));
    // This claims 8,390,656 pixels, one column more than 4096 x 2048. Sides of 8192 pass in the
    // shapes test, so it is the product of the sides that is refused.
    writeFile("portrait-000004.png", pngClaiming(4097, 2048));
    AlbumLayer* shown = openFromSelection();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getShownPortraits(), std::vector<std::string>{"portrait-000001.png"});
    // One line for each reason, naming the newest file it holds for.
    EXPECT_EQ(linesWith("is damaged; skipped"), 2u);
    EXPECT_TRUE(logged("portrait-000002.png is damaged; skipped (file too large)"));
    // Files 3 and 4 fail for the same reason and share a line: it names 4, the newer, and counts 3
    // as the one more.
    EXPECT_TRUE(
        logged("portrait-000004.png is damaged; skipped (more pixels than a portrait has), and 1 more like it"));
    EXPECT_FALSE(album().load("portrait-000002.png"));
}

TEST_F(UntrustedAlbumTest, AnAlbumFolderThatIsALinkIsNeitherReadNorWrittenNorEmptied)
{
    const fs::path elsewhere = fs::path(outside.path()) / "pictures";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "portrait-000001.png", std::ios::binary) << plainPng(40, 50);
    // On a path that ends in a slash, parent_path() just drops the slash, so the link takes the
    // folder's own name.
    fs::create_directory_symlink(elsewhere, folder().parent_path());
    keepOne();
    EXPECT_TRUE(logged("it is a link or a file, not a folder; the portrait is not kept"));
    EXPECT_TRUE(album().portraits().empty());
    EXPECT_FALSE(album().load("portrait-000001.png"));
    EXPECT_FALSE(album().remove("portrait-000001.png"));
    std::vector<std::string> there;
    // The single old name proves both halves: keepOne() added nothing through the link and
    // remove() deleted nothing.
    for (const auto& entry : fs::directory_iterator(elsewhere)) there.push_back(entry.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{"portrait-000001.png"});
}

TEST_F(UntrustedAlbumTest, LinksFifosAndFoldersUnderAPortraitsNameAreSkippedNotMissing)
{
    std::ofstream(fs::path(outside.path()) / "secret.png", std::ios::binary) << plainPng(40, 50);
    writeFile("portrait-000001.png", plainPng(40, 50));
    for (Damage damage : {Damage::LinkOutside, Damage::Fifo, Damage::Directory, Damage::LinkToFifo}) {
        SCOPED_TRACE(static_cast<int>(damage));
        // The counts below are for one kind of file, and lines from earlier rounds would add to
        // them.
        logLines_.clear();
        damageFile(folder() / "portrait-000002.png", damage, fs::path(outside.path()) / "secret.png");
        // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
        // does. An album that opened first and checked the file type later would hang in this
        // scope.
        const Watchdog watchdog("reading the album");
        AlbumLayer* shown = openFromSelection();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getShownPortraits(), std::vector<std::string>{"portrait-000001.png"});
        EXPECT_EQ(linesWith("skipped 1 in "), 1u);
        EXPECT_TRUE(logged("special files under a portrait's name), e.g. portrait-000002.png"));
        EXPECT_FALSE(logged("Get data from file"));
        // Not read when asked for by name either.
        EXPECT_FALSE(album().load("portrait-000002.png"));
        tapNode(shown->getBackButton());
    }
    // A new portrait goes past the squatter's number, never onto it.
    keepOne();
    // The last round's link still holds number 2, so the new portrait has to be 3 although 1 is
    // the highest that can be read.
    EXPECT_TRUE(fs::is_regular_file(folder() / "portrait-000003.png"));
}

TEST_F(UntrustedAlbumTest, AStrayLastNumberNeverLeavesTheNamePattern)
{
    writeFile("portrait-000001.png", plainPng(10, 10));
    writeFile("portrait-000002.png", plainPng(20, 20));
    // This is the last number with six digits; counting on from it would make a name of seven.
    writeFile("portrait-999999.png", plainPng(30, 30));
    keepOne();
    keepOne();
    // The newest took the lowest numbers in their order; the two new ones come after them.
    EXPECT_EQ(album().portraits(),
              (std::vector<std::string>{"portrait-000005.png", "portrait-000004.png", "portrait-000003.png",
                                        "portrait-000002.png", "portrait-000001.png"}));
    EXPECT_EQ(filesInFolder().size(), 5u);
    // The widths show who moved where: 30 is the old 999999, now 3, and 40 is the first kept
    // block, now 4. The second keep simply counts on to 5, so the numbers run out once.
    EXPECT_EQ(album().load("portrait-000003.png")->wide, 30);
    EXPECT_EQ(album().load("portrait-000004.png")->wide, 40);
    EXPECT_EQ(linesWith("the numbers ran out"), 1u);
}

TEST_F(UntrustedAlbumTest, TenThousandFilesListTheNewestTwentyFourAndAreToldOnce)
{
    const std::string small = plainPng(8, 8);
    // An ofstream does not create directories, so without this the writes below would fail
    // silently.
    fs::create_directories(folder());
    for (int i = 0; i < 5000; ++i) std::ofstream(folder() / ("holiday-" + std::to_string(i) + ".jpg")) << "x";
    for (unsigned n = 1; n <= 5000; ++n) std::ofstream(folder() / PortraitAlbum::nameFor(n), std::ios::binary) << small;
    AlbumLayer* shown = openFromSelection();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getShownPortraits().size(), PortraitAlbum::kMaxPortraits);
    EXPECT_EQ(shown->getShownPortraits().front(), "portrait-005000.png");
    EXPECT_EQ(linesWith("skipped 5000 in "), 1u);
    EXPECT_EQ(linesWith("PortraitAlbum: "), 1u);
    // The next portrait keeps the newest 24.
    keepOne();
    EXPECT_EQ(album().portraits().front(), "portrait-005001.png");
    // With 5001 portraits the keep deletes 4977 and leaves 24, while the 5000 foreign files stay
    // untouched.
    EXPECT_EQ(filesInFolder().size(), 5000u + PortraitAlbum::kMaxPortraits);
}

TEST_F(UntrustedAlbumTest, AFailingFolderReadIsLoggedAndKeepsNothing)
{
    writeFile("portrait-000001.png", plainPng(8, 8));
    writeFile("portrait-000002.png", plainPng(8, 8));
    writeFile("portrait-000003.png", plainPng(8, 8));
    static int calls = 0;
    // A static needs no capture, and a lambda without captures can convert to a plain function
    // pointer. It outlives the test body, so it is reset here for runs that repeat the test in one
    // process.
    calls = 0;
    const AlbumFolder found = AlbumFolder::read(folder().string(), [](DIR* dir) -> dirent* {
        if (const int error = failAfterTwo(calls)) {
            // readdir() returns null both at the end of a folder and on an error; errno is what
            // tells the two apart.
            errno = error;
            return nullptr;
        }
        return ::readdir(dir);
    });
    // The two entries let through may be "." and "..", as readdir() promises no order, so finding
    // no portrait at all is also right.
    EXPECT_LE(found.portraits.size(), 2u);
    const std::vector<std::string> lines = found.report();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reading it failed: Input/output error"), std::string::npos) << lines[0];
}

TEST_F(UntrustedAlbumTest, ClosingTheAlbumWhileItsReadOrAWriteIsOutDoesNothingLate)
{
    writeFile("portrait-000001.png", plainPng(400, 520));
    auto* selection = run<CharacterSelectionScene>(CharacterSelectionScene::scene());
    // A portrait still being written and the album's read behind it, both on the worker.
    LayerColor* block = LayerColor::create(Color4B(255, 0, 0, 255), 400, 300);
    album().keep(block, Rect(0, 0, 400, 300));
    // Taken before the album opens, as the state the selection must be back in after the album has
    // closed.
    const bool touches = selection->isTouchEnabled();
    tapNode(selection->getAlbumButton());
    const auto opened = childrenOf<AlbumLayer>(director().getRunningScene());
    ASSERT_EQ(opened.size(), 1u);
    backKey();
    step();
    // The layer is gone for good once the frame's pool has drained.
    ASSERT_TRUE(childrenOf<AlbumLayer>(director().getRunningScene()).empty());
    // The layer is already gone, so finishing the worker's jobs and stepping once more gives late
    // results their chance to do harm.
    album().finishWriting();
    step();
    EXPECT_TRUE(selection->isVisible());
    EXPECT_EQ(selection->isTouchEnabled(), touches);
    // Closing the album does not cancel the write: the file put there first and the kept block
    // make two.
    EXPECT_EQ(album().portraits().size(), 2u);
}
