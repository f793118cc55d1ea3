/*
 * Reads a line-based model description and returns one JSON template text per model. Each line is
 * cut at '#', its first word picks a branch, and a Reader hands that branch the remaining words in
 * order, throwing a ContentError with the line number on a bad one. A model line opens a new Model
 * and the lines after it add to that one; pivots are remembered by JSON pointer so later lines can
 * hang children on them. The result is handed out only after the whole text has been read and each
 * model has shown a collider and a unique name.
 */
#include "vehicles/VehicleModelBuilder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {
namespace {

using json = nlohmann::ordered_json;

// Keeps three decimals, so a product such as 0.22 * 0.52 = 0.1144 is written as 0.114.
double Round(double v) { return std::round(v * 1000.0) / 1000.0; }
json Vec(double x, double y, double z) { return json::array({Round(x), Round(y), Round(z)}); }

// Holds references to the file name and to the line's word stream, so it must not outlive the loop
// pass that made it. It goes on where the key was read, and each read takes the next word.
class Reader {
public:
    Reader(const std::string& file, int line, std::istringstream& words) : file_(file), line_(line), words_(words) {}
    double Number(const char* what) {
        double v = 0.0;
        if (!(words_ >> v)) Fail(Str("expected ", what));
        return v;
    }
    std::string Word(const char* what) {
        std::string w;
        if (!(words_ >> w)) Fail(Str("expected ", what));
        return w;
    }
    // Skips blanks first, so trailing spaces do not count as another value.
    bool More() {
        words_ >> std::ws;
        return !words_.eof();
    }
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file_, Str("line ", line_), what); }

private:
    const std::string& file_;
    int line_;
    std::istringstream& words_;
};

// Pivots are kept as paths because appending a child may move an array's elements in memory, while
// the existing indices stay the same.
struct Model {
    std::string name;
    std::string comment;
    json body;
    bool hasCollider = false;
    int line = 0;
    // Where each pivot sits in `body` (a JSON pointer), by its part name.
    std::map<std::string, json::json_pointer> pivots;
};

// The children array a pivot or piece goes into: the body's ("-") or a pivot's.
json& ChildrenOf(Model& m, const std::string& aParent, Reader& in) {
    if (aParent == "-") return m.body["children"];
    // Pivots are registered as their lines are read, so a parent has to be described above its
    // children.
    auto it = m.pivots.find(aParent);
    if (it == m.pivots.end()) in.Fail(Str("no pivot \"", aParent, "\" above this line"));
    return m.body[it->second]["children"];
}

// Gives the path of the last child, so it must be called straight after the push. For the body's
// second child that is /children/1, and the first child below that one is /children/1/children/0.
json::json_pointer PointerOf(Model& m, const std::string& aParent) {
    json::json_pointer base = aParent == "-" ? json::json_pointer() : m.pivots.at(aParent);
    return base / "children" / (m.body[base / "children"].size() - 1);
}

json Renderer(const std::string& shape, double r, double g, double b) {
    return json{{"type", "MeshRenderer"}, {"mesh", shape}, {"color", json::array({Round(r), Round(g), Round(b), 1.0})}};
}

// A wheel: an unscaled pivot (it turns and spins) with a tyre and a hub below it.
json Wheel(const std::string& name, double x, double radius, double z, double width) {
    // The quarter turn about z lays the cylinder along x, the axle. With radius 0.35 and width 0.2
    // the tyre's scale is (0.7, 0.1, 0.7) and the hub's (0.385, 0.104, 0.385).
    json tyre{{"name", name + "Tyre"},
              {"rotation", Vec(0, 0, 90)},
              {"scale", Vec(radius * 2.0, width * 0.5, radius * 2.0)},
              {"components", json::array({Renderer("cylinder", 0.08, 0.08, 0.09)})}};
    // Longer than the tyre and moved outward by 3% of the width, so its outer face sticks out. The
    // sign of x tells which side is outward.
    json hub{{"name", name + "Hub"},
             {"position", Vec(x < 0 ? -width * 0.03 : width * 0.03, 0, 0)},
             {"rotation", Vec(0, 0, 90)},
             {"scale", Vec(radius * 1.1, width * 0.52, radius * 1.1)},
             {"components", json::array({Renderer("cylinder", 0.62, 0.63, 0.66)})}};
    return json{{"name", name}, {"position", Vec(x, radius, z)}, {"children", json::array({tyre, hub})}};
}

}  // namespace

