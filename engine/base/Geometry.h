/*
 * Points, sizes and rectangles are plain float values, and AffineTransform maps them from one
 * coordinate space to another. Transforms are chained with after() and undone with inverted();
 * they apply to a point directly and to a rectangle through its four corners, which boundsOf()
 * boxes again. The == operators compare floats exactly, so computed points are better compared
 * with fuzzyEquals().
 */
#pragma once

#include <algorithm>

#include <cmath>

namespace engine {

// A point or a vector in points; y goes up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Point o) const { return !(*this == o); }

    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
    constexpr float dot(Point o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is 1.
    constexpr float cross(Point o) const { return x * o.y - y * o.x; }
    Point normalized() const
    {
        float l = length();
        // A zero vector has no direction and stays (0, 0) instead of being divided by zero.
        return l > 0 ? *this / l : Point{};
    }
    bool fuzzyEquals(Point o, float tolerance) const
    {
        // The tolerance holds per axis, so the accepted area is a square: with tolerance 1 an
        // offset of (1, 1) passes, although its distance is about 1.41.
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};
using Vec2 = Point;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// Origin at the lower-left corner. Containment and intersection include the edges.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    // Sizes are not normalised: with a width of -5 this lies left of minX(), and containsPoint()
    // then accepts no point.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    constexpr bool containsPoint(Point p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // Two rectangles meet unless one lies wholly beyond the other on some axis. The strict
        // comparisons make x ranges 0..10 and 10..20 count as meeting.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// The smallest rectangle holding four points.
inline Rect boundsOf(Point a, Point b, Point c, Point d)
{
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    // Minimum and maximum are taken afresh, so the size stays non-negative even when a mirroring
    // transform has swapped left and right.
    return {x0, y0, x1 - x0, y1 - y0};
}

// [a c tx; b d ty]: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first`, then this one.
    constexpr AffineTransform after(const AffineTransform& first) const
    {
        // The matrix product of this and `first`, so order matters: moving by 10 after scaling by
        // 2 sends x = 1 to 12, while scaling after moving sends it to 22.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverted() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse. The caller gets identity and no sign
        // of the failure; the test is exact, so a tiny non-zero determinant is still inverted.
        if (det == 0) return identity();
        float inv = 1 / det;
        // The new translation undoes the old one in the inverted axes. With scale 2 and tx = 10,
        // inv is 0.25, the new a is 0.5 and the new tx is -20 * 0.25 = -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

} // namespace engine
