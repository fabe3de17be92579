/*
 * A compute pass grows the blades and a plain draw shows them, joined by one buffer that stays on
 * the graphics side. GRASS_COMPUTE takes the indices of visible points, places up to 16 blades
 * round each, and appends their triangles while it raises the count in the indirect arguments.
 * GRASS_VERTEX projects those corners, and GRASS_FRAGMENT blends from the ground's colour at the
 * root to the blade's tint at the tip. The triangle counter and args[0] must both be zero before
 * blades are grown anew, and a memory barrier must stand between the compute pass and the draw
 * that reads its output.
 */
#pragma once

// The grass program: a kernel that turns visible grass points into blades, and the draw of those blades.
//
// A point is 11 floats: position, normal, width and height, colour. A triangle is 21 floats, 7 for each corner: its
// position, its blade's colour as the light falls on the blade, and its height on the blade (from root to tip). The
// triangle buffer opens with its counter, padded to 16 bytes. The draw reads the corners as vertices and does little
// with them, since a software rasteriser shades vertices on one thread.
namespace engine::shaders {

// The same numbers stand as literals in the `binding =` layouts of GRASS_COMPUTE, because a raw
// string cannot read a C++ constant. Change a number in both places, or the kernel reads one
// buffer as if it were another.
inline constexpr int GRASS_SOURCE_BINDING = 0, GRASS_TRIANGLES_BINDING = 1, GRASS_ARGUMENTS_BINDING = 2,
                     GRASS_VISIBLE_BINDING = 3;
// The counter and its three pads are 4 uints of 4 bytes, and drawData starts right after them.
// Corner c of triangle n therefore begins at byte 16 + 84 * n + 28 * c: corner 1 of triangle 2 is
// at 16 + 168 + 28 = 212.
inline constexpr int GRASS_TRIANGLE_HEADER_BYTES = 16;
// Seven floats of 4 bytes, the step from one vertex to the next in the draw. The position fills
// bytes 0 to 11 and the colour with the height bytes 12 to 27, as `Corner` writes them and
// GRASS_VERTEX takes them in, so a new value for each corner changes all three.
inline constexpr int GRASS_CORNER_BYTES = 28;
// Also the length of _PositionsMoving and the bound of the loop over it in GRASS_COMPUTE, both
// written there as a plain 16. The loop stops at 16 even when _InteractorsLength is greater.
inline constexpr int GRASS_MAX_INTERACTORS = 16;

// Blades are random by the root's world position and the blade's number alone, so a still point
// keeps the same blades, and distance takes the highest numbers first: with fade 0.25 and 4 blades
// at most, ceil(1.0) leaves blade 0, at 0.7 of its height. A blade of 3 segments is 5 triangles,
// since the last ends in a point. atomicAdd reserves them in one step; as the counter only grows,
// no blade fits after one has failed, so what is written has no gaps and args[0] counts it.
// Changes to the spine must also go into `reach`.
inline constexpr char GRASS_COMPUTE[] = R"(
layout(local_size_x = 64) in;
layout(std430, binding = 0) readonly buffer SourceVertices { float sourceData[]; };
layout(std430, binding = 1) buffer DrawTriangles { uint triangleCount; uint pad0; uint pad1; uint pad2; float drawData[]; };
layout(std430, binding = 2) buffer IndirectArgs { uint args[]; };
layout(std430, binding = 3) readonly buffer VisibleIDs { int visibleIds[]; };

uniform int _NumSourceVertices, _MaxBladesPerVertex, _MaxSegmentsPerBlade;
uniform uint triangleCapacity;
uniform float _Time, _GrassRandomHeightMin, _GrassRandomHeightMax, _BladeRadius, _BladeForward, _BladeCurve;
uniform float _BottomWidth, _MinWidth, _MinHeight, _MaxWidth, _MaxHeight, _WindSpeed, _WindStrength;
uniform float _InteractorStrength, _MinFadeDist, _MaxFadeDist, _InteractorsLength;
uniform mat4 _LocalToWorld;
uniform vec4 _CameraPositionWS;
uniform vec4 _PositionsMoving[16];
uniform vec3 toLight;
// The planes that bound the one camera that draws the blades, inside where positive, when `isViewBounded`.
uniform vec4 viewPlanes[6];
uniform float isViewBounded;

float Random(vec3 seed) { return fract(sin(dot(seed, vec3(12.9898, 78.233, 53.539))) * 43758.5453); }

void Corner(uint triangle, int corner, vec3 position, float height, vec3 color) {
    uint at = triangle * 21u + uint(corner) * 7u;
    drawData[at] = position.x; drawData[at + 1u] = position.y; drawData[at + 2u] = position.z;
    drawData[at + 3u] = color.r; drawData[at + 4u] = color.g; drawData[at + 5u] = color.b;
    drawData[at + 6u] = height;
}

void main() {
    if (gl_GlobalInvocationID.x >= uint(_NumSourceVertices)) return;
    int id = visibleIds[gl_GlobalInvocationID.x];
    if (id < 0 || id >= _NumSourceVertices) return;
    uint s = uint(id) * 11u;
    vec3 root = (_LocalToWorld * vec4(sourceData[s], sourceData[s + 1u], sourceData[s + 2u], 1.0)).xyz;
    vec3 up = normalize(mat3(_LocalToWorld) * vec3(sourceData[s + 3u], sourceData[s + 4u], sourceData[s + 5u]) + vec3(0.0, 1e-4, 0.0));
    vec2 size = vec2(sourceData[s + 6u], sourceData[s + 7u]);
    vec3 color = vec3(sourceData[s + 8u], sourceData[s + 9u], sourceData[s + 10u]);

    float distance = length(root - _CameraPositionWS.xyz);
    float fade = 1.0 - clamp((distance - _MinFadeDist) / max(_MaxFadeDist - _MinFadeDist, 0.001), 0.0, 1.0);
    if (fade <= 0.0) return;
    int blades = clamp(int(ceil(float(_MaxBladesPerVertex) * fade)), 1, 16);
    int segments = clamp(_MaxSegmentsPerBlade, 1, 8);
    uint perBlade = uint(segments * 2 - 1);

    for (int blade = 0; blade < blades; blade++) {
        vec3 seed = root + float(blade) * vec3(0.37, 0.0, 0.71);
        float turn = Random(seed) * 6.2832, spread = Random(seed.zxy) * 6.2832;
        vec3 base = root + vec3(cos(spread), 0.0, sin(spread)) * _BladeRadius * Random(seed.yzx + 1.0);
        float height = clamp(size.y + mix(_GrassRandomHeightMin, _GrassRandomHeightMax, Random(seed + 2.0)),
                             _MinHeight, _MaxHeight) * mix(0.6, 1.0, fade);
        float width = clamp(size.x * _BottomWidth * 10.0, _MinWidth, _MaxWidth);
        vec3 facing = vec3(cos(turn), 0.0, sin(turn));
        vec3 side = normalize(cross(up, facing));
        vec3 normal = normalize(cross(side, up));
        vec3 lit = color * (0.55 + 0.45 * abs(dot(normal, toLight)));

        vec2 wind = vec2(sin(_Time * _WindSpeed * 0.2 + base.x * 0.6), cos(_Time * _WindSpeed * 0.17 + base.z * 0.6))
                    * _WindStrength * 6.0;
        vec2 push = vec2(0.0);
        for (int i = 0; i < int(_InteractorsLength) && i < 16; i++) {
            vec2 away = base.xz - _PositionsMoving[i].xz;
            float radius = _PositionsMoving[i].w, reach = length(away);
            if (reach < radius && reach > 1e-4) push += away / reach * (1.0 - reach / radius) * _InteractorStrength;
        }

        // A blade wholly outside the view would cover no pixel, yet its triangles would still be set up one by one
        // on the drawing thread, and clipped there when they reach behind the eye. Every corner lies within `reach`
        // of the base; the margin takes in the rounding of this test and of the draw's own.
        if (isViewBounded > 0.5) {
            float rise = max(1.0, abs(1.0 - 0.25 * dot(push, push))) + abs(_BladeForward);
            float reach = (abs(height) * rise + length(wind + push) + abs(width) * 0.5) * 1.01 + 0.01;
            bool isOutside = false;
            for (int plane = 0; plane < 6; plane++)
                isOutside = isOutside || dot(viewPlanes[plane].xyz, base) + viewPlanes[plane].w
                                             < -reach * length(viewPlanes[plane].xyz);
            if (isOutside) continue;
        }

        uint first = atomicAdd(triangleCount, perBlade);
        if (first + perBlade > triangleCapacity) return;
        atomicAdd(args[0], perBlade * 3u);

        vec3 previousLeft = base - side * width * 0.5, previousRight = base + side * width * 0.5;
        for (int segment = 1; segment <= segments; segment++) {
            float t = float(segment) / float(segments);
            vec3 bend = facing * _BladeForward * pow(t, max(_BladeCurve, 0.01)) * height
                        + vec3(wind.x + push.x, 0.0, wind.y + push.y) * t * t;
            vec3 spine = base + up * height * t * (1.0 - 0.25 * dot(push, push)) + bend;
            float halfWidth = width * 0.5 * (1.0 - t);
            vec3 left = spine - side * halfWidth, right = spine + side * halfWidth;
            uint triangle = first + uint(segment - 1) * 2u;
            float below = float(segment - 1) / float(segments);
            // The draw names each corner that a blade's triangles share by its first place, so only the first
            // is written: the root's two, then the last corner of each triangle.
            if (segment == 1) {
                Corner(triangle, 0, previousLeft, below, lit);
                Corner(triangle, 1, previousRight, below, lit);
            }
            Corner(triangle, 2, segment == segments ? spine : right, t, lit);
            if (segment < segments)
                Corner(triangle + 1u, 2, left, t, lit);
            previousLeft = left;
            previousRight = right;
        }
    }
})";

