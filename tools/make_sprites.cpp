// Draws the UI sprite sheets from tools/SpriteSheets.txt: every icon is built from signed-distance
// shapes, filled with supersampling and ringed with a dark outline so it reads on any background.
// Writes <out>/<sheet>.png and <out>/<sheet>.json (the named rectangles).
//
//   make_sprites <description file> <output folder>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a text list of sprites into packed pictures with matching JSON rectangles. Each icon is a
// back-to-front list of coloured layers, and a layer's shape is a closure that gives the signed
// distance at a point of the cell, with y growing downwards, so shapes combine by min and max.
// Read parses and checks the whole description first, running Drawing once per sprite just to test
// its name, so a rejected line ends the run before any sheet is written. Write then lays out the
// cells of one sheet, asks Drawing for the layers again and has Paint blend them into a shared
// straight-alpha buffer.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    // Each channel is capped at 1, so brightening a strong colour flattens it instead of
    // overflowing, while alpha is kept as it is.
    Rgba Scaled(float k) const { return {std::min(1.0f, r * k), std::min(1.0f, g * k), std::min(1.0f, b * k), a}; }
};

// Distance to a shape's edge in cell units (0..1 across the cell), negative inside.
using Sdf = std::function<float(float x, float y)>;

// Plain distance to the centre less the radius, so the value grows evenly in all directions and
// the outline around it has the same width everywhere.
Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Sdf Ring(float cx, float cy, float r, float half) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - half; };
}
// A box turned by `degrees` about its centre, corners rounded by `round`.
Sdf Box(float cx, float cy, float hw, float hh, float degrees = 0, float round = 0) {
    // hw and hh are half sizes. The sine and cosine are worked out once here and captured, because
    // the closure runs for every sample. With y pointing down, positive degrees turn the box
    // clockwise on the picture.
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    return [=](float x, float y) {
        // Turns the sample point back into the box's own axes, which is simpler than turning the
        // box.
        float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
        // The core box is shrunk by `round` here and grown again by the subtraction below, so only
        // the corners change and the sides stay at hw and hh.
        float qx = std::fabs(lx) - hw + round, qy = std::fabs(ly) - hh + round;
        // The first term measures points outside the core, the second points inside it, and one of
        // them is zero. For hw 0.3, hh 0.08, round 0.02 and a point at (0.32, 0), qx is 0.04 and
        // qy is -0.06, which gives 0.04 - 0.02 = 0.02 outside.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
    };
}
// A line from a to b with thickness 2 * half. The two ends must differ, since the squared length
// is a divisor.
Sdf Segment(float ax, float ay, float bx, float by, float half) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // Finds the nearest point along the line as a fraction of its length. The clamp holds it
        // between the two ends, which makes the caps round and lets strokes that share an end join
        // smoothly.
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - half;
    };
}
// A convex polygon, points in either winding.
Sdf Poly(std::vector<std::pair<float, float>> p) {
    // Sums twice the signed area of the polygon. Only its sign is used, to learn the winding.
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        auto [x0, y0] = p[i];
        auto [x1, y1] = p[(i + 1) % p.size()];
        area += x0 * y1 - x1 * y0;
    }
    // Flips the edge distances for one of the windings, so that outside is positive whichever way
    // the points were listed.
    float sign = area > 0 ? 1.0f : -1.0f;
    return [=](float x, float y) {
        // Starts far inside and keeps the largest edge distance, so a point counts as inside only
        // when it lies behind every edge. This is why the shape must be convex. Past a corner the
        // value follows the edge lines, so an outline gets pointed corners, not round ones.
        float d = -1e9f;
        for (size_t i = 0; i < p.size(); ++i) {
            auto [x0, y0] = p[i];
            auto [x1, y1] = p[(i + 1) % p.size()];
            // The division by the length turns the cross product into a true distance, so
            // neighbouring points must not coincide.
            float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
            // Outward normal distance to this edge's line.
            d = std::max(d, sign * ((x - x0) * ey - (y - y0) * ex) / len);
        }
        return d;
    };
}
Sdf Union(std::vector<Sdf> parts) {
    return [=](float x, float y) {
        // A start far outside means an empty list covers nothing. Overlapping parts merge into one
        // shape, so no outline appears where they meet.
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(x, y));
        return d;
    };
}
// Keeps what is inside `a` and outside `b`: negating b's distance makes its interior count as
// outside.
Sdf Cut(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// One flat-coloured shape of an icon. Later layers in a list cover earlier ones. Details that sit
// on another layer usually turn `outlined` off, so that they get no dark ring of their own.
struct Layer {
    Sdf shape;
    Rgba color;
    bool outlined = true;
};

// A star is concave and Poly takes convex shapes only, so it is put together from five spikes and
// the pentagon between them.
Sdf Star(float cx, float cy, float outer, float inner) {
    std::vector<Sdf> parts;
    std::vector<std::pair<float, float>> core;
    for (int i = 0; i < 5; ++i) {
        // The first tip is at -90 degrees, which is up because y grows downwards. The notches lie
        // 36 degrees to either side, halfway to the neighbouring tips.
        float a = (-90 + i * 72) * 3.14159265f / 180, al = a - 36 * 3.14159265f / 180, ar = a + 36 * 3.14159265f / 180;
        parts.push_back(Poly({{cx + std::cos(a) * outer, cy + std::sin(a) * outer},
                              {cx + std::cos(ar) * inner, cy + std::sin(ar) * inner},
                              {cx + std::cos(al) * inner, cy + std::sin(al) * inner}}));
        // One notch per spike is enough, because the right notch of one spike is the left notch of
        // the next.
        core.push_back({cx + std::cos(ar) * inner, cy + std::sin(ar) * inner});
    }
    parts.push_back(Poly(core));
    return Union(parts);
}

// The arrow is defined once, pointing up, and the sample point is turned about the cell's centre.
// For 90 degrees the point (0.88, 0.5) maps back to (0.5, 0.12), the tip, so the arrow points
// right.
Sdf Arrow(float degrees) {
    // Pointing up, then turned.
    auto turn = [degrees](Sdf s) {
        float c = std::cos(degrees * 3.14159265f / 180), sn = std::sin(degrees * 3.14159265f / 180);
        return Sdf([=](float x, float y) {
            float lx = (x - 0.5f) * c + (y - 0.5f) * sn, ly = -(x - 0.5f) * sn + (y - 0.5f) * c;
            return s(lx + 0.5f, ly + 0.5f);
        });
    };
    return turn(Union({Poly({{0.5f, 0.12f}, {0.86f, 0.5f}, {0.14f, 0.5f}}), Box(0.5f, 0.68f, 0.13f, 0.2f)}));
}

// Maps a drawing name to its layers, listed back to front, with `c` as the main tint. `ok` reports
// whether the name is known; a new drawing needs only another branch here, as Read checks names by
// calling this.
std::vector<Layer> Drawing(const std::string& kind, Rgba c, bool& ok) {
    // Shades derived from the tint, so one colour in the description gives a whole icon. A channel
    // of 0.8 becomes 0.44 in `dark`, and 1.08 capped to 1 in `light`.
    Rgba dark = c.Scaled(0.55f), light = c.Scaled(1.35f), white{1, 1, 1, 1}, black{0.08f, 0.08f, 0.08f, 1};
    ok = true;
    if (kind == "crosshair-cross")
        return {{Union({Box(0.5f, 0.2f, 0.03f, 0.13f), Box(0.5f, 0.8f, 0.03f, 0.13f), Box(0.2f, 0.5f, 0.13f, 0.03f),
                        Box(0.8f, 0.5f, 0.13f, 0.03f), Circle(0.5f, 0.5f, 0.03f)}),
                 c}};
    if (kind == "crosshair-circle") return {{Union({Ring(0.5f, 0.5f, 0.32f, 0.035f), Circle(0.5f, 0.5f, 0.05f)}), c}};
    if (kind == "crosshair-dot") return {{Circle(0.5f, 0.5f, 0.09f), c}};
    if (kind == "crosshair-brackets") {
        std::vector<Sdf> p;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // Two bars per corner make an L. For the signs -1, -1 the upright is centred on
                // (0.2, 0.28) and the flat one on (0.28, 0.2), so they overlap at the outer
                // corner.
                p.push_back(Box(0.5f + sx * 0.3f, 0.5f + sy * 0.22f, 0.03f, 0.1f));
                p.push_back(Box(0.5f + sx * 0.22f, 0.5f + sy * 0.3f, 0.1f, 0.03f));
            }
        p.push_back(Circle(0.5f, 0.5f, 0.035f));
        return {{Union(p), c}};
    }
    // Drawn without an outline to stay fine: a hair 0.024 wide is about 1.5 pixels in a 64 pixel
    // cell, and the outline would add 2.5 pixels on each side.
    if (kind == "crosshair-sniper")
        return {{Union({Ring(0.5f, 0.5f, 0.44f, 0.02f), Box(0.5f, 0.5f, 0.012f, 0.46f), Box(0.5f, 0.5f, 0.46f, 0.012f)}), c,
                 false}};
    if (kind == "pistol")
        return {{Box(0.5f, 0.38f, 0.3f, 0.08f, 0, 0.02f), c},
                {Box(0.33f, 0.6f, 0.08f, 0.18f, 12, 0.02f), dark},
                {Ring(0.47f, 0.52f, 0.07f, 0.02f), dark}};
    if (kind == "revolver")
        return {{Box(0.58f, 0.38f, 0.26f, 0.05f, 0, 0.02f), c},
                {Circle(0.38f, 0.42f, 0.1f), light},
                {Box(0.24f, 0.62f, 0.07f, 0.17f, 15, 0.03f), dark}};
    if (kind == "rifle" || kind == "carbine") {
        // The two kinds share their shapes and differ in the length of the barrel, 0.03 to 0.97
        // against 0.1 to 0.9, and in the slant of the box below the body.
        float reach = kind == "rifle" ? 0.47f : 0.4f;
        return {{Box(0.5f, 0.42f, reach, 0.045f), dark},
                {Box(0.45f, 0.45f, 0.2f, 0.08f, 0, 0.02f), c},
                {Poly({{0.05f, 0.4f}, {0.26f, 0.4f}, {0.26f, 0.52f}, {0.05f, 0.62f}}), c},
                {Box(0.52f, 0.62f, 0.045f, 0.12f, kind == "rifle" ? -18.0f : 0.0f, 0.02f), dark},
                {Box(0.36f, 0.6f, 0.035f, 0.09f, 10, 0.01f), dark}};
    }
    if (kind == "shotgun")
        return {{Box(0.56f, 0.4f, 0.4f, 0.035f), dark},
                {Box(0.56f, 0.48f, 0.36f, 0.03f), dark},
                {Box(0.66f, 0.49f, 0.1f, 0.05f, 0, 0.02f), c},
                {Poly({{0.04f, 0.42f}, {0.3f, 0.38f}, {0.3f, 0.52f}, {0.06f, 0.64f}}), c}};
    if (kind == "smg")
        return {{Box(0.5f, 0.4f, 0.26f, 0.09f, 0, 0.02f), c},
                {Box(0.8f, 0.38f, 0.08f, 0.03f), dark},
                {Box(0.45f, 0.66f, 0.05f, 0.18f, 0, 0.02f), dark},
                {Box(0.3f, 0.58f, 0.05f, 0.1f, 8, 0.02f), dark}};
    if (kind == "sniper")
        return {{Box(0.52f, 0.48f, 0.46f, 0.03f), dark},
                {Box(0.45f, 0.5f, 0.18f, 0.06f, 0, 0.02f), c},
                {Box(0.46f, 0.35f, 0.14f, 0.04f, 0, 0.03f), black},
                {Poly({{0.04f, 0.46f}, {0.28f, 0.46f}, {0.28f, 0.56f}, {0.06f, 0.66f}}), c}};
    if (kind == "machinegun")
        return {{Union({Box(0.62f, 0.38f, 0.34f, 0.02f), Box(0.62f, 0.44f, 0.34f, 0.02f), Box(0.62f, 0.5f, 0.34f, 0.02f)}), dark},
                {Box(0.32f, 0.44f, 0.16f, 0.12f, 0, 0.03f), c},
                {Box(0.3f, 0.66f, 0.1f, 0.08f, 0, 0.02f), dark},
                {Segment(0.5f, 0.58f, 0.62f, 0.78f, 0.02f), dark}};
    if (kind == "rocket")
        return {{Box(0.5f, 0.45f, 0.38f, 0.07f, 0, 0.02f), c},
                {Poly({{0.86f, 0.36f}, {0.99f, 0.45f}, {0.86f, 0.54f}}), light},
                {Box(0.45f, 0.62f, 0.04f, 0.1f, 0, 0.01f), dark},
                {Box(0.3f, 0.6f, 0.035f, 0.08f, 0, 0.01f), dark}};
    if (kind == "grenade")
        return {{Circle(0.5f, 0.58f, 0.27f), c},
                {Box(0.5f, 0.28f, 0.1f, 0.06f, 0, 0.02f), dark},
                {Ring(0.67f, 0.24f, 0.07f, 0.02f), dark},
                {Union({Box(0.5f, 0.58f, 0.2f, 0.015f), Box(0.5f, 0.58f, 0.015f, 0.22f)}), dark, false}};
    // The two ribbons have fixed colours and only the disc follows the tint. The disc comes after
    // them so that it covers their lower ends.
    if (kind == "medal")
        return {{Poly({{0.3f, 0.05f}, {0.46f, 0.05f}, {0.56f, 0.45f}, {0.42f, 0.5f}}), Rgba{0.8f, 0.15f, 0.15f, 1}},
                {Poly({{0.54f, 0.05f}, {0.7f, 0.05f}, {0.58f, 0.5f}, {0.44f, 0.45f}}), Rgba{0.15f, 0.3f, 0.8f, 1}},
                {Circle(0.5f, 0.64f, 0.28f), c},
                {Ring(0.5f, 0.64f, 0.22f, 0.015f), dark, false},
                {Star(0.5f, 0.64f, 0.17f, 0.07f), light, false}};
    if (kind == "star") return {{Star(0.5f, 0.53f, 0.44f, 0.18f), c}};
    if (kind == "arrow-up") return {{Arrow(0), c}};
    if (kind == "arrow-right") return {{Arrow(90), c}};
    if (kind == "arrow-down") return {{Arrow(180), c}};
    if (kind == "arrow-left") return {{Arrow(270), c}};
    if (kind == "button")
        return {{Box(0.5f, 0.5f, 0.46f, 0.3f, 0, 0.1f), c},
                {Box(0.5f, 0.38f, 0.4f, 0.1f, 0, 0.08f), light, false}};
    if (kind == "panel") return {{Box(0.5f, 0.5f, 0.47f, 0.47f, 0, 0.08f), Rgba{c.r, c.g, c.b, 0.85f}}};
    if (kind == "circle") return {{Circle(0.5f, 0.5f, 0.4f), c}};
    if (kind == "ring") return {{Ring(0.5f, 0.5f, 0.36f, 0.06f), c}};
    if (kind == "infinity") return {{Union({Ring(0.31f, 0.5f, 0.17f, 0.055f), Ring(0.69f, 0.5f, 0.17f, 0.055f)}), c}};
    // A border around the whole cell, soft inside: stretched over the screen it frames the view.
    if (kind == "frame")
        return {{Cut(Box(0.5f, 0.5f, 0.5f, 0.5f), Box(0.5f, 0.5f, 0.4f, 0.38f, 0, 0.14f)), Rgba{c.r, c.g, c.b, 0.25f}, false},
                {Cut(Box(0.5f, 0.5f, 0.5f, 0.5f), Box(0.5f, 0.5f, 0.44f, 0.43f, 0, 0.12f)), Rgba{c.r, c.g, c.b, 0.5f}, false},
                {Cut(Box(0.5f, 0.5f, 0.5f, 0.5f), Box(0.5f, 0.5f, 0.47f, 0.465f, 0, 0.1f)), Rgba{c.r, c.g, c.b, 0.9f}, false}};
    // The disc stays white whatever the tint is; the colour goes to the cross.
    if (kind == "health")
        return {{Circle(0.5f, 0.5f, 0.42f), white},
                {Union({Box(0.5f, 0.5f, 0.26f, 0.09f), Box(0.5f, 0.5f, 0.09f, 0.26f)}), c, false}};
    if (kind == "cash")
        return {{Box(0.5f, 0.5f, 0.44f, 0.26f, 0, 0.04f), c},
                {Ring(0.5f, 0.5f, 0.13f, 0.03f), dark, false},
                {Box(0.5f, 0.5f, 0.36f, 0.19f, 0, 0.03f), light, false},
                {Circle(0.5f, 0.5f, 0.1f), dark, false}};
    if (kind == "head")
        return {{Circle(0.5f, 0.5f, 0.47f), c.Scaled(0.4f)},
                {Union({Circle(0.5f, 0.4f, 0.18f), Box(0.5f, 0.84f, 0.3f, 0.18f, 0, 0.14f)}), c},
                {Union({Circle(0.43f, 0.38f, 0.03f), Circle(0.57f, 0.38f, 0.03f)}), black, false}};
    if (kind == "skull")
        return {{Union({Circle(0.5f, 0.44f, 0.3f), Box(0.5f, 0.72f, 0.17f, 0.1f, 0, 0.03f)}), c},
                {Union({Circle(0.39f, 0.46f, 0.08f), Circle(0.61f, 0.46f, 0.08f), Poly({{0.5f, 0.55f}, {0.55f, 0.64f}, {0.45f, 0.64f}})}),
                 black, false}};
    if (kind == "building") {
        std::vector<Sdf> windows;
        // Four rows of three windows: columns at 0.34, 0.50 and 0.66, rows from 0.24 to 0.75, all
        // within the wall, which spans 0.22 to 0.78 across and 0.08 to 0.96 down.
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k) windows.push_back(Box(0.34f + k * 0.16f, 0.24f + r * 0.17f, 0.04f, 0.05f));
        return {{Box(0.5f, 0.52f, 0.28f, 0.44f), c}, {Union(windows), dark, false}};
    }
    if (kind == "car")
        return {{Union({Box(0.5f, 0.58f, 0.44f, 0.12f, 0, 0.05f), Poly({{0.3f, 0.47f}, {0.38f, 0.3f}, {0.64f, 0.3f}, {0.74f, 0.47f}})}), c},
                {Circle(0.27f, 0.72f, 0.09f), black},
                {Circle(0.73f, 0.72f, 0.09f), black}};
    if (kind == "tank")
        return {{Box(0.5f, 0.68f, 0.44f, 0.1f, 0, 0.08f), dark},
                {Box(0.5f, 0.52f, 0.34f, 0.08f, 0, 0.02f), c},
                {Box(0.46f, 0.38f, 0.14f, 0.07f, 0, 0.04f), c},
                {Box(0.76f, 0.36f, 0.2f, 0.025f), dark}};
    if (kind == "helicopter")
        return {{Box(0.5f, 0.18f, 0.44f, 0.02f), dark},
                {Union({Circle(0.42f, 0.5f, 0.18f), Box(0.7f, 0.46f, 0.22f, 0.04f)}), c},
                {Box(0.42f, 0.76f, 0.22f, 0.02f), dark},
                {Box(0.5f, 0.26f, 0.02f, 0.08f), dark}};
    if (kind == "package")
        return {{Box(0.5f, 0.55f, 0.36f, 0.3f, 0, 0.02f), c},
                {Union({Box(0.5f, 0.55f, 0.05f, 0.3f), Box(0.5f, 0.55f, 0.36f, 0.05f)}), dark, false}};
    // Four strokes around an empty centre, the shape of a shot that landed.
    if (kind == "hit-marker")
        return {{Union({Segment(0.18f, 0.18f, 0.38f, 0.38f, 0.05f), Segment(0.82f, 0.18f, 0.62f, 0.38f, 0.05f),
                        Segment(0.18f, 0.82f, 0.38f, 0.62f, 0.05f), Segment(0.82f, 0.82f, 0.62f, 0.62f, 0.05f)}),
                 c}};
    // A crescent along the top of the cell with a notch pointing out: turned about the screen's
    // centre it shows where the fire comes from.
    if (kind == "damage-arc")
        return {{Union({std::function<float(float, float)>([](float x, float y) {
                            // Distance from a centre near the foot of the cell, so the arc bends
                            // over the top.
                            float r = std::hypot(x - 0.5f, y - 0.95f);
                            // A band 0.15 thick around radius 0.7, which in the middle of the cell
                            // runs from y 0.175 to 0.325.
                            float band = std::fabs(r - 0.7f) - 0.075f;
                            // The angle is measured from straight up and limited to 0.62 radians,
                            // about 35 degrees, on each side. Multiplying by r turns it into a
                            // length, so it can be compared with the band's distance and the ends
                            // get an outline of similar width.
                            float wedge = (std::fabs(std::atan2(x - 0.5f, 0.95f - y)) - 0.62f) * r;
                            return std::max(band, wedge);
                        }),
                        Poly({{0.5f, 0.07f}, {0.59f, 0.19f}, {0.41f, 0.19f}})}),
                 c}};
    // A map pin: a round head over a point, a dark dot in the head.
    if (kind == "marker")
        return {{Union({Circle(0.5f, 0.36f, 0.26f), Poly({{0.29f, 0.5f}, {0.71f, 0.5f}, {0.5f, 0.94f}})}), c},
                {Circle(0.5f, 0.36f, 0.1f), dark, false}};
    if (kind == "pointer") return {{Poly({{0.5f, 0.08f}, {0.86f, 0.88f}, {0.5f, 0.7f}, {0.14f, 0.88f}}), c}};
    if (kind == "check")
        return {{Union({Segment(0.18f, 0.52f, 0.42f, 0.76f, 0.07f), Segment(0.42f, 0.76f, 0.84f, 0.26f, 0.07f)}), c}};
    if (kind == "timer")
        return {{Circle(0.5f, 0.55f, 0.36f), c},
                {Box(0.5f, 0.13f, 0.1f, 0.05f), c},
                {Union({Segment(0.5f, 0.55f, 0.5f, 0.32f, 0.035f), Segment(0.5f, 0.55f, 0.66f, 0.62f, 0.035f)}), black, false}};
    if (kind == "trophy")
        return {{Union({Poly({{0.26f, 0.14f}, {0.74f, 0.14f}, {0.62f, 0.5f}, {0.38f, 0.5f}}), Ring(0.26f, 0.28f, 0.1f, 0.03f),
                        Ring(0.74f, 0.28f, 0.1f, 0.03f)}),
                 c},
                {Box(0.5f, 0.62f, 0.05f, 0.1f), c},
                {Box(0.5f, 0.8f, 0.2f, 0.06f, 0, 0.02f), dark}};
    // The cut removes the ring below y 0.4, which leaves only the arch above the body.
    if (kind == "lock")
        return {{Cut(Ring(0.5f, 0.38f, 0.17f, 0.05f), Box(0.5f, 0.6f, 0.4f, 0.2f)), c},
                {Box(0.5f, 0.64f, 0.26f, 0.2f, 0, 0.04f), c},
                {Circle(0.5f, 0.62f, 0.05f), black, false}};
    // An unknown name gives no layers and clears `ok`, which Read turns into an error with the
    // line number.
    ok = false;
    return {};
}

