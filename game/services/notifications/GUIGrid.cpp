/*
 * Turns grid coordinates into pixel rectangles and draws labelled controls through the current
 * immediate UI. Buttons and boxes pass on just the label, so their column, row and size do not
 * affect the drawing.
 */
#include "game/services/notifications/GUIGrid.h"

#include "engine/render/Screen.h"
#include "engine/ui/ImmediateUi.h"

int GUIGrid::cellWidth() {
    // Read at the first call and kept for the whole run. Integer division drops the remainder:
    // 1280 pixels give cells of 142 and leave 2 over.
    static const int width = engine::Screen::Width() / 9;
    return width;
}

int GUIGrid::cellHeight() {
    static const int height = engine::Screen::Height() / 10;
    return height;
}

engine::Rect GUIGrid::Cell(int column, int row, int width, int height) {
    return engine::Rect{static_cast<float>(column * cellWidth()), static_cast<float>(row * cellHeight()),
                        static_cast<float>(width * cellWidth()), static_cast<float>(height * cellHeight())};
}

bool GUIGrid::Button(int column, int row, std::string_view label) {
    return Button(column, row, 1, 1, label);
}

bool GUIGrid::Button(int, int, int, int, std::string_view label) {
    return engine::ImmediateUi::Current().Button(label);
}

bool GUIGrid::RepeatButton(int column, int row, std::string_view label) {
    return Button(column, row, label);
}

void GUIGrid::Box(int column, int row, std::string_view label) {
    Box(column, row, 1, 1, label);
}

void GUIGrid::Box(int, int, int, int, std::string_view label) {
    engine::ImmediateUi::Current().Label(label);
}

std::string GUIGrid::TextField(int column, int row, const std::string& text) {
    Box(column, row, text);
    return text;
}
