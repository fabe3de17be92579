/*
 * These GLSL texts draw flat triangles, whole-screen passes and instanced meshes. FLAT_VERTEX
 * feeds FLAT_FRAGMENT; SCREEN_VERTEX feeds both SCREEN_FRAGMENT and EFFECTS_FRAGMENT through vUv;
 * MESH_VERTEX feeds the outline, additive or toon fragment text, depending on its defines. One
 * text yields several programs through macros such as BLUR, SMOOTH, OUTLINE and PATTERN, which go
 * in front of it together with the version line, as the texts carry neither. Both halves of a mesh
 * program need the same defines, because these decide which values pass between them and a
 * mismatch fails to link.
 */
#pragma once

// The game must run well on a software rasteriser, so work is done per vertex wherever it can be.
namespace engine::shaders {

// With BLUR the triangle shows the part of the picture that lies behind it on the screen, so the
// texture coordinate comes from the clip position: x = 0.5 becomes 0.5 * 0.5 + 0.5 = 0.75. This
// overwrites the vertex's own coordinate, and with it any mark for plain colour. The division by w
// is done at the corners, so it holds across a triangle only where its corners share one w, as
// under an orthographic toClip. A greyscale of 0 keeps the colour and 1 leaves only its
// brightness.
inline constexpr char FLAT_VERTEX[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float greyscale;
uniform mat4 toClip;
// The greyscale rides with the texture coordinate: it is the same at every corner of a triangle, so it reaches each
// pixel unchanged, and the driver sets up one value fewer for every triangle.
out vec3 vUvGreyscale;
out vec4 vColor;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
#ifdef BLUR
    vUvGreyscale = vec3(gl_Position.xy / gl_Position.w * 0.5 + 0.5, greyscale);
#else
    vUvGreyscale = vec3(uv, greyscale);
#endif
    vColor = color;
})";

// A texture coordinate far below zero marks plain colour, which can so share a call with any texture.
inline constexpr char FLAT_FRAGMENT[] = R"(
uniform sampler2D picture;
in vec3 vUvGreyscale;
in vec4 vColor;
out vec4 result;

void main() {
    vec4 color = vColor;
    vec2 uv = vUvGreyscale.xy;
#ifndef PLAIN
    if (uv.x > -0.5) color *= textureLod(picture, uv, 0.0);
#endif
    result = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), vUvGreyscale.z), color.a);
})";

// Needs no vertex buffer: the corners come from the vertex number, so the draw must be a strip of
// exactly four vertices. Numbers 0 to 3 give (0, 0), (1, 0), (0, 1) and (1, 1); number 3, for
// instance, has 3 & 1 = 1 and 3 >> 1 = 1, which lands on clip position (1, 1). Under the default
// depth range z = 0 becomes depth 0.5, between the marks 0 and 1 that FIND_EDGES writes, so a
// less-than depth test lets a later pass through only at marked pixels.
inline constexpr char SCREEN_VERTEX[] = R"(
out vec2 vUv;

void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
})";

// The blur's weights sum to one, 0.227 + 2 * 0.3162 + 2 * 0.0703 = 1, so brightness is kept. Its
// offsets fall between texels so that linear filtering joins two texels in each tap; `texel` also
// sets the direction, with one component zero for a blur along one axis. SMOOTH keeps the sum too,
// 0.34 + 2 * 0.33. Its threshold of 0.06 stands in both branches and must stay equal, or marks and
// taps disagree; a brightness step of 0.1 passes it. The threshold also keeps a zero slope from
// `normalize`.
inline constexpr char SCREEN_FRAGMENT[] = R"(
uniform sampler2D picture;
uniform vec2 texel;
in vec2 vUv;
out vec4 result;

vec3 At(vec2 offset) { return textureLod(picture, vUv + offset * texel, 0.0).rgb; }

