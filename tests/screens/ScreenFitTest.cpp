// One script of canvas points, the demo and a start on the next day, played by the tressly
// program at phone and tablet sizes. Every node dump on the way is read back: no button or text
// of the running scene may be cut by the surface's edge, and no two buttons may lie on one
// another unless they already do on the 3:4 canvas itself (the girls' cards overlap by design,
// the title's buttons sit under a popup that has switched them off).
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box within(const Box& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// What the dumps hold of a node, read by a reader that knows only the dump's own JSON.
struct DumpNode {
    std::string className;
    std::string name; // the picture or the text
    bool visible = true;
    Box box;
    std::vector<std::unique_ptr<DumpNode>> children;
};

class DumpReader {
public:
    explicit DumpReader(const std::string& text) : text_(text) {}

    std::unique_ptr<DumpNode> node()
    {
        auto node = std::make_unique<DumpNode>();
        expect('{');
        while (!take('}')) {
            const std::string key = string();
            expect(':');
            if (key == "class")
                node->className = string();
            else if (key == "picture" || key == "text")
                node->name = string();
            else if (key == "visible")
                node->visible = word() == "true";
            else if (key == "box") {
                const std::vector<double> b = numbers();
                if (b.size() == 4) node->box = {b[0], b[1], b[0] + b[2], b[1] + b[3]};
            } else if (key == "children") {
                expect('[');
                while (!take(']')) {
                    node->children.push_back(this->node());
                    take(',');
                }
            } else
                skipValue();
            take(',');
        }
        return node;
    }
    bool ok() const { return ok_; }

private:
    void space()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool take(char c)
    {
        space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c)) {
            ok_ = false;
            at_ = text_.size();
        }
    }
    std::string string()
    {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
            out += text_[at_++];
        }
        expect('"');
        return out;
    }
    std::string word()
    {
        space();
        const std::size_t start = at_;
        while (at_ < text_.size() && std::string(",]}").find(text_[at_]) == std::string::npos) ++at_;
        return text_.substr(start, at_ - start);
    }
    std::vector<double> numbers()
    {
        std::vector<double> out;
        expect('[');
        while (!take(']') && ok_) {
            out.push_back(std::stod(word()));
            take(',');
        }
        return out;
    }
    void skipValue()
    {
        space();
        if (at_ >= text_.size()) return;
        if (text_[at_] == '"')
            string();
        else if (text_[at_] == '[')
            numbers();
        else
            word();
    }

    const std::string& text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

struct Surface {
    int width, height;
};

std::string nameOf(const Surface& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The surface in world points: the 3:4 canvas fitted whole and centred, one pixel a point.
Box surfaceInWorld(const Surface& s)
{
    const double w = s.width, h = s.height;
    const bool fillsWidth = w * 1024 <= h * 768;
    const double cw = fillsWidth ? w : h * 768 / 1024, ch = fillsWidth ? w * 1024 / 768 : h;
    const double ox = std::round((w - cw) / 2), oy = std::round((h - ch) / 2);
    return {-ox, -oy, w - ox, h - oy};
}

bool isButton(const DumpNode& n) { return n.className.rfind("MenuItem", 0) == 0; }
bool isText(const DumpNode& n) { return n.className == "Label"; }

// What one dump shows of the buttons and texts: the parts on view, clipped by scroll views to
// the panel that holds them.
struct Shown {
    std::vector<std::string> cut;
    std::set<std::string> overlaps;
};

void collect(const DumpNode& n, const Box* clip, const Box& parent, const Box& surface, Shown& shown,
             std::vector<std::pair<Box, std::string>>& buttons)
{
    if (!n.visible) return;
    const Box* inner = n.className == "ScrollView" ? &parent : clip;
    if (isButton(n) || isText(n)) {
        const Box box = inner ? n.box.within(*inner) : n.box;
        if (!box.empty()) {
            // Pages of the tool bar and buttons flying in lie wholly off the surface: not on
            // view. One on view must be whole; the tool bar's raised and lowered tools dip a
            // few points below the edge on the canvas itself, so a twentieth of a side may.
            const Box on = box.within(surface);
            const double w = box.x1 - box.x0, h = box.y1 - box.y0;
            const bool cut = !on.empty() && ((on.x1 - on.x0) < 0.95 * w || (on.y1 - on.y0) < 0.95 * h);
            if (cut) shown.cut.push_back(n.className + " " + n.name);
            if (isButton(n) && !on.empty()) buttons.emplace_back(box, n.name);
        }
    }
    for (const auto& child : n.children) collect(*child, inner, n.box, surface, shown, buttons);
}

Shown shownIn(const DumpNode& root, const Surface& s)
{
    Shown shown;
    std::vector<std::pair<Box, std::string>> buttons;
    const Box surface = surfaceInWorld(s);
    collect(root, nullptr, root.box, surface, shown, buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            if (buttons[i].first.within(buttons[j].first).empty()) continue;
            const auto& [a, b] = std::minmax(buttons[i].second, buttons[j].second);
            shown.overlaps.insert(a + " / " + b);
        }
    }
    return shown;
}

