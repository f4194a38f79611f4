/*
 * Extracts the six clip planes of a view-projection matrix and tests spheres against them.
 */
#pragma once

#include <cmath>

#include "app/window/GlMath.h"

namespace window {

// Planes of a view-projection (inward normals), for culling bounding spheres.
struct Frustum {
    float planes[6][4];

    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i) {
            for (int side = 0; side < 2; ++side) {
                float sign = side == 0 ? 1.0f : -1.0f;
                float* p = planes[i * 2 + side];
                // Clip space keeps -w <= x <= w, so row 3 plus row i is the lower bound and row 3
                // minus row i the upper.
                for (int column = 0; column < 4; ++column)
                    p[column] = m.at(3, column) + sign * m.at(i, column);
                float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (int column = 0; column < 4 && length > 0; ++column)
                    p[column] /= length;
            }
        }
    }
    bool Sees(engine::Vector3 center, float radius) const {
        for (const auto& p : planes) {
            // With unit normals this is a signed distance. A sphere outside near a corner can
            // still pass.
            if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius)
                return false;
        }
        return true;
    }
};

}  // namespace window
