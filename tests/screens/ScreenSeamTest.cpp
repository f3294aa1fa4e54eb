// Every scene's screenshots at the seven shapes a phone, a tablet and a desktop window give the
// game, as a player sees them: where the 3:4 layout area meets what the backdrop carries on to
// the surface's edges, the picture must go on with no seam (the rows, or columns, on either side
// of the edge differ no more than the picture's own rows usually do, or the rows just beside the
// edge, where a button or a girl crosses it), no row is pure black, and a dim that is up darkens
// the margins just as it darkens the layout area.
#include "support/ProgramRun.h"

#include "engine/services/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

struct Surface {
    int width, height;
};

std::string nameOf(const Surface& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

const std::vector<Surface> kSurfaces = {{768, 1024},  {1536, 2048}, {1200, 1920}, {720, 1280},
                                        {1080, 2340}, {1440, 3200}, {1920, 1080}};

// A seam stands out of the picture's usual change from one row to the next by more than this.
constexpr double kSeamFactor = 3;
// The lines on either side of an edge that show what crosses it.
constexpr int kBeside = 12;
// A picture of flat colour changes by next to nothing from row to row: a difference this small
// is no seam whatever the picture's usual change.
constexpr double kUnseen = 2;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
};

Picture load(const fs::path& path)
{
    const std::string bytes = readFile(path);
    engine::Image image;
    Picture picture;
    if (!image.initWithPngData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path.string()))
        return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    picture.rgba = image.getPixels();
    return picture;
}

// The canvas on the surface, in picture pixels (rows from the top): as the screen rule fits it.
struct Placement {
    int left, top, right, bottom; // right and bottom are one past the last column and row
};

Placement canvasOn(const Surface& s)
{
    const bool fillsWidth = double(s.width) * 1024 <= double(s.height) * 768;
    const double cw = fillsWidth ? s.width : s.height * 768.0 / 1024,
                 ch = fillsWidth ? s.width * 1024.0 / 768 : s.height;
    const int left = int(std::round((s.width - cw) / 2)), below = int(std::round((s.height - ch) / 2));
    return {left, s.height - below - int(std::round(ch)), left + int(std::round(cw)), s.height - below};
}

// The mean absolute difference of the colour channels between line `i - 1` and line `i`: rows
// when `rows`, columns otherwise.
double lineStep(const Picture& p, int i, bool rows)
{
    const int along = rows ? p.width : p.height;
    double sum = 0;
    for (int k = 0; k < along; ++k) {
        const std::uint8_t* a = rows ? p.at(k, i - 1) : p.at(i - 1, k);
        const std::uint8_t* b = rows ? p.at(k, i) : p.at(i, k);
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
    }
    return sum / (3.0 * along);
}

double median(std::vector<double> steps)
{
    if (steps.empty()) return 0;
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    return steps[steps.size() / 2];
}

// The usual change from one line to the next, over the picture, or over the lines within
// `reach` of `edge` on either side but the edge itself.
double medianStep(const Picture& p, bool rows)
{
    std::vector<double> steps;
    const int count = rows ? p.height : p.width;
    for (int i = 1; i < count; ++i) steps.push_back(lineStep(p, i, rows));
    return median(std::move(steps));
}

double medianStepBeside(const Picture& p, int edge, int reach, bool rows)
{
    std::vector<double> steps;
    const int count = rows ? p.height : p.width;
    for (int i = std::max(1, edge - reach); i < std::min(count, edge + reach + 1); ++i)
        if (i != edge) steps.push_back(lineStep(p, i, rows));
    return median(std::move(steps));
}

bool hasBlackRow(const Picture& p)
{
    for (int y = 0; y < p.height; ++y) {
        bool black = true;
        for (int x = 0; x < p.width && black; ++x) {
            const std::uint8_t* c = p.at(x, y);
            black = c[0] == 0 && c[1] == 0 && c[2] == 0;
        }
        if (black) return true;
    }
    return false;
}

double brightness(const Picture& p, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* c = p.at(x, y);
            sum += c[0] + c[1] + c[2];
        }
    return sum / (3.0 * std::max(1, (x1 - x0) * (y1 - y0)));
}

