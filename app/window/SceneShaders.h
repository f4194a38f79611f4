#pragma once

namespace window::shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
uniform float uDetailScale;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec4 vLight;
out vec3 vHemisphere;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // The sky's light by how far the surface faces up: linear in the normal, so worked out per vertex.
    float up = normalize(vNormal).y * 0.5 + 0.5;
    vHemisphere = uAmbient * mix(vec3(0.55, 0.52, 0.5), mix(vec3(1.0), uSkyColor * 1.6, 0.3), up);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vDetailUv = world.xz * uDetailScale;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// The surface's pattern and the ground's detail are baked textures (brightness halved, paint mask in
// alpha). Built in variants (see kLitVariantDefines) so a plain surface reads neither, a pattern of
// one texel (grass, whose look is all detail) is given rather than read, and only the ground reads its
// detail: each texture read costs a software rasterizer about as much as the rest of the pixel's
// light. Surfaces out of the shadow map's reach are drawn without its look-up (kTakesShadowDefine): a
// software rasterizer runs both sides of a branch, so skipping it per pixel saves nothing.
inline constexpr const char* kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vDetailUv;
in vec4 vLight;
in vec3 vHemisphere;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform sampler2D uSurface;
uniform sampler2D uDetail;
// The pattern of a surface whose pattern is one texel (or none), given instead of read.
uniform vec4 uPlainPattern;
out vec4 fragColor;

float shadow(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.5 * (1.0 - max(dot(n, uTowardsSun), 0.0)));
    // Two reads across a diagonal, each blending four comparisons by the map's linear filter: soft
    // edges at half the reads of a square of four. Neighbouring pixels take the other diagonal, so no
    // edge direction shows steps.
    float flip = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) * 2.0 - 1.0;
    vec2 o = vec2(0.75, 0.75 * flip) * uShadowTexel;
    return 0.5 * (texture(uShadowMap, vec3(p.xy + o, p.z - bias)) + texture(uShadowMap, vec3(p.xy - o, p.z - bias)));
}

vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + over * 2.5);
}

void main() {
#if defined(SURFACE_PATTERN)
    vec4 pat = texture(uSurface, vUv);
#else
    vec4 pat = uPlainPattern;
#endif
#if defined(GROUND_DETAIL)
    float detail = texture(uDetail, vDetailUv).r * 4.0;
#else
    float detail = 4.0 * 128.0 / 255.0;
#endif
    vec3 albedo = mix(uColor.rgb * pat.rgb * detail, vec3(0.95), pat.a);
    vec3 toCamera = uCameraPosition - vWorld;
    float dist = length(toCamera);
    vec3 color;
    if (uUnlit == 1) {
        color = albedo + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        vec3 v = toCamera / max(dist, 1e-4);
        float ndl = max(dot(n, uTowardsSun), 0.0);
#if defined(TAKES_SHADOW)
        float lit = ndl > 0.0 ? shadow(n) : 0.0;
#else
        float lit = ndl > 0.0 ? 1.0 : 0.0;
#endif
        vec3 h = normalize(uTowardsSun + v);
        // Powers by multiplication: a software rasterizer's pow is two transcendentals a pixel.
        float s2 = max(dot(n, h), 0.0);
        s2 *= s2;
        float s4 = s2 * s2, s16 = s4 * s4 * s4 * s4;
        float specular = s16 * s16 * s16 * 0.25 * lit;
        float edge = 1.0 - max(dot(n, v), 0.0);
        float rim = edge * edge * edge * 0.12;
        color = albedo * (vHemisphere + uSunColor * ndl * lit) + uSunColor * specular + uSkyColor * rim + uEmission;
    }
    float thickness = uFogDensity * dist;
    float fog = exp(-thickness * thickness);
    color = mix(uFogColor, color, clamp(fog, 0.0, 1.0));
    fragColor = vec4(shoulder(color), uColor.a);
}
)";

// Put before kLitFragmentBody, by SurfaceReads: no texture, the surface pattern, the ground detail,
// pattern and detail.
inline constexpr const char* kLitVariantDefines[] = {
    "",
    "#define SURFACE_PATTERN\n",
    "#define GROUND_DETAIL\n",
    "#define SURFACE_PATTERN\n#define GROUND_DETAIL\n",
};
inline constexpr const char* kTakesShadowDefine = "#define TAKES_SHADOW\n";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The benchmark's floor: every surface in its own colour, nothing else.
inline constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// One triangle over the screen; each pixel looks up its view ray.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
// Without the camera's position the view ray is linear across the screen, so it is worked out at the
// corners only.
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The cloud cover is a baked texture. Put after kSkyVariantDefines: stars only in a night sky.
inline constexpr const char* kSkyFragmentBody = R"(
in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uFogColor;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform float uTime;
uniform sampler2D uClouds;
uniform float uCloudScale;
uniform float uCloudCover;
uniform float uStars;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 zenith = uSkyColor * 0.85;
    float h = d.y;
    // Powers by square roots and multiplication: a software rasterizer's pow is two transcendentals.
    vec3 sky = mix(uHorizonColor, zenith, sqrt(clamp(h, 0.0, 1.0)));
    if (h > 0.0) {
#if defined(NIGHT_STARS)
        // Stars on a grid of cells across the dome.
        vec2 g = d.xz / (h + 0.25) * 70.0;
        float r = fract(sin(dot(floor(g), vec2(12.9898, 78.233))) * 43758.5453);
        vec2 f = fract(g) - 0.5;
        sky += vec3(0.9) * uStars * step(0.97, r) * max(0.0, 1.0 - dot(f, f) * 40.0) * smoothstep(0.05, 0.3, h);
#endif
        vec2 p = d.xz / (h + 0.08) * 1.5 + vec2(uTime * 0.01, uTime * 0.004);
        float c = texture(uClouds, p * uCloudScale).r;
        // Heavier weather lowers the threshold, so the cover closes up, and greys the clouds.
        c = smoothstep(0.52 - 0.4 * uCloudCover, 0.78 - 0.25 * uCloudCover, c) * smoothstep(0.0, 0.2, h);
        vec3 cloud = mix(vec3(0.92 + 0.08 * h), uHorizonColor * 0.85, clamp(uCloudCover * 0.7 + uStars, 0.0, 1.0));
        sky = mix(sky, cloud, c * 0.85);
    }
    float s = max(dot(d, uTowardsSun), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s12 = s4 * s4 * s4;
    float s48 = s12 * s12;
    s48 *= s48;
    float s192 = s48 * s48;
    s192 *= s192;
    float disc = s192 * s192 * s192 * s192 * s192;  // s to the 960th: the sun's disc
    sky += uSunColor * (disc * 2.0 + s12 * 0.18);
    sky = mix(sky, uFogColor, clamp(-h * 6.0, 0.0, 1.0) * 0.85 + (1.0 - smoothstep(0.0, 0.06, abs(h))) * 0.15);
    fragColor = vec4(min(sky, vec3(1.0)), 1.0);
}
)";

// By index: a sky without stars, a sky with them.
inline constexpr const char* kSkyVariantDefines[] = {
    "",
    "#define NIGHT_STARS\n",
};

}  // namespace window::shaders
