#pragma once
// The shader every surface is drawn with: meshes, 3D texts, sprites and canvas elements. It takes the
// material's colour and texture, an optional decal, a horizontal cut (fill), the sun, ambient and night
// headlights for lit surfaces, distance fog, and bends the world for the race camera. Made in two kinds:
// one that cuts pixels away (for opaque surfaces with a fill), and the one for everything else, which never
// does, so that the software renderer can test depth before it shades (a blended pixel outside the fill
// turns clear instead).
#include "engine/gl/Program.h"

namespace engine::gl {

class SurfaceShader {
public:
    // How the main texture is read.
    enum class TextureMode { None = 0, Color = 1, Coverage = 2 };

    explicit SurfaceShader(bool cuts);
    bool Ok() const { return program_.Ok(); }
    const std::string& Error() const { return program_.Error(); }
    void Use() const { program_.Use(); }

    struct Locations {
        GLint model, viewProjection, normalMatrix, uvTransform;
        GLint bendOn, bend, bendOrigin, bendForward, bendRight;
        GLint color, mainTex, textureMode, decalTex, hasDecal, decalColor, fill;
        GLint lit, sunDirection, sunColor, ambient, cameraPosition, specular, emission;
        GLint night, lampPosition, lampDirection, lampCos, lampRange;
        GLint fogColor, fog;
    };
    const Locations& At() const { return at_; }

private:
    Program program_;
    Locations at_{};
};

}  // namespace engine::gl