// Paints one icon into a cell, 4x4 samples per pixel: outlines of every layer first, then fills.
void Paint(std::vector<unsigned char>& image, int imageWidth, int left, int top, int cell, const std::vector<Layer>& layers) {
    // The width is fixed at 2.5 pixels and converted to cell units, about 0.039 for a 64 pixel
    // cell, so the ring looks equally thick at every cell size.
    const float outline = 2.5f / float(cell);
    const Rgba ink{0.05f, 0.05f, 0.07f, 1};
    // Source-over blending on straight, not premultiplied, alpha. Coverage scales the alpha, which
    // is what smooths the edges.
    auto blend = [&](int px, int py, const Rgba& c, float coverage) {
        unsigned char* d = image.data() + (size_t(py) * size_t(imageWidth) + size_t(px)) * 4;
        float a = c.a * coverage, da = d[3] / 255.0f, outA = a + da * (1 - a);
        // Nothing is visible in either colour, and the division below needs a positive alpha.
        if (outA <= 0) return;
        float src[3] = {c.r, c.g, c.b};
        // Dividing by the resulting alpha keeps the full colour in half-covered pixels. Ink with
        // coverage 0.5 over a clear pixel gives alpha 0.5 and unchanged ink, so edges do not
        // darken towards the black of the empty buffer.
        for (int k = 0; k < 3; ++k) d[k] = (unsigned char)std::lround(std::clamp((src[k] * a + d[k] / 255.0f * da * (1 - a)) / outA, 0.0f, 1.0f) * 255);
        d[3] = (unsigned char)std::lround(outA * 255);
    };
    // With all the ink laid down before the first fill, fills cover the ink where layers touch,
    // and the dark line remains mainly around the whole icon.
    for (int pass = 0; pass < 2; ++pass)
        for (const Layer& layer : layers) {
            if (pass == 0 && !layer.outlined) continue;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    int inside = 0;
                    for (int sy = 0; sy < 4; ++sy)
                        for (int sx = 0; sx < 4; ++sx) {
                            // Samples sit at the centres of a 4 by 4 grid inside the pixel, at
                            // 0.125, 0.375, 0.625 and 0.875, and are then scaled to 0..1 over the
                            // cell.
                            float u = (x + (sx + 0.5f) / 4) / cell, v = (y + (sy + 0.5f) / 4) / cell;
                            // The first pass counts the whole shape grown by the outline width,
                            // not just a rim. A see-through fill of an outlined layer therefore
                            // lies over ink, which is why see-through layers that must show the
                            // background need `outlined` off.
                            if (layer.shape(u, v) < (pass == 0 ? outline : 0.0f)) ++inside;
                        }
                    if (inside) blend(left + x, top + y, pass == 0 ? ink : layer.color, inside / 16.0f);
                }
        }
}

