/*
 * Supplies the matrix type that places models, moves the world into eye space and projects it to
 * clip space. The builders start from the identity and overwrite the cells that differ, and
 * products read right to left, so projection * view * model takes a mesh point to clip space. Eye
 * space looks along -z, which View produces and both projections expect.
 */
#pragma once

#include <array>
#include <cmath>

#include "engine/math/Math.h"

namespace window {

// Column-major 4x4 matrix, laid out as OpenGL reads it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns are contiguous, so the translation cell (0, 3) is m[12]. Indices are not checked.
    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    // The result applies o first and then this matrix.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        }
        return r;
    }
    engine::Vector3 TransformPoint(engine::Vector3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        // Divides by w so that projections work too. With w near 0 there is no finite point, and
        // the undivided coordinates come back.
        return std::abs(w) > 1e-9f ? engine::Vector3{x / w, y / w, z / w} : engine::Vector3{x, y, z};
    }

    // Translation, rotation, then scale, as an engine transform places a mesh.
    static Mat4 FromPose(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
        // Each column is where a unit axis ends up. Scaling whole columns therefore stretches the
        // mesh along its own axes before it is turned.
        engine::Vector3 axes[3] = {rotation * engine::Vector3::Right(), rotation * engine::Vector3::Up(),
                                   rotation * engine::Vector3::Forward()};
        float scales[3] = {scale.x, scale.y, scale.z};
        Mat4 r;
        for (int column = 0; column < 3; ++column) {
            r.at(0, column) = axes[column].x * scales[column];
            r.at(1, column) = axes[column].y * scales[column];
            r.at(2, column) = axes[column].z * scales[column];
        }
        r.at(0, 3) = position.x;
        r.at(1, 3) = position.y;
        r.at(2, 3) = position.z;
        return r;
    }

    // World to eye space for an eye at position with this rotation. The engine looks along +z (a
    // left-handed world); OpenGL looks along -z, so the eye's z is mirrored.
    static Mat4 View(engine::Vector3 position, engine::Quaternion rotation) {
        // The view undoes the eye's pose, hence the inverse rotation here and the negated position
        // below.
        engine::Quaternion inverse = rotation.Normalized().Inverse();
        engine::Vector3 axes[3] = {inverse * engine::Vector3::Right(), inverse * engine::Vector3::Up(),
                                   inverse * engine::Vector3::Forward()};
        Mat4 r;
        for (int column = 0; column < 3; ++column) {
            r.at(0, column) = axes[column].x;
            r.at(1, column) = axes[column].y;
            r.at(2, column) = -axes[column].z;
        }
        // Chosen so that the eye's own position maps to the origin. Its z is mirrored below along
        // with the axes.
        engine::Vector3 t = inverse * (-position);
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = -t.z;
        return r;
    }

    // Maps depth -nearClip to -1 and -farClip to 1. With near 1 and far 3 the z row is -2 and -3:
    // z = -3 gives 6 - 3 = 3, divided by w = 3. The aspect must not be 0, nor the two clips equal.
    static Mat4 Perspective(float verticalDegrees, float aspect, float nearClip, float farClip) {
        float f = 1.0f / std::tan(verticalDegrees * engine::kDegToRad * 0.5f);
        Mat4 r;
        // The identity's 1 at (3, 3) has to go, since w must be exactly -z.
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
        r.at(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
        r.at(3, 2) = -1.0f;
        return r;
    }

    // The same depth range as Perspective, but linear, and w stays 1. With near 1 and far 3 the z
    // row is -1 and -2, so z = -1 gives -1 and z = -3 gives 1.
    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
        Mat4 r;
        r.at(0, 0) = 1.0f / halfWidth;
        r.at(1, 1) = 1.0f / halfHeight;
        r.at(2, 2) = -2.0f / (farClip - nearClip);
        r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
        return r;
    }

    Mat4 Inverse() const;
};

// The 3x3 that carries normals through a model matrix with non-uniform scale.
std::array<float, 9> NormalMatrix(const Mat4& model);

}  // namespace window
