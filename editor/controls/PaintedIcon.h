#pragma once
// Icons drawn by code on a square grid. Each is painted when a size is first
// asked for, at the whole multiple of the grid that covers it (a 16-pixel
// button on a 2x screen asks for 32), and the pixmaps go to a plain icon that
// scales them and derives the disabled and active forms as for any other
// icon: a window at 1x never paints the 2x pictures, and pictures nobody
// shows are never painted.
//
//     QIcon icon = PaintedIcon([](QPainter& p) { p.drawEllipse(2, 2, 12, 12); });
#include <QIcon>

#include <functional>

class QPainter;

// a_Paint draws in grid units on a transparent square, already scaled.
QIcon PaintedIcon(std::function<void(QPainter&)> a_Paint, int a_Grid = 16);