// One sprite of the description. The colour stays white when the line gives none, and the line
// number is kept for the message about a repeated name.
struct SpriteLine {
    std::string name, kind;
    Rgba color;
    int line = 0;
};
// The path has no extension and is relative to the output folder; Write adds .png and .json to it.
// `cell` is the side of each square icon in pixels.
struct Sheet {
    std::string path;
    int cell = 64;
    std::vector<SpriteLine> sprites;
};

bool Fail(const std::string& file, int line, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
    return false;
}

// Fills `sheets` in file order; a sprite belongs to the latest sheet line above it. Stops at the
// first error, and `sheets` may then hold a partial result.
bool Read(const std::string& file, std::vector<Sheet>& sheets) {
    std::ifstream in(file);
    if (!in) return Fail(file, 0, "cannot read the description");
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        // Everything from a # on is a comment, so colours are written without one. If there is no
        // #, find gives npos and substr keeps the whole line.
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::string first;
        if (!(words >> first)) continue;
        // This word is reserved: a line starting with it opens a sheet, so no sprite can have that
        // name.
        if (first == "sheet") {
            Sheet s;
            if (!(words >> s.path >> s.cell) || s.cell < 8 || s.cell > 512) return Fail(file, n, "sheet needs a path and a cell size in 8..512");
            // The path is joined to the output folder later, where an absolute path would replace
            // the folder. Two dots are refused anywhere, even inside a name. The first character
            // exists because the extraction above succeeded.
            if (s.path.find("..") != std::string::npos || s.path[0] == '/') return Fail(file, n, "sheet paths stay below the content folder");
            sheets.push_back(s);
            continue;
        }
        if (sheets.empty()) return Fail(file, n, "sprite before any sheet line");
        SpriteLine sp{first, "", {}, n};
        std::string hex;
        if (!(words >> sp.kind)) return Fail(file, n, "sprite needs a drawing");
        // The colour is optional.
        if (words >> hex) {
            unsigned v = 0;
            // The length is checked separately because %6x also accepts fewer digits.
            if (hex.size() != 6 || std::sscanf(hex.c_str(), "%6x", &v) != 1) return Fail(file, n, "colour must be RRGGBB, got " + hex);
            // Splits the number into bytes and scales them to 0..1: FF8000 gives 1, about 0.502
            // and 0.
            sp.color = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
        }
        bool ok = false;
        // The layers are thrown away; the call is made only for `ok`, so a misspelt drawing is
        // reported with its line.
        Drawing(sp.kind, sp.color, ok);
        if (!ok) return Fail(file, n, "unknown drawing \"" + sp.kind + "\"");
        // Names must be unique within one sheet only; another sheet may use the same name.
        for (const SpriteLine& other : sheets.back().sprites)
            if (other.name == sp.name) return Fail(file, n, "sprite \"" + sp.name + "\" already on line " + std::to_string(other.line));
        sheets.back().sprites.push_back(sp);
    }
    return true;
}