const std::vector<Surface> kSurfaces = {{768, 1024}, {1536, 2048}, {1200, 1920}, {800, 1280},
                                        {720, 1280}, {1080, 1920}, {1080, 2340}, {1440, 3200}};

// A script as it stands but for its screenshots, which take no time in the session and most of
// the run's work on a big surface: only the dumps are read here.
fs::path withoutShots(const fs::path& script, const fs::path& copy)
{
    std::ofstream out(copy);
    for (const std::string& line : lines(readFile(script)))
        if (line.rfind("shot ", 0) != 0) out << line << '\n';
    return copy;
}

// The demo on a fresh device, then a start a day later on the same one.
Outcome playBoth(const Surface& s, const fs::path& scripts, const fs::path& dir)
{
    const std::string common = std::string(TRESSLY_PROGRAM) + " --headless --canvas --size " + nameOf(s) + " --home " +
                               quoted((dir / "home").string()) + " --seed 7";
    Outcome demo = run(common + " --script " + quoted((scripts / "demo.script").string()) + " --out " +
                       quoted((dir / "demo").string()) + " --clock 1700000000000");
    if (demo.status != 0) return demo;
    return run(common + " --script " + quoted((scripts / "next-day.script").string()) + " --out " +
               quoted((dir / "next-day").string()) + " --clock 1700093600000");
}

TEST(ScreenFitTest, EverySizePlaysTheWholeGameWithNothingCutAndNoButtonsOnOneAnother)
{
    TempDir temp;
    const fs::path scripts = temp.path();
    withoutShots(TRESSLY_DEMO_SCRIPT, scripts / "demo.script");
    withoutShots(TRESSLY_NEXT_DAY_SCRIPT, scripts / "next-day.script");
    std::vector<std::future<Outcome>> runs;
    for (const Surface& s : kSurfaces) {
        runs.push_back(std::async(std::launch::async,
                                  [&scripts, &temp, s] { return playBoth(s, scripts, temp.path() / nameOf(s)); }));
    }
    std::map<std::string, std::set<std::string>> canvasOverlaps; // by dump, at 768x1024
    for (std::size_t i = 0; i < kSurfaces.size(); ++i) {
        const Surface& s = kSurfaces[i];
        SCOPED_TRACE(nameOf(s));
        const Outcome outcome = runs[i].get();
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        const fs::path dir = temp.path() / nameOf(s);

        bool portrait = false;
        for (const char* run : {"demo", "next-day"}) {
            for (const std::string& event : lines(readFile(dir / run / "events.jsonl"))) {
                EXPECT_FALSE(contains(event, "\"missing\":\"") && !contains(event, "data.data")) << event;
                EXPECT_FALSE(contains(event, "Assert error")) << event;
                portrait = portrait || contains(event, "\"Final Screen\"");
            }
        }
        EXPECT_TRUE(portrait) << "the demo did not reach the portrait";

        int dumps = 0;
        for (const char* run : {"demo", "next-day"}) {
            for (const auto& file : fs::directory_iterator(dir / run)) {
                if (file.path().extension() != ".json") continue;
                ++dumps;
                const std::string dump = file.path().stem().string();
                const std::string text = readFile(file.path());
                DumpReader reader(text);
                const std::unique_ptr<DumpNode> root = reader.node();
                ASSERT_TRUE(reader.ok()) << dump;
                const Shown shown = shownIn(*root, s);
                EXPECT_TRUE(shown.cut.empty()) << dump << ": cut by the edge: " << ::testing::PrintToString(shown.cut);
                if (i == 0) {
                    canvasOverlaps[dump] = shown.overlaps;
                    continue;
                }
                std::vector<std::string> added;
                std::set_difference(shown.overlaps.begin(), shown.overlaps.end(), canvasOverlaps[dump].begin(),
                                    canvasOverlaps[dump].end(), std::back_inserter(added));
                EXPECT_TRUE(added.empty()) << dump << ": on one another: " << ::testing::PrintToString(added);
            }
        }
        EXPECT_GE(dumps, 39);
    }
}

} // namespace
