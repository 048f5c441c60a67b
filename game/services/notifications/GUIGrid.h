#pragma once
// Places the controls of a developer screen on a grid of equal cells (9 columns, 10 rows of the screen).
#include <string>
#include <string_view>

#include "engine/render/Rect.h"

class GUIGrid {
public:
    static int cellWidth();
    static int cellHeight();
    static engine::Rect Cell(int column, int row, int width = 1, int height = 1);

    static bool Button(int column, int row, std::string_view label);
    static bool Button(int column, int row, int width, int height, std::string_view label);
    static bool RepeatButton(int column, int row, std::string_view label);
    static void Box(int column, int row, std::string_view label);
    static void Box(int column, int row, int width, int height, std::string_view label);
    // The immediate layer has no text entry: the text comes back as it went in.
    static std::string TextField(int column, int row, const std::string& text);
};
