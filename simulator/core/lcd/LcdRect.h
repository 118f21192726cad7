#pragma once

#include <cstdint>

// LCD pixel geometry. Coordinates are signed 16-bit as on the panel; sums are
// computed in int and stored back truncated, as the panel does.

inline int MinInt(int a_A, int a_B)
{
    return a_A < a_B ? a_A : a_B;
}
inline int MaxInt(int a_A, int a_B)
{
    return a_A > a_B ? a_A : a_B;
}

struct CLcdPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr CLcdPoint() = default;
    constexpr CLcdPoint(int a_X, int a_Y) : x(static_cast<std::int16_t>(a_X)), y(static_cast<std::int16_t>(a_Y)) {}

    static constexpr CLcdPoint GetOrigin() { return CLcdPoint(); }

    constexpr CLcdPoint operator+(CLcdPoint a_Other) const { return {x + a_Other.x, y + a_Other.y}; }
    constexpr CLcdPoint operator-(CLcdPoint a_Other) const { return {x - a_Other.x, y - a_Other.y}; }
    constexpr bool operator==(const CLcdPoint&) const = default;
};

// Inclusive rectangle: right and bottom belong to it. (0,0,-1,-1) is the empty one.
struct CLcdRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = -1;
    std::int16_t bottom = -1;

    constexpr CLcdRect() = default;
    constexpr CLcdRect(int a_Left, int a_Top, int a_Right, int a_Bottom)
        : left(static_cast<std::int16_t>(a_Left)),
          top(static_cast<std::int16_t>(a_Top)),
          right(static_cast<std::int16_t>(a_Right)),
          bottom(static_cast<std::int16_t>(a_Bottom))
    {
    }
    constexpr CLcdRect(CLcdPoint a_TopLeft, CLcdPoint a_BottomRight)
        : CLcdRect(a_TopLeft.x, a_TopLeft.y, a_BottomRight.x, a_BottomRight.y)
    {
    }

    static constexpr CLcdRect FromSize(int a_X, int a_Y, int a_Width, int a_Height)
    {
        return CLcdRect(a_X, a_Y, a_X + a_Width - 1, a_Y + a_Height - 1);
    }
    static const CLcdRect& GetEmpty();

    constexpr bool IsValid() const { return right >= left && bottom >= top; }
    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
    // Area of a valid rectangle (0 for an invalid one).
    constexpr int Area() const { return IsValid() ? Width() * Height() : 0; }
    constexpr CLcdPoint Size() const { return {Width(), Height()}; }

    constexpr CLcdPoint TopLeft() const { return {left, top}; }
    constexpr CLcdPoint TopRight() const { return {right, top}; }
    constexpr CLcdPoint BottomLeft() const { return {left, bottom}; }
    constexpr CLcdPoint BottomRight() const { return {right, bottom}; }

    // Same size at (0,0).
    constexpr CLcdRect GetLocalRect() const { return FromSize(0, 0, Width(), Height()); }

    void MoveLeftTo(int a_Left);
    void MoveTopTo(int a_Top);
    void MoveRightTo(int a_Right);
    void MoveBottomTo(int a_Bottom);
    void MoveTopLeftTo(CLcdPoint a_Point);
    void MoveTopRightTo(CLcdPoint a_Point);
    void MoveBottomLeftTo(CLcdPoint a_Point);
    void Offset(int a_Dx, int a_Dy);
    void Offset(CLcdPoint a_Delta) { Offset(a_Delta.x, a_Delta.y); }

    // Edges belong to the rectangle unless a_Strict.
    bool Contains(CLcdPoint a_Point, bool a_Strict = false) const;
    bool ContainsRect(const CLcdRect& a_Other, bool a_Strict = false) const;

    // Overlap; may be invalid when the two do not meet.
    CLcdRect Intersect(const CLcdRect& a_Other) const;
    bool Overlaps(const CLcdRect& a_Other) const { return Intersect(a_Other).IsValid(); }
    // Bounding rectangle; an invalid operand yields the other one.
    CLcdRect Union(const CLcdRect& a_Other) const;
    // The four bands of this rectangle around a_Inner (which lies inside it):
    // top, left, right, bottom. Bands may be invalid.
    void Subtract(const CLcdRect& a_Inner, CLcdRect a_Bands[4]) const;

    constexpr bool operator==(const CLcdRect&) const = default;
};