void main() {
#ifdef SAME_SIZE
    // The picture has the destination's size, so each pixel stands on one texel and reads it unfiltered.
    vec3 color = texelFetch(picture, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 color = At(vec2(0.0));
#endif
#if defined(BLUR)
    color = color * 0.227 + (At(vec2(1.385)) + At(vec2(-1.385))) * 0.3162 + (At(vec2(3.23)) + At(vec2(-3.23))) * 0.0703;
#elif defined(SMOOTH)
    // Where neighbouring pixels differ, averages along the edge between them.
    float brightness = dot(color, vec3(0.3, 0.5, 0.2));
    vec2 slope = vec2(dFdx(brightness), dFdy(brightness));
#ifdef FIND_EDGES
    // Copies the picture and marks in the depth buffer the pixels that the smoothing changes, so that its taps along
    // the edges, which a software rasteriser would run for every pixel, run only where the marks let them through.
    gl_FragDepth = abs(slope.x) + abs(slope.y) > 0.06 ? 1.0 : 0.0;
#else
    if (abs(slope.x) + abs(slope.y) > 0.06) {
        vec2 along = normalize(vec2(-slope.y, slope.x));
        vec2 reach = along * 0.9 + vec2(along.y, -along.x) * 0.2;
        color = color * 0.34 + (At(reach) + At(-reach)) * 0.33;
    }
#endif
#endif
    result = vec4(color, 1.0);
})";

// The impact frame turns the picture into bands of two colours; the inversion turns its colours over.
inline constexpr char EFFECTS_FRAGMENT[] = R"(
uniform sampler2D picture;
uniform vec4 impact, channels, color1, color2, invert;
in vec2 vUv;
out vec4 result;

void main() {
    vec3 color = textureLod(picture, vUv, 0.0).rgb;
    if (impact.x >= 0.5) {
        float brightness = dot(color, channels.rgb) / max(dot(channels.rgb, vec3(1.0)), 1e-4);
        float bands = max(impact.z, 1.0);
        float band = floor(brightness * bands + 0.5) / bands;
        vec3 tone = mix(color2.rgb, color1.rgb, band > impact.w ? band : 0.0);
        color = mix(color, tone, impact.y > 0.0 ? clamp(impact.y, 0.0, 1.0) : 1.0);
    }
    if (invert.x >= 0.5) {
        vec3 turned = 1.0 - color;
        turned = mix(vec3(dot(turned, vec3(0.3, 0.59, 0.11))), turned, invert.y);
        float blend = invert.w > invert.z ? smoothstep(invert.z, invert.w, dot(color, vec3(0.3, 0.59, 0.11))) : 1.0;
        color = mix(color, turned, blend);
    }
    result = vec4(color, 1.0);
})";

