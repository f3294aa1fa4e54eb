/*
 * Checks the edge rule of rectangles and the order in which affine transforms combine, with small
 * numbers that can be followed by hand.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Rect, ContainsAndIntersectsIncludeEdges)
{
    Rect r(10, 20, 30, 40);
    struct Case {
        Point p;
        bool inside;
    };
    for (auto c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 40}, true}, Case{{9.9f, 30}, false},
                   Case{{20, 60.1f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    // The two share only the corner (40, 60), which is enough.
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
}

TEST(AffineTransform, AfterAppliesFirstThenSelf)
{
    AffineTransform move{1, 0, 0, 1, 5, 0};
    AffineTransform twice{2, 0, 0, 2, 0, 0};
    // Moved first, (1, 1) becomes (6, 1), then doubled (12, 2). The other order would give (7, 2).
    Point p = twice.after(move).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);
    Point back = twice.after(move).inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(AffineTransform, RectBoundsAfterQuarterTurn)
{
    AffineTransform turn{0, -1, 1, 0, 0, 0}; // clockwise by 90 degrees
    // The turn sends (x, y) to (y, -x), so the 10 by 20 box becomes 20 by 10 and lies below the x
    // axis.
    Rect box = turn.applyToRect(Rect(0, 0, 10, 20));
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.minY(), -10);
    EXPECT_FLOAT_EQ(box.size.height, 10);
}
