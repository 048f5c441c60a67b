#pragma once
// The colour-grading effect over the whole picture: a look-up strip (N slices of N x N side by side, red
// along each slice, green up it, blue across slices; 16 x 16 x 16 in a 256 x 16 image is usual) blended over
// the plain colours by `blend` (0..1). With no look-up the picture is left as it is (the identity).
// Plain values, settable headless.
#include <memory>

#include "engine/render/Texture.h"

namespace engine::gl {

struct ColorGrading {
    static inline std::shared_ptr<const Texture> lookup;
    static inline float blend = 0.0f;

    static void Reset() {
        lookup.reset();
        blend = 0.0f;
    }
};

}  // namespace engine::gl