// The three runs on one device: the demo, a start a day later, then the album and its gate.
Outcome playAll(const Surface& s, const fs::path& dir)
{
    const std::string common = std::string(TRESSLY_PROGRAM) + " --headless --canvas --size " + nameOf(s) + " --home " +
                               quoted((dir / "home").string()) + " --seed 7";
    const struct {
        const char* script;
        const char* out;
        const char* clock;
    } runs[] = {{TRESSLY_DEMO_SCRIPT, "demo", "1700000000000"},
                {TRESSLY_NEXT_DAY_SCRIPT, "next-day", "1700093600000"},
                {TRESSLY_ALBUM_SCRIPT, "album", "1700093700000"}};
    Outcome outcome;
    for (const auto& r : runs) {
        outcome = run(common + " --script " + quoted(r.script) + " --out " + quoted((dir / r.out).string()) +
                      " --clock " + r.clock);
        if (outcome.status != 0) return outcome;
    }
    return outcome;
}

TEST(ScreenSeamTest, EveryScreenGoesOnPastTheCanvasWithNoSeamNoBlackAndDimmedMargins)
{
    TempDir temp;
    std::vector<std::future<Outcome>> runs;
    for (const Surface& s : kSurfaces)
        runs.push_back(std::async(std::launch::async, [&temp, s] { return playAll(s, temp.path() / nameOf(s)); }));

    for (std::size_t i = 0; i < kSurfaces.size(); ++i) {
        const Surface& s = kSurfaces[i];
        SCOPED_TRACE(nameOf(s));
        const Outcome outcome = runs[i].get();
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        const fs::path dir = temp.path() / nameOf(s);
        const Placement canvas = canvasOn(s);
        const bool tall = canvas.top > 0, wide = canvas.left > 0;

        int shots = 0;
        for (const char* run : {"demo", "next-day", "album"}) {
            for (const auto& file : fs::directory_iterator(dir / run)) {
                if (file.path().extension() != ".png") continue;
                ++shots;
                const std::string shot = std::string(run) + "/" + file.path().stem().string();
                const Picture p = load(file.path());
                ASSERT_EQ(p.width, s.width) << shot;
                ASSERT_EQ(p.height, s.height) << shot;
                EXPECT_FALSE(hasBlackRow(p)) << shot << ": a row of pure black";
                if (!tall && !wide) continue;
                const double picture = medianStep(p, tall);
                const int edges[2] = {tall ? canvas.top : canvas.left, tall ? canvas.bottom : canvas.right};
                for (const int edge : edges) {
                    const double beside = medianStepBeside(p, edge, kBeside, tall);
                    const double usual = std::max(kUnseen, kSeamFactor * std::max(picture, beside));
                    const double step = lineStep(p, edge, tall);
                    EXPECT_LE(step, usual)
                        << shot << ": a seam at the canvas's edge, " << (tall ? "row " : "column ") << edge
                        << " changes by " << step << " (usual " << usual / kSeamFactor << ")";
                }
            }
        }
        EXPECT_GE(shots, 40);
        if (!tall && !wide) continue;

        // The gate's dim over the album's large picture: the margin beyond the canvas's first
        // edge (above it, or left of it) darkens by the share the canvas's own strip beside that
        // edge does, both away from the gate's panel in the middle.
        const Picture open = load(dir / "album" / "52-album-picture.png");
        const Picture gated = load(dir / "album" / "53-gate.png");
        ASSERT_EQ(open.rgba.size(), gated.rgba.size());
        const int strip = tall ? std::min(canvas.top, (canvas.bottom - canvas.top) / 10)
                               : std::min(canvas.left, (canvas.right - canvas.left) / 10);
        const Placement margin = tall ? Placement{0, canvas.top - strip, s.width, canvas.top}
                                      : Placement{canvas.left - strip, 0, canvas.left, s.height};
        const Placement inside = tall ? Placement{0, canvas.top, s.width, canvas.top + strip}
                                      : Placement{canvas.left, 0, canvas.left + strip, s.height};
        auto dimming = [&](const Placement& r) {
            return brightness(gated, r.left, r.top, r.right, r.bottom) /
                   brightness(open, r.left, r.top, r.right, r.bottom);
        };
        EXPECT_LT(dimming(inside), 0.8) << "the gate dims the canvas";
        EXPECT_NEAR(dimming(margin), dimming(inside), 0.05) << "the gate dims the margin as it dims the canvas";
    }
}

} // namespace
