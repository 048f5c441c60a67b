/*
 * Paints 15 flag textures in code and builds the language chooser that shows them. A Painter
 * answers with the colour at a point of the flag; Paint asks it once per pixel, and FlagImages
 * keeps the finished textures. BuildLanguageChooser hands those to the chooser, creates the panels
 * and gives panel i image i and name i. The order of the images therefore has to match
 * LanguageChoose::nameLanguages.
 */
#include "content/flags/Flags.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "content/race/RaceLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Zarn/Localization/TMFontLabel.h"
#include "game/menus/language/LanguageChoose.h"

namespace content {

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kRed{206, 17, 38};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 56, 168};
constexpr Rgb kNavy{1, 33, 105};
constexpr Rgb kGreen{0, 146, 70};
constexpr Rgb kYellow{255, 205, 0};
constexpr Rgb kBlack{0, 0, 0};

// A colour for every pixel; x and y run from 0 to 1, y from the top.
using Painter = std::function<Rgb(float x, float y)>;

std::shared_ptr<const engine::Texture> Paint(const std::string& name, const Painter& painter) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "Flags/" + name;
    texture->width = kWidth;
    texture->height = kHeight;
    texture->pixels.reserve(static_cast<std::size_t>(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Samples the pixel's centre, so x runs from 0.5/96 to 95.5/96 and does not touch 0 or
            // 1. Rows are stored from the top down, four bytes a pixel, fully opaque.
            const Rgb c =
                painter((static_cast<float>(x) + 0.5f) / kWidth, (static_cast<float>(y) + 0.5f) / kHeight);
            texture->pixels.insert(texture->pixels.end(), {c.r, c.g, c.b, 255});
        }
    }
    return texture;
}

// Equal bands from top to bottom: with three, y = 0.5 gives 1.5 and so band 1. The cap keeps y = 1
// inside the list, which must hold at least one colour. Listing a colour twice in a row makes a
// band of double height, as the Thai flag does.
Painter Horizontal(std::vector<Rgb> bands) {
    return [bands](float, float y) {
        return bands[std::min(bands.size() - 1, static_cast<std::size_t>(y * bands.size()))];
    };
}

// The same from left to right; three bands come out 32 pixels wide each.
Painter Vertical(std::vector<Rgb> bands) {
    return [bands](float x, float) {
        return bands[std::min(bands.size() - 1, static_cast<std::size_t>(x * bands.size()))];
    };
}

