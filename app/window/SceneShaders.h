#pragma once

namespace window::shaders {

// Value noise, shared by the lit surfaces and the sky.
#define SKYRAMP_GLSL_NOISE \
    "float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n" \
    "float noise(vec2 p) {\n" \
    "    vec2 i = floor(p), f = fract(p);\n" \
    "    vec2 u = f * f * (3.0 - 2.0 * f);\n" \
    "    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);\n" \
    "}\n"

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Patterns return a brightness in rgb and a paint mask in a (white lines, stripes).
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uPattern;
uniform int uUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uTime;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

)" SKYRAMP_GLSL_NOISE R"(float line(float x, float halfWidth) { return 1.0 - smoothstep(halfWidth * 0.6, halfWidth, abs(x)); }

vec4 pattern(vec2 uv) {
    if (uPattern == 1) {
        float c = mod(floor(uv.x * 2.0) + floor(uv.y * 2.0), 2.0);
        return vec4(vec3(mix(1.0, 0.7, c)), 0.0);
    }
    if (uPattern == 2) return vec4(1.0, 1.0, 1.0, step(0.5, fract(uv.x * 4.0 + uv.y * 4.0)));
    if (uPattern == 3) {
        float grain = 0.88 + 0.12 * noise(vWorld.xz * 6.0) + 0.05 * noise(vWorld.xz * 0.7);
        float u = fract(uv.x), v = fract(uv.y);
        float paint = max(line(u - 0.05, 0.015), line(u - 0.95, 0.015));
        paint = max(paint, line(u - 0.5, 0.012) * step(0.5, v));
        return vec4(vec3(grain), paint * 0.9);
    }
    if (uPattern == 4) {
        float n = 0.8 + 0.22 * noise(vWorld.xz * 0.15) + 0.1 * noise(vWorld.xz * 1.7) + 0.06 * noise(vWorld.xz * 9.0);
        return vec4(n, n * 1.02, n * 0.95, 0.0);
    }
    if (uPattern == 5) {
        float t = fract(uv.y * 2.0 - abs(fract(uv.x) - 0.5) * 1.2);
        return vec4(1.0, 1.0, 1.0, step(0.55, t) * 0.95);
    }
    if (uPattern == 6) {
        vec2 g = abs(fract(uv * 4.0) - 0.5);
        return vec4(1.0, 1.0, 1.0, step(0.45, max(g.x, g.y)) * 0.8);
    }
    if (uPattern == 7) {
        vec2 d = fract(uv * 4.0) - 0.5;
        return vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.18, 0.22, length(d)));
    }
    if (uPattern == 8) {
        vec2 b = uv * vec2(4.0, 8.0);
        b.x += 0.5 * mod(floor(b.y), 2.0);
        vec2 m = abs(fract(b) - 0.5);
        float mortar = step(0.44, max(m.x * 1.0, m.y * 1.0));
        return vec4(vec3(mix(0.9 + 0.1 * hash(floor(b)), 1.3, mortar)), 0.0);
    }
    if (uPattern == 9) {
        float w = 0.85 + 0.1 * sin(uv.x * 20.0 + uTime * 1.5) * sin(uv.y * 17.0 - uTime) + 0.08 * noise(uv * 12.0);
        return vec4(vec3(w), 0.0);
    }
    if (uPattern == 10) return vec4(vec3(0.93 + 0.07 * noise(uv * 16.0)), 0.0);
    if (uPattern == 11) {
        float ring = 0.85 + 0.15 * sin((uv.x + noise(uv * vec2(2.0, 20.0)) * 0.3) * 40.0);
        float seam = step(0.96, fract(uv.x * 5.0));
        return vec4(vec3(ring * (1.0 - 0.35 * seam)), 0.0);
    }
    if (uPattern == 12) {
        float s = step(0.5, fract(uv.x * 3.0 + uv.y * 3.0));
        return vec4(vec3(mix(1.0, 0.08, s)), 0.0);
    }
    return vec4(1.0, 1.0, 1.0, 0.0);
}

float shadow(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.5 * (1.0 - max(dot(n, uTowardsSun), 0.0)));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel * 1.5;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
    return lit * 0.25;
}

vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + over * 2.5);
}

void main() {
    vec4 pat = pattern(vUv);
    vec3 albedo = mix(uColor.rgb * pat.rgb, vec3(0.95), pat.a);
    float dist = length(vWorld - uCameraPosition);
    vec3 color;
    if (uUnlit == 1) {
        color = albedo + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPosition - vWorld);
        float ndl = max(dot(n, uTowardsSun), 0.0);
        float lit = ndl > 0.0 ? shadow(n) : 0.0;
        float up = n.y * 0.5 + 0.5;
        vec3 hemisphere = uAmbient * mix(vec3(0.55, 0.52, 0.5), mix(vec3(1.0), uSkyColor * 1.6, 0.3), up);
        vec3 h = normalize(uTowardsSun + v);
        float specular = pow(max(dot(n, h), 0.0), 48.0) * 0.25 * lit;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
        color = albedo * (hemisphere + uSunColor * ndl * lit) + uSunColor * specular + uSkyColor * rim + uEmission;
    }
    float fog = exp(-pow(uFogDensity * dist, 2.0));
    color = mix(uFogColor, color, clamp(fog, 0.0, 1.0));
    fragColor = vec4(shoulder(color), uColor.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The benchmark's floor: every surface in its own colour, nothing else.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// One triangle over the screen; each pixel looks up its view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform float uTime;
out vec4 fragColor;
)" SKYRAMP_GLSL_NOISE R"(void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 zenith = uSkyColor * 0.85;
    vec3 horizon = mix(uSkyColor, vec3(1.0), 0.55);
    float h = d.y;
    vec3 sky = mix(horizon, zenith, pow(clamp(h, 0.0, 1.0), 0.55));
    if (h > 0.0) {
        vec2 p = d.xz / (h + 0.08) * 1.5 + vec2(uTime * 0.01, uTime * 0.004);
        float c = noise(p) * 0.55 + noise(p * 2.1) * 0.28 + noise(p * 4.3) * 0.17;
        c = smoothstep(0.52, 0.78, c) * smoothstep(0.0, 0.2, h);
        sky = mix(sky, vec3(1.0) * (0.92 + 0.08 * h), c * 0.85);
    }
    float s = max(dot(d, uTowardsSun), 0.0);
    sky += uSunColor * (pow(s, 900.0) * 2.0 + pow(s, 12.0) * 0.18);
    sky = mix(sky, uFogColor, clamp(-h * 6.0, 0.0, 1.0) * 0.85 + (1.0 - smoothstep(0.0, 0.06, abs(h))) * 0.15);
    fragColor = vec4(min(sky, vec3(1.0)), 1.0);
}
)";

}  // namespace window::shaders