std::map<std::string, std::string> VehicleModelBuilder::Build(const std::string& aText, const std::string& aFile) {
    std::vector<Model> models;
    std::istringstream lines(aText);
    std::string text;
    int lineNumber = 0;
    while (std::getline(lines, text)) {
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++lineNumber;
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) continue;
        Reader in(aFile, lineNumber, words);
        if (key == "model") {
            Model m;
            m.name = in.Word("a model name");
            m.line = lineNumber;
            // The rest of the line is free text for the template's comment; with nothing there it
            // stays empty.
            std::getline(words >> std::ws, m.comment);
            m.body = json{{"name", m.name}, {"components", json::array()}, {"children", json::array()}};
            models.push_back(std::move(m));
            continue;
        }
        if (models.empty()) in.Fail(Str("\"", key, "\" before the first model"));
        // Fetched anew for each line, since adding a model can move the others in the vector.
        Model& m = models.back();
        if (key == "collider") {
            // Declarators are evaluated left to right, so each read takes the next word. As
            // arguments of a single call their order would be unspecified.
            double cx = in.Number("centre x"), cy = in.Number("centre y"), cz = in.Number("centre z");
            double sx = in.Number("size x"), sy = in.Number("size y"), sz = in.Number("size z");
            if (sx <= 0 || sy <= 0 || sz <= 0) in.Fail("a collider needs a positive size");
            m.body["components"].push_back(json{{"type", "BoxCollider"}, {"center", Vec(cx, cy, cz)}, {"size", Vec(sx, sy, sz)}});
            m.hasCollider = true;
        } else if (key == "pivot") {
            const std::string part = in.Word("a pivot name");
            const std::string parent = in.Word("the pivot it turns on, or -");
            double x = in.Number("x"), y = in.Number("y"), z = in.Number("z");
            json node{{"name", m.name + part}, {"position", Vec(x, y, z)}, {"children", json::array()}};
            // The rotation is optional but whole: one further word makes all three angles
            // required.
            if (in.More()) {
                double rx = in.Number("rotation x"), ry = in.Number("rotation y"), rz = in.Number("rotation z");
                node["rotation"] = Vec(rx, ry, rz);
            }
            if (m.pivots.count(part)) in.Fail(Str("pivot \"", part, "\" is described twice"));
            ChildrenOf(m, parent, in).push_back(node);
            // The path can only be taken once the node is in its parent's array.
            m.pivots[part] = PointerOf(m, parent);
        } else if (key == "part" || key == "piece") {
            // A piece names its pivot first, while a part sits on the body; the remaining columns
            // are the same for both.
            const std::string parent = key == "piece" ? in.Word("the pivot it sits on") : std::string("-");
            const std::string part = in.Word("a part name");
            const std::string shape = in.Word("a shape");
            if (shape != "cube" && shape != "cylinder" && shape != "sphere" && shape != "capsule" && shape != "cone")
                in.Fail(Str("unknown shape \"", shape, "\""));
            double cx = in.Number("centre x"), cy = in.Number("centre y"), cz = in.Number("centre z");
            double sx = in.Number("size x"), sy = in.Number("size y"), sz = in.Number("size z");
            double r = in.Number("red"), g = in.Number("green"), b = in.Number("blue");
            json node{{"name", m.name + part}, {"position", Vec(cx, cy, cz)}};
            if (in.More()) {
                double rx = in.Number("rotation x"), ry = in.Number("rotation y"), rz = in.Number("rotation z");
                node["rotation"] = Vec(rx, ry, rz);
            }
            node["scale"] = Vec(sx, sy, sz);
            node["components"] = json::array({Renderer(shape, r, g, b)});
            ChildrenOf(m, parent, in).push_back(node);
        } else if (key == "wheels") {
            const double radius = in.Number("the wheel radius"), width = in.Number("the tyre width"), half = in.Number("half the track");
            const double front = in.Number("the front axle");
            std::vector<double> back;
            while (in.More()) back.push_back(in.Number("a rear axle"));
            if (radius <= 0 || width <= 0 || half <= 0) in.Fail("wheels need a positive radius, width and track");
            if (back.empty() || back.size() > 4) in.Fail("wheels need one to four rear axles");
            m.body["children"].push_back(Wheel(m.name + "WheelLF", -half, radius, front, width));
            m.body["children"].push_back(Wheel(m.name + "WheelRF", half, radius, front, width));
            // Rear axles are numbered from 1. For a model Van with two of them this adds
            // VanWheelLB1, VanWheelRB1, VanWheelLB2 and VanWheelRB2, the left ones at -half.
            for (size_t k = 0; k < back.size(); ++k) {
                m.body["children"].push_back(Wheel(Str(m.name, "WheelLB", k + 1), -half, radius, back[k], width));
                m.body["children"].push_back(Wheel(Str(m.name, "WheelRB", k + 1), half, radius, back[k], width));
            }
        } else if (key == "smoke") {
            double x = in.Number("x"), y = in.Number("y"), z = in.Number("z");
            // A bare point without components: only its name and position are written.
            m.body["children"].push_back(json{{"name", m.name + "Smoke"}, {"position", Vec(x, y, z)}});
        } else {
            in.Fail(Str("unknown line \"", key, "\"; expected model, collider, part, pivot, piece, wheels or smoke"));
        }
    }
    std::map<std::string, std::string> out;
    for (const Model& m : models) {
        // Checked only now because a collider line may come anywhere below its model line. For a
        // repeated name the error points at the later description.
        if (!m.hasCollider) throw ContentError(aFile, Str("line ", m.line), Str("model ", m.name, " has no collider"));
        if (out.count(m.name)) throw ContentError(aFile, Str("line ", m.line), Str("model ", m.name, " is described twice"));
        json root{{"comment", Str("Generated from content/Vehicles/Models.txt: ", m.comment)}, {"children", json::array({m.body})}};
        out[m.name] = root.dump(1) + "\n";
    }
    return out;
}

}  // namespace rv
