#pragma once
// The language chooser's flags, drawn in code: one image per language name of the chooser, in its order.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
class Object;
}
class LanguageChoose;

namespace content {

// 15 images of 96 x 64 pixels.
const std::vector<std::shared_ptr<const engine::Texture>>& FlagImages();

// The chooser's grid under `parent`: five columns of three rows of flag panels, each a touch target with its
// flag, its name and the two marks of the chosen panel, and the current-language panel above them.
LanguageChoose& BuildLanguageChooser(engine::Object& parent);

}  // namespace content