// A five-pointed star around (cx, cy) with outer radius r, point up, in flag units (x scaled by the aspect
// ratio). Within each tenth of the turn the edge runs straight from a point to an inner corner.
bool InStar(float x, float y, float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    constexpr float kHalfSector = kPi / 5.0f;
    // Brings x to the same unit as y, the flag's height, so the star is not stretched sideways by
    // the 3:2 shape.
    const float px = (x - cx) * kWidth / kHeight;
    const float py = y - cy;
    const float distance = std::hypot(px, py);
    if (distance >= r) return false;
    // Measured from straight up, because y grows downwards here. The full turn added keeps the
    // value positive, which fmod needs to fold it evenly.
    const float angle = std::atan2(px, -py) + 2.0f * kPi;
    // Folds the turn into the distance from the nearest point of the star: 0 at a point, 36
    // degrees at an inner corner. For example, 50 degrees becomes 86, then 14, then 22, the
    // distance to the point at 72.
    const float a = std::abs(std::fmod(angle + kHalfSector, 2.0f * kHalfSector) - kHalfSector);
    const float inner = r * 0.382f;
    // The straight line between point and inner corner in polar form: it gives r when a is 0 and
    // inner when a is 36 degrees.
    const float edge =
        r * inner * std::sin(kHalfSector) / (r * std::sin(a) + inner * std::sin(kHalfSector - a));
    return distance < edge;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Texture>>& FlagImages() {
    // Painted on the first call and kept until the program ends, so callers share the textures and
    // may hold the returned reference.
    static const std::vector<std::shared_ptr<const engine::Texture>> images = {
        Paint("British",
              [](float x, float y) {
                  // The first test that matches wins, so the upright cross covers the diagonals
                  // and red covers its white border. In units of the height dx reaches 0.75 at the
                  // sides, and 0.75 * 0.66 is about 0.5, which takes the diagonals to the corners.
                  const float dx = (x - 0.5f) * kWidth / kHeight;
                  const float dy = y - 0.5f;
                  if (std::abs(dx) < 0.1f || std::abs(dy) < 0.1f) return kRed;
                  if (std::abs(dx) < 0.17f || std::abs(dy) < 0.17f) return kWhite;
                  const float diagonal = std::min(std::abs(dx * 0.66f - dy), std::abs(dx * 0.66f + dy));
                  if (diagonal < 0.04f) return kRed;
                  if (diagonal < 0.09f) return kWhite;
                  return kNavy;
              }),
        Paint("American",
              [](float x, float y) {
                  if (x < 0.4f && y < 7.0f / 13.0f) {
                      // Position within a repeating cell, with a dot in the middle; five cells
                      // fill the field's width, as 0.4 * 12.5 is 5.
                      const float sx = std::fmod(x * 12.5f, 1.0f);
                      const float sy = std::fmod(y * 16.0f, 1.0f);
                      return std::hypot(sx - 0.5f, sy - 0.5f) < 0.22f ? kWhite : kNavy;
                  }
                  return static_cast<int>(y * 13.0f) % 2 == 0 ? Rgb{178, 34, 52} : kWhite;
              }),
        Paint("German", Horizontal({kBlack, {221, 0, 0}, {255, 206, 0}})),
        Paint("Italian", Vertical({kGreen, kWhite, kRed})),
        Paint("Polish", Horizontal({kWhite, {220, 20, 60}})),
        Paint("French", Vertical({kBlue, kWhite, {239, 65, 53}})),
        Paint("Spanish",
              [](float, float y) {
                  return y < 0.25f || y >= 0.75f ? Rgb{170, 21, 27} : Rgb{241, 191, 0};
              }),
        Paint("Portuguese",
              [](float x, float) {
                  return x < 0.4f ? Rgb{0, 102, 0} : Rgb{255, 0, 0};
              }),
        Paint("Russian", Horizontal({kWhite, {0, 57, 166}, {213, 43, 30}})),
        Paint("Hungarian", Horizontal({{206, 41, 57}, kWhite, {71, 112, 80}})),
        Paint("Dutch", Horizontal({{174, 28, 40}, kWhite, {33, 70, 139}})),
        Paint("Indonesian", Horizontal({kRed, kWhite})),
        Paint("Thai", Horizontal({{165, 25, 49}, kWhite, {45, 42, 74}, {45, 42, 74}, kWhite, {165, 25, 49}})),
        Paint("Turkish",
              [](float x, float y) {
                  // Circles need x in units of the height, so they use px. The inner circle ends
                  // at 0.78, just past the outer one's 0.77, which opens the crescent to the
                  // right. InStar scales x itself and so takes the plain value.
                  const float px = x * kWidth / kHeight;
                  const bool outer = std::hypot(px - 0.52f, y - 0.5f) < 0.25f;
                  const bool inner = std::hypot(px - 0.58f, y - 0.5f) < 0.2f;
                  if ((outer && !inner) || InStar(x, y, 0.56f, 0.5f, 0.12f)) return kWhite;
                  return Rgb{227, 10, 23};
              }),
        Paint("Vietnamese",
              [](float x, float y) {
                  return InStar(x, y, 0.5f, 0.5f, 0.3f) ? kYellow : Rgb{218, 37, 29};
              }),
    };
    return images;
}

namespace {

constexpr float kPanelWidth = 150.0f;
constexpr float kPanelHeight = 130.0f;

FlagPanel& Panel(engine::Object& parent, const std::string& name, const glm::vec2& at) {
    engine::Object& object = Child(parent, name, {at, 0.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({kPanelWidth, kPanelHeight, 10.0f});
    auto& panel = object.AddComponent<FlagPanel>();
    // Depth sets the layers: the background at 1 lies behind the flag at 0, and the mark at -1 in
    // front.
    engine::Object& background = Child(object, "BgSelected", {0.0f, 0.0f, 1.0f});
    AddQuad(background, "Quad", {kPanelWidth, kPanelHeight}, {}, BlendedMaterial({1.0f, 0.8f, 0.1f, 0.5f}));
    panel.bgSeleted = &background;
    auto material = FlatMaterial(engine::Color(1.0f));
    panel.flag = &AddQuad(object, "Flag", {96.0f, 64.0f}, {0.0f, 15.0f, 0.0f}, material);
    engine::TextMesh& caption = AddText(object, "Name", "", {0.0f, -42.0f, 0.0f}, 0.35f);
    Zarn::Localization::TMFontLabel::Attach(caption);
    panel.flagName = &caption;
    engine::Object& mark = Child(object, "MarkSelected", {55.0f, 45.0f, -1.0f});
    AddQuad(mark, "Quad", {22.0f, 22.0f}, {}, FlatMaterial({0.1f, 0.8f, 0.2f, 1.0f}));
    panel.markSeleted = &mark;
    return panel;
}

}  // namespace

LanguageChoose& BuildLanguageChooser(engine::Object& parent) {
    engine::Object& root = Child(parent, "LanguageChoose", {0.0f, 0.0f, 0.0f});
    auto& chooser = root.AddComponent<LanguageChoose>();
    chooser.flags = FlagImages();
    chooser.currentLanguage = &Panel(root, "CurrentLanguage", {0.0f, 230.0f});
    // Five columns centred on x = 0 and 170 apart, rows 145 apart going down: i = 7 is column 2 of
    // row 1, at (0, -55). The loop after this one indexes flags and names by panel, so both need
    // at least 15 entries.
    for (int i = 0; i < 15; ++i) {
        const glm::vec2 at{(static_cast<float>(i % 5) - 2.0f) * (kPanelWidth + 20.0f),
                           90.0f - static_cast<float>(i / 5) * (kPanelHeight + 15.0f)};
        chooser.flagPanel.emplace_back(&Panel(root, "Flag" + std::to_string(i), at));
    }
    // As laid out in the scene: every panel shows its own flag until the chooser opens and arranges them.
    for (std::size_t i = 0; i < chooser.flagPanel.size(); ++i)
        chooser.flagPanel[i]->changeFlag(chooser.flags[i], LanguageChoose::nameLanguages[i]);
    // The current-language panel is separate from the grid, so this flag appears in both. The
    // index must lie within the flags and names, and a negative one would turn huge in the cast.
    const auto fallback = static_cast<std::size_t>(chooser.intDefaultPanel);
    chooser.currentLanguage->changeFlag(chooser.flags[fallback], LanguageChoose::nameLanguages[fallback]);
    return chooser;
}

}  // namespace content
