#pragma once
// Fixture maps for the navigation tests, built in code: floors are boxes whose top is the ground.
#include "platform/nav/NavGeometry.h"

namespace rv::navtest {

inline void Floor(NavGeometry& g, float x0, float z0, float x1, float z1, float top = 0.0f) {
    g.AddBox({x0, top - 0.5f, z0}, {x1, top, z1});
}

// 40 x 40 m of flat ground centred on the origin.
inline NavGeometry OpenField() {
    NavGeometry g;
    Floor(g, -20, -20, 20, 20);
    return g;
}

// Three lanes along +Z separated by rows of 1 m crates with 1 m gaps between them.
inline NavGeometry LanesWithCrates() {
    NavGeometry g = OpenField();
    for (float x : {-3.0f, 3.0f})
        for (float z = -14.0f; z <= 14.0f; z += 2.0f) g.AddBox({x - 0.5f, 0.0f, z - 0.5f}, {x + 0.5f, 1.0f, z + 0.5f});
    return g;
}

// A 3 m high wall along z = 0 from x = -20 to x = 10; the way round is the gap at x > 10.
inline NavGeometry Walls() {
    NavGeometry g = OpenField();
    g.AddBox({-20.0f, 0.0f, -0.25f}, {10.0f, 3.0f, 0.25f});
    return g;
}

// Lower ground (z < 0) and a platform 2 m up (z > 0): too high to climb, joined only by a link.
inline NavGeometry Ledge() {
    NavGeometry g;
    Floor(g, -10, -10, 10, 0);
    Floor(g, -10, 0, 10, 10, 2.0f);
    return g;
}
inline constexpr Vector3 kLedgeLinkStart{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 kLedgeLinkEnd{0.0f, 2.0f, 1.0f};

// The main ground and, 10 m east of it, an island nobody can walk to.
inline NavGeometry Island() {
    NavGeometry g;
    Floor(g, -10, -10, 10, 10);
    Floor(g, 20, -5, 30, 5);
    return g;
}

}  // namespace rv::navtest