bool Write(const Sheet& s, const std::string& outDir) {
    int count = int(s.sprites.size());
    // A nearly square grid: 10 sprites give 4 columns and 3 rows. The lower bounds of 1 leave an
    // empty sheet with one clear cell, so the picture never has a size of zero.
    int cols = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    int rows = std::max(1, (count + cols - 1) / cols);
    int stride = s.cell + 2;  // a clear pixel around each cell keeps filtering from bleeding
    int w = cols * stride, h = rows * stride;
    // Zeros make every pixel transparent, so gaps and unused cells stay clear.
    std::vector<unsigned char> image(size_t(w) * size_t(h) * 4, 0);
    std::ostringstream json;
    // Only the file name is stored, as the picture and the JSON land in the same folder.
    json << "{\n  \"image\": \"" << std::filesystem::path(s.path).filename().string() << ".png\",\n  \"sprites\": [\n";
    for (int i = 0; i < count; ++i) {
        const SpriteLine& sp = s.sprites[i];
        // Fills row by row; the 1 skips the clear border. With 64 pixel cells and 4 columns,
        // sprite 5 is in column 1, row 1 and starts at (67, 67). The JSON gets this same position,
        // so the rectangles leave the border out.
        int x = (i % cols) * stride + 1, y = (i / cols) * stride + 1;
        // Not looked at here, because Read has already refused unknown drawings.
        bool ok = false;
        Paint(image, w, x, y, s.cell, Drawing(sp.kind, sp.color, ok));
        json << "    {\"name\": \"" << sp.name << "\", \"x\": " << x << ", \"y\": " << y << ", \"w\": " << s.cell
             << ", \"h\": " << s.cell << "}" << (i + 1 < count ? "," : "") << "\n";
    }
    json << "  ]\n}\n";
    std::filesystem::path base = std::filesystem::path(outDir) / s.path;
    std::filesystem::create_directories(base.parent_path());
    if (!stbi_write_png((base.string() + ".png").c_str(), w, h, 4, image.data(), w * 4)) {
        std::fprintf(stderr, "make_sprites: cannot write %s.png\n", base.string().c_str());
        return false;
    }
    std::ofstream out(base.string() + ".json");
    out << json.str();
    if (!out) {
        std::fprintf(stderr, "make_sprites: cannot write %s.json\n", base.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a bad description or a failed write with 1, so a build step can
    // tell them apart.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sprites <description file> <output folder>\n");
        return 2;
    }
    std::vector<Sheet> sheets;
    if (!Read(argv[1], sheets)) return 1;
    // Stops at the first sheet that cannot be written; the sheets before it stay on disk.
    for (const Sheet& s : sheets)
        if (!Write(s, argv[2])) return 1;
    std::printf("make_sprites: %zu sheets written below %s\n", sheets.size(), argv[2]);
    return 0;
}
