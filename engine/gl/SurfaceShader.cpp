#include "engine/gl/SurfaceShader.h"

#include <string>

namespace engine::gl {

namespace {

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
uniform int uBendOn;
uniform vec2 uBend;
uniform vec3 uBendOrigin;
uniform vec3 uBendForward;
uniform vec3 uBendRight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vTint;
out vec3 vSpecular;
out vec3 vEmission;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    if (uBendOn != 0) {
        // s = hundreds of metres ahead: the offset grows as s squared near the car and levels off toward
        // 9 for the far backdrop, which would otherwise swing out of the picture.
        float s = max(dot(world.xyz - uBendOrigin, uBendForward), 0.0) * 0.01;
        float k = s * s / (1.0 + s * s / 9.0);
        world.xyz += uBendRight * (uBend.x * k) + vec3(0.0, uBend.y * k, 0.0);
    }
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vRawUv = aUv;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vTint = aTint;
    vSpecular = aSpecular;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vTint;
in vec3 vSpecular;
in vec3 vEmission;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uTextureMode;
uniform sampler2D uDecalTex;
uniform int uHasDecal;
uniform vec4 uDecalColor;
uniform vec2 uFill;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uSpecular;
uniform vec3 uEmission;
uniform int uNight;
uniform vec3 uLampPosition;
uniform vec3 uLampDirection;
uniform float uLampCos;
uniform float uLampRange;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    bool outside = vRawUv.x < uFill.x || vRawUv.x > uFill.y;
#ifdef CUTS
    if (outside) discard;
#endif
    vec4 base = uColor * vTint;
    // Images are stored from their top row; texture coordinates count from the bottom.
    if (uTextureMode == 1) base *= texture(uMainTex, vec2(vUv.x, 1.0 - vUv.y));
    if (uTextureMode == 2) base.a *= texture(uMainTex, vUv).r;
    if (uHasDecal != 0) {
        vec4 decal = texture(uDecalTex, vec2(vRawUv.x, 1.0 - vRawUv.y)) * uDecalColor;
        base.rgb = mix(base.rgb, decal.rgb, decal.a);
    }
#ifdef CUTS
    if (base.a <= 0.002) discard;
#else
    if (outside) base.a = 0.0;
#endif
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toLight = -normalize(uSunDirection);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 light = uAmbient + uSunColor * max(dot(n, toLight), 0.0);
        float shine = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0);
        vec3 specular = uSpecular.rgb + vSpecular;
        vec3 highlight = specular * shine * uSunColor;
        if (uNight != 0) {
            vec3 ray = vWorld - uLampPosition;
            float d = max(length(ray), 0.001);
            vec3 dir = ray / d;
            float cone = smoothstep(uLampCos, mix(uLampCos, 1.0, 0.35), dot(dir, uLampDirection));
            float reach = clamp(1.0 - d / uLampRange, 0.0, 1.0);
            float lamp = cone * reach * reach * 2.2;
            light += vec3(1.0, 0.95, 0.82) * lamp * (0.35 + 0.65 * max(dot(n, -dir), 0.0));
            highlight += specular * lamp * pow(max(dot(n, normalize(-dir + toEye)), 0.0), 32.0);
        }
        color = color * light + highlight;
    }
    color += uEmission + vEmission;
    if (uFog.y > uFog.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f);
    }
    fragColor = vec4(color, base.a);
}
)";

}  // namespace

SurfaceShader::SurfaceShader(bool cuts)
    : program_(std::string("#version 330 core\n") + kVertex,
               std::string("#version 330 core\n") + (cuts ? "#define CUTS 1\n" : "") + kFragment) {
    if (!program_.Ok()) return;
    auto at = [this](const char* name) { return program_.Location(name); };
    at_ = {at("uModel"),
           at("uViewProjection"),
           at("uNormalMatrix"),
           at("uUvTransform"),
           at("uBendOn"),
           at("uBend"),
           at("uBendOrigin"),
           at("uBendForward"),
           at("uBendRight"),
           at("uColor"),
           at("uMainTex"),
           at("uTextureMode"),
           at("uDecalTex"),
           at("uHasDecal"),
           at("uDecalColor"),
           at("uFill"),
           at("uLit"),
           at("uSunDirection"),
           at("uSunColor"),
           at("uAmbient"),
           at("uCameraPosition"),
           at("uSpecular"),
           at("uEmission"),
           at("uNight"),
           at("uLampPosition"),
           at("uLampDirection"),
           at("uLampCos"),
           at("uLampRange"),
           at("uFogColor"),
           at("uFog")};
    program_.Use();
    glUniform1i(at_.mainTex, 0);
    glUniform1i(at_.decalTex, 1);
}

}  // namespace engine::gl