// What is the same at every vertex of a mesh is worked out once for it (see `ForOutline` and `ForToon`), and the lit
// passes read it from the instance's values in place of those that it came from:
// - the outline's: the ink, how far the outline reaches (a width, the least and most pixels and a factor), and the
//   inverse length of each axis;
// - the toon shading's: its lit and shaded colours, the rim, the pattern's tint and cells, and the inverse square
//   length of each axis.
inline constexpr char MESH_VERTEX[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 outward;
layout(location = 3) in vec4 row0;
layout(location = 4) in vec4 row1;
layout(location = 5) in vec4 row2;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 pattern;
layout(location = 8) in vec4 surface;
layout(location = 9) in vec4 marks;
layout(location = 10) in vec4 outline;
uniform mat4 toClip;
uniform vec3 eye, forward, toLight, fog, fogRange;
uniform float orthographic, pixel, linePixels;

#if defined(OUTLINE)
flat out vec4 vColor;
#elif defined(ADDITIVE)
flat out vec4 vColor, vWeights;
out vec2 vFacing;
#else
flat out vec4 vLit, vShade;
out vec2 vLightAndFog;
#ifdef PATTERN
flat out vec3 vPatternTint;
out vec2 vCell;
#else
flat out vec3 vRim;
out vec2 vFacing;
#endif
#endif

// Along the axes, each scaled by `scales`.
vec3 WorldDirection(vec3 direction, vec3 scales) {
    vec3 x = vec3(row0.x, row1.x, row2.x), y = vec3(row0.y, row1.y, row2.y), z = vec3(row0.z, row1.z, row2.z);
    return normalize(x * (direction.x * scales.x) + y * (direction.y * scales.y) + z * (direction.z * scales.z));
}

void main() {
    vec4 local = vec4(position, 1.0);
    vec3 world = vec3(dot(row0, local), dot(row1, local), dot(row2, local));
    float distance = dot(world - eye, forward);
    float fogShare = (distance - fogRange.x) * fogRange.y;
#if defined(OUTLINE)
    float linePixel = pixel * mix(distance, 1.0, orthographic) * linePixels;
    world += WorldDirection(outward, pattern.xyz) * clamp(surface.x, linePixel * surface.y, linePixel * surface.z)
             * surface.w;
    vColor = vec4(mix(color.rgb, fog, clamp(fogShare, 0.0, fogRange.z)), 1.0);
#elif defined(ADDITIVE)
    vec3 x = vec3(row0.x, row1.x, row2.x), y = vec3(row0.y, row1.y, row2.y), z = vec3(row0.z, row1.z, row2.z);
    vec3 n = WorldDirection(normal, 1.0 / vec3(dot(x, x), dot(y, y), dot(z, z)));
    vec3 toEye = normalize(mix(eye - world, -forward, orthographic));
    vColor = vec4(color.rgb * color.a, 0.0);
    vWeights = surface;
    vFacing = vec2(dot(n, toEye), position.y + 0.5);
#else
    vec3 n = WorldDirection(normal, outline.xyz);
    vLit = color;
    vShade = surface;
    vLightAndFog = vec2(dot(n, toLight), fogShare);
#ifdef PATTERN
    vec3 axis = abs(n);
    vCell = (axis.y > 0.6 ? world.xz : axis.x > axis.z ? world.zy : world.xy) * pattern.w;
    vPatternTint = pattern.rgb;
#else
    vec3 toEye = normalize(mix(eye - world, -forward, orthographic));
    vRim = marks.rgb;
    vFacing = vec2(dot(n, toEye) - n.y * 0.16, dot(n, normalize(toLight + toEye)));
#endif
#endif
    gl_Position = toClip * vec4(world, 1.0);
})";

// Fog is already in the colour, and `flat` gives a whole triangle the value of one vertex, so
// nothing is left to do for each pixel. The width is settled in MESH_VERTEX, where `clamp` holds
// the world width between a least and a most number of pixels: with width 0.02, limits 1 and 3 and
// a linePixel of 0.01, it stays 0.02; ten times farther off in perspective, linePixel is 0.1 and
// the width grows to 0.1, so the line does not thin away. The least must not exceed the most, as
// `clamp` is undefined then.
inline constexpr char OUTLINE_FRAGMENT[] = R"(
flat in vec4 vColor;
out vec4 result;

void main() { result = vColor; })";

// The weights add an even glow, one that peaks where the surface faces the eye, and one at its
// rim. With weights 0.2, 0.8 and 0.4 and facing 0.5, that is 0.2 + 0.8 * 0.125 + 0.4 * 0.25 = 0.4.
// `abs` lights back faces like front ones. The last weight fades the glow upwards: at 1 and
// halfway up a mesh that spans -0.5 to 0.5, rise is 0.5 and its square leaves 0.1. Above 1, rise
// can turn negative and the square brightens again. Alpha stays 0, so premultiplied blending adds
// the light and hides nothing behind it.
inline constexpr char ADDITIVE_FRAGMENT[] = R"(
flat in vec4 vColor, vWeights;
in vec2 vFacing;
out vec4 result;

void main() {
    float facing = abs(vFacing.x), edge = 1.0 - facing, rise = 1.0 - vFacing.y * vWeights.w;
    result = vColor * dot(vWeights.xyz, vec3(1.0, facing * facing * facing, edge * edge)) * rise * rise;
})";