// The fog share equals that of MESH_VERTEX when fogAtEye holds (dot(eye, forward) + fogRange.x) *
// fogRange.y, which saves subtracting the eye at each corner. Without a terrain map every corner
// gets the coordinate -1, so it is still -1 at each pixel, and GRASS_FRAGMENT takes anything at or
// below -0.5 to mean that there is no map.
inline constexpr char GRASS_VERTEX[] = R"(
layout(location = 0) in vec3 world;
layout(location = 1) in vec4 colorAndHeight;
uniform mat4 toClip;
uniform vec3 tipTint, forward;
// From the world's x and z to the terrain map's texture coordinates; and the fog at the eye and its gain per unit.
uniform vec4 terrainFromWorld;
uniform vec3 fogRange;
uniform float fogAtEye, hasTerrain;
out vec3 vTip;
out vec2 vTerrain;
out float vHeight, vFog;

void main() {
    vTip = tipTint * colorAndHeight.rgb;
    vHeight = colorAndHeight.a;
    vTerrain = hasTerrain > 0.5 ? world.xz * terrainFromWorld.xy + terrainFromWorld.zw : vec2(-1.0);
    vFog = clamp(dot(world, forward) * fogRange.y - fogAtEye, 0.0, fogRange.z);
    gl_Position = toClip * vec4(world, 1.0);
})";

// The map's alpha says how far its colour replaces the bottom tint: at alpha 1, a map channel of
// 0.5 and a root of 0.2 give 0.4 + 0.06 = 0.46. The blend up the blade is half done at height
// 0.425 and complete at 0.85, so the top 15 percent is purely the tip's colour.
inline constexpr char GRASS_FRAGMENT[] = R"(
uniform sampler2D terrain;
uniform vec3 fog, root;
in vec3 vTip;
in vec2 vTerrain;
in float vHeight, vFog;
out vec4 result;

void main() {
    // Where the map shows nothing, as before it has been drawn, the root takes the bottom tint.
    vec4 map = vTerrain.x > -0.5 ? textureLod(terrain, vTerrain, 0.0) : vec4(0.0);
    vec3 ground = mix(root, map.rgb * 0.8 + root * 0.3, map.a);
    vec3 color = mix(ground, vTip, smoothstep(0.0, 0.85, vHeight));
    result = vec4(mix(color, fog, vFog), 1.0);
})";

} // namespace engine::shaders
