/*
 * Assembles the GLSL program for one set of features. The set becomes #define lines put ahead of
 * two fixed stage sources, with the shared Shine function spliced into both, so a variant compiles
 * only the branches it asks for. The constructor builds the program, looks up its uniforms and
 * ties the two samplers to texture units. The stages have two paths: FOLDED variants get one
 * nearly finished colour from the vertices, while the others carry tint, light, emission and fog
 * apart and combine them per pixel.
 */
#include "engine/gl/SurfaceShader.h"

#include <string>

namespace engine::gl {

namespace {

// The bend moves the world position before anything else reads it, so sheen, fog and headlights
// all see the bent place. At 100 m ahead s is 1 and k is 0.9; at 300 m s is 3 and k is 4.5.
// Without LIT the light stays at 1 and the base colour shows unchanged; SHEEN has an effect only
// inside LIT. Fog is squared to come in slowly: halfway between its start and end it is 0.25. When
// folded, vBase is dimmed by the fog here, because fog is already mixed into vColor and the
// headlights are added on top later.
constexpr const char* kVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aTint;
in vec3 aSpecular;
in vec3 aEmission;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uSpecular;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec2 uBend;
uniform vec3 uBendOrigin;
uniform vec3 uBendForward;
uniform vec3 uBendRight;
#ifdef FOLDED
out vec4 vColor;
#else
out vec4 vTint;
out vec3 vEmission;
out vec3 vLight;
out float vFog;
#endif
#if defined(TEXTURED) || defined(DECAL)
out vec2 vUv;
#endif
#if defined(CUTS) || defined(FADES) || defined(DECAL)
out vec2 vRawUv;
#endif
#if defined(SPECULAR) || defined(NIGHT)
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef SPECULAR
out vec3 vSpecular;
#endif
#if defined(FOLDED) && defined(NIGHT)
out vec3 vBase;
#endif
SHINE
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef BEND
    // s = hundreds of metres ahead: the offset grows as s squared near the car and levels off toward
    // 9 for the far backdrop, which would otherwise swing out of the picture.
    float s = max(dot(world.xyz - uBendOrigin, uBendForward), 0.0) * 0.01;
    float k = s * s / (1.0 + s * s / 9.0);
    world.xyz += uBendRight * (uBend.x * k) + vec3(0.0, uBend.y * k, 0.0);
#endif
    vec4 base = uColor * aTint;
    vec3 light = vec3(1.0);
    vec3 emission = uEmission + aEmission;
#ifdef LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toLight = -normalize(uSunDirection);
    light = uAmbient + uSunColor * max(dot(n, toLight), 0.0);
#ifdef SHEEN
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    emission += (uSpecular.rgb + aSpecular) * Shine(max(dot(n, normalize(toLight + toEye)), 0.0)) * uSunColor;
#endif
#endif
    float fog = 0.0;
#ifdef FOG
    fog = clamp((distance(world.xyz, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fog *= fog;
#endif
#ifdef FOLDED
    vColor = vec4(mix(base.rgb * light + emission, uFogColor, fog), base.a);
#ifdef NIGHT
    vBase = base.rgb * (1.0 - fog);
#endif
#else
    vTint = base;
    vEmission = emission;
    vLight = light;
    vFog = fog;
#endif
#if defined(TEXTURED) || defined(DECAL)
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#if defined(CUTS) || defined(FADES) || defined(DECAL)
    vRawUv = aUv;
#endif
#if defined(SPECULAR) || defined(NIGHT)
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
#endif
#ifdef SPECULAR
    vSpecular = uSpecular.rgb + aSpecular;
#endif
    gl_Position = uViewProjection * world;
}
)";

// With CUTS a pixel outside the fill is discarded and leaves no depth; with FADES it only loses
// its alpha. A fill of (0, 0.4) drops a pixel whose raw u is 0.5. The fill and the decal use the
// raw coordinates, so the main texture's tiling does not move them. Lamp falls off with the square
// of the remaining reach: on the axis at half the range it gives 0.25 * 2.2 = 0.55. In the
// unfolded path fog is mixed last, so it also covers highlights and headlights; alpha is never
// fogged.
constexpr const char* kFragment = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uFill;
uniform sampler2D uMainTex;
uniform sampler2D uDecalTex;
uniform vec4 uDecalColor;
uniform vec3 uLampPosition;
uniform vec3 uLampDirection;
uniform float uLampCos;
uniform float uLampRange;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef FOLDED
in vec4 vColor;
#else
in vec4 vTint;
in vec3 vEmission;
in vec3 vLight;
in float vFog;
#endif
#if defined(TEXTURED) || defined(DECAL)
in vec2 vUv;
#endif
#if defined(CUTS) || defined(FADES) || defined(DECAL)
in vec2 vRawUv;
#endif
#if defined(SPECULAR) || defined(NIGHT)
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef SPECULAR
in vec3 vSpecular;
#endif
#if defined(FOLDED) && defined(NIGHT)
in vec3 vBase;
#endif
SHINE
#ifdef NIGHT
// How strongly the headlights light a point, 0 outside their cone and reach; `dir` is from the lamp to it.
float Lamp(vec3 world, out vec3 dir) {
    vec3 ray = world - uLampPosition;
    float d = max(length(ray), 0.001);
    dir = ray / d;
    float cone = smoothstep(uLampCos, mix(uLampCos, 1.0, 0.35), dot(dir, uLampDirection));
    float reach = clamp(1.0 - d / uLampRange, 0.0, 1.0);
    return cone * reach * reach * 2.2;
}
const vec3 kLampColor = vec3(1.0, 0.95, 0.82);
#endif
void main() {
#ifdef FOLDED
    vec3 color = vColor.rgb;
#ifdef NIGHT
    // Unit normals from the vertices: the faces are flat, so they reach the pixels unchanged.
    vec3 n = vNormal;
    vec3 dir;
    float lamp = Lamp(vWorld, dir);
    color += vBase * kLampColor * lamp * (0.35 + 0.65 * max(dot(n, -dir), 0.0));
#endif
    fragColor = vec4(color, vColor.a);
#else
#ifdef CUTS
    if (vRawUv.x < uFill.x || vRawUv.x > uFill.y) discard;
#endif
    vec4 base = vTint;
    // Images are stored from their top row; texture coordinates count from the bottom.
#ifdef COLOR_TEXTURE
    base *= texture(uMainTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
#ifdef COVERAGE_TEXTURE
    base.a *= texture(uMainTex, vUv).r;
#endif
#ifdef DECAL
    vec4 decal = texture(uDecalTex, vec2(vRawUv.x, 1.0 - vRawUv.y)) * uDecalColor;
    base.rgb = mix(base.rgb, decal.rgb, decal.a);
#endif
#ifdef CUTS
    if (base.a <= 0.002) discard;
#endif
#ifdef FADES
    if (vRawUv.x < uFill.x || vRawUv.x > uFill.y) base.a = 0.0;
#endif
    vec3 light = vLight;
    vec3 highlight = vEmission;
#if defined(SPECULAR) || defined(NIGHT)
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
#endif
#ifdef SPECULAR
    highlight += vSpecular * Shine(max(dot(n, normalize(toEye - normalize(uSunDirection))), 0.0)) * uSunColor;
#endif
#ifdef NIGHT
    vec3 dir;
    float lamp = Lamp(vWorld, dir);
    light += kLampColor * lamp * (0.35 + 0.65 * max(dot(n, -dir), 0.0));
#ifdef SPECULAR
    highlight += vSpecular * lamp * Shine(max(dot(n, normalize(toEye - dir)), 0.0));
#endif
#endif
    fragColor = vec4(mix(base.rgb * light + highlight, uFogColor, vFog), base.a);
#endif
}
)";

// Four squarings reach the 16th power and the returned product the 32nd, with no call to pow. The
// high power keeps the highlight small: 0.9 comes out at about 0.03.
constexpr const char* kShine = R"(
// x to the 32nd, by squaring.
float Shine(float x) {
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}
)";

std::string Defines(unsigned features) {
    using F = SurfaceShader::Feature;
    // GLSL wants #version ahead of everything but comments and white space, so this text has to
    // start the source, with the defines following before any code tests them.
    std::string defines = "#version 330 core\n";
    auto define = [&](F feature, const char* name) {
        if (features & feature) defines += std::string("#define ") + name + " 1\n";
    };
    define(F::Cuts, "CUTS");
    define(F::Fades, "FADES");
    define(F::Lit, "LIT");
    define(F::Specular, "SPECULAR");
    define(F::ColorTexture, "COLOR_TEXTURE");
    define(F::CoverageTexture, "COVERAGE_TEXTURE");
    define(F::Decal, "DECAL");
    define(F::Night, "NIGHT");
    define(F::Fog, "FOG");
    define(F::Bend, "BEND");
    define(F::Sheen, "SHEEN");
    // TEXTURED stands for either kind of main texture and makes the stages pass vUv. Lit with Fog
    // gives a FOLDED variant; adding ColorTexture gives TEXTURED instead, because a texel must be
    // multiplied in before light and fog are applied. Night alone does not prevent folding.
    if (features & (F::ColorTexture | F::CoverageTexture)) defines += "#define TEXTURED 1\n";
    // Everything but the headlights is worked out per vertex and carried to the pixels as one colour.
    if (!(features & (F::ColorTexture | F::CoverageTexture | F::Decal | F::Specular | F::Cuts | F::Fades)))
        defines += "#define FOLDED 1\n";
    return defines;
}

// The variant's defines, then the stage's code with the shared functions in place of SHINE.
std::string Source(unsigned features, std::string code) {
    // Both stage sources must keep the SHINE marker above their first use of Shine: without it
    // find returns npos and replace throws std::out_of_range. `code` is a copy, so the constants
    // stay as they are for the next variant.
    code.replace(code.find("SHINE"), 5, kShine);
    return Defines(features) + code;
}

}  // namespace

// A failed build returns before any lookup and leaves the locations at 0, not at the -1 of an
// unused uniform, so Ok has to be checked before At is used.
SurfaceShader::SurfaceShader(unsigned features)
    : features_(features), program_(Source(features, kVertex), Source(features, kFragment)) {
    if (!program_.Ok()) return;
    auto at = [this](const char* name) { return program_.Location(name); };
    // Filled by position: the names must stay in the order of the fields of Locations, or values
    // would go to the wrong uniforms without a compile error.
    at_ = {at("uModel"),        at("uViewProjection"), at("uNormalMatrix"), at("uUvTransform"),
           at("uBend"),         at("uBendOrigin"),     at("uBendForward"),  at("uBendRight"),
           at("uColor"),        at("uDecalColor"),     at("uFill"),         at("uSunDirection"),
           at("uSunColor"),     at("uAmbient"),        at("uCameraPosition"), at("uSpecular"),
           at("uEmission"),     at("uLampPosition"),   at("uLampDirection"), at("uLampCos"),
           at("uLampRange"),    at("uFogColor"),       at("uFog")};
    // glUniform1i writes to the current program, so Use comes first. The units are set once here
    // and stay with the program; a variant without one of the samplers has location -1, which GL
    // ignores.
    program_.Use();
    glUniform1i(program_.Location("uMainTex"), 0);
    glUniform1i(program_.Location("uDecalTex"), 1);
}

}  // namespace engine::gl