// PATTERN is a value of engine::Pattern.
inline constexpr char TOON_FRAGMENT[] = R"(
uniform vec3 fog, fogRange;
flat in vec4 vLit, vShade;
in vec2 vLightAndFog;
out vec4 result;

#ifdef PATTERN
flat in vec3 vPatternTint;
in vec2 vCell;

float Hash(vec2 cell) {
    vec2 mixed = fract(cell * vec2(0.3183, 0.3679) + 0.17) * 17.0;
    return fract(mixed.x * mixed.y * (mixed.x + mixed.y));
}

// How much of the pattern's colour shows here. Detail fades once it is smaller than a pixel.
float Figure() {
    vec2 p = vCell;
    vec2 change = fwidth(p);
    float blur = max(change.x, change.y) * 0.7 + 0.002;
    float sharpness = clamp(1.3 - blur * 4.0, 0.0, 1.0);
#if PATTERN == 1
    vec2 wave = clamp((abs(fract(p * 0.5) - 0.5) - 0.25) * 2.0 / blur, -1.0, 1.0);
    return 0.5 + 0.5 * wave.x * wave.y * sharpness;
#elif PATTERN == 5
    return 0.5 + 0.5 * clamp((abs(fract(p.x * 0.5) - 0.5) - 0.25) * 2.0 / blur, -1.0, 1.0) * sharpness;
#elif PATTERN == 7
    vec2 bent = p + (abs(fract(p.yx * 0.37) - 0.5) - 0.25) * 1.6;
    vec2 cell = floor(bent), t = smoothstep(0.0, 1.0, bent - cell);
    float noise = mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x),
                      mix(Hash(cell + vec2(0, 1)), Hash(cell + 1.0), t.x), t.y);
    return 0.5 * (clamp((noise - 0.42) / blur, 0.0, 1.0) + clamp((noise - 0.68) / blur, 0.0, 1.0));
#else
#if PATTERN == 4
    const vec2 SPAN = vec2(1.0, 1.732);
    vec2 a = (fract(p / SPAN) - 0.5) * SPAN, b = (fract(p / SPAN + 0.5) - 0.5) * SPAN;
    vec2 inCell = dot(a, a) < dot(b, b) ? a : b;
    vec2 cell = floor((p - inCell) * 2.0 + 0.25);
    float gap = 0.5 - max(abs(inCell.x), dot(abs(inCell), SPAN * 0.5));
#elif PATTERN == 6
    float radius = length(p);
    vec2 cell = vec2(floor(radius), 3.0);
    float gap = 0.5 - abs(fract(radius) - 0.5);
#else
#if PATTERN == 3
    const vec2 SPAN = vec2(1.0, 0.5);
    p.x += floor(p.y * 2.0) * 0.5;
#else
    const vec2 SPAN = vec2(1.0);
#endif
    vec2 cell = floor(p / SPAN);
    vec2 toEdge = (0.5 - abs(p / SPAN - cell - 0.5)) * SPAN;
    float gap = min(toEdge.x, toEdge.y);
#endif
    float joint = clamp((0.022 - gap) / blur + 0.5, 0.0, 1.0);
    return mix(0.2, max(joint, Hash(cell) * 0.32), sharpness);
#endif
}
#else
flat in vec3 vRim;
in vec2 vFacing;
#endif

void main() {
    float toward = vLightAndFog.x;
    vec3 color = mix(vShade.rgb, vLit.rgb, clamp(toward * 14.0 - 0.9, 0.0, 1.0) * 0.72 + toward * 0.2 + 0.1);
#ifdef PATTERN
    color *= 1.0 + vPatternTint * Figure();
#else
    color += vRim * clamp((0.3 - vFacing.x) * 9.0, 0.0, 1.0) + vShade.a * clamp((vFacing.y - 0.965) * 90.0, 0.0, 1.0);
#endif
    result = vec4(mix(color, fog, clamp(vLightAndFog.y, 0.0, fogRange.z)), 1.0) * vLit.a;
})";

} // namespace engine::shaders
