#pragma once
// The shader every surface is drawn with (meshes, 3D texts, sprites and canvas elements), built as one
// variant per set of features a draw needs: a software renderer runs every branch of a shader for every
// pixel, so a surface pays only for what it uses. The sun, ambient, sheen and fog are worked out per vertex
// (the meshes are flat-faced and low-poly); textures, decals, cuts, highlights and the night headlights per
// pixel.
#include <string>

#include "engine/gl/Program.h"

namespace engine::gl {

class SurfaceShader {
public:
    enum Feature : unsigned {
        // Pixels outside the fill are cut away (opaque surfaces: the depth test then waits for the shader).
        Cuts = 1u << 0,
        // Pixels outside the fill turn clear (blended surfaces).
        Fades = 1u << 1,
        Lit = 1u << 2,
        // A highlight per pixel (paint), or a sheen per vertex (scenery).
        Specular = 1u << 3,
        Sheen = 1u << 10,
        ColorTexture = 1u << 4,
        // The texture's red channel is the coverage of a glyph.
        CoverageTexture = 1u << 5,
        Decal = 1u << 6,
        Night = 1u << 7,
        Fog = 1u << 8,
        Bend = 1u << 9,
    };

    explicit SurfaceShader(unsigned features);
    bool Ok() const { return program_.Ok(); }
    const std::string& Error() const { return program_.Error(); }
    void Use() const { program_.Use(); }
    unsigned Features() const { return features_; }

    // -1 for what the variant does not use (setting it then does nothing).
    struct Locations {
        GLint model, viewProjection, normalMatrix, uvTransform;
        GLint bend, bendOrigin, bendForward, bendRight;
        GLint color, decalColor, fill;
        GLint sunDirection, sunColor, ambient, cameraPosition, specular, emission;
        GLint lampPosition, lampDirection, lampCos, lampRange;
        GLint fogColor, fog;
    };
    const Locations& At() const { return at_; }

private:
    unsigned features_;
    Program program_;
    Locations at_{};
};

}  // namespace engine::gl
