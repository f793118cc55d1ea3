/*
 * Turns JSON content into Template trees whose component types and field values are already
 * checked, so building needs no further look at the JSON. Templates and scenes both end in
 * ParseNode, which calls itself for children and hands components to ParseComponent and their
 * fields to ParseValue. A reference to another template goes back through the Resources cache,
 * which starts a new parser for a file not yet loaded. The JSON pointer grows along with the
 * descent, so a ContentError can name the exact member that was wrong.
 */
#include "platform/scene/TemplateParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Resources.h"

namespace rv {

using nlohmann::json;

namespace {

// Wording for the "found ..." half of error messages. Signed and unsigned integers read the same,
// because the difference is one of JSON storage that a content writer never sees.
const char* JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::string Escape(const std::string& key) {
    // JSON pointer escaping of a member name.
    std::string out;
    // One pass over the characters, so the "~" that an escaped slash brings in is not escaped
    // again: "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Reads an array of numbers whose length lies between minCount and maxCount, both included. A
// wrong shape or length is reported at the array itself, a wrong element at its own index, as in
// "/position/1". Whole numbers are accepted and converted, so callers may index up to minCount
// without a check of their own.
std::vector<float> Floats(const json& j, size_t minCount, size_t maxCount, const std::string& file,
                          const std::string& pointer, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw ContentError(file, pointer, Str("expected ", what, ", found ", JsonKind(j)));
    std::vector<float> out;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw ContentError(file, pointer + "/" + std::to_string(i), Str("expected a number, found ", JsonKind(j[i])));
        out.push_back(j[i].get<float>());
    }
    return out;
}

Vector3 Vec3(const json& j, const std::string& file, const std::string& pointer) {
    auto f = Floats(j, 3, 3, file, pointer, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

}  // namespace

json TemplateParser::ReadJson(const std::string& file) {
    auto text = resources_.ReadText(file);
    if (!text) {
        // ReadText answers nullopt both for a refused path and for a missing file, so the path is
        // tested again here only to choose the right message.
        if (!Resources::IsSafePath(file)) throw ContentError(file, "", "refused: content paths are relative and never use \"..\"");
        throw ContentError(file, "", "file not found below the content folders");
    }
    return JsonText::Parse(*text, file);
}

// Reads one template file into a Template with a single root. It neither looks in the cache nor
// fills it; Resources::LoadTemplate does both around this call.
std::shared_ptr<const Template> TemplateParser::LoadTemplateFile(const std::string& path) {
    std::string file = TemplateFileFor(path);
    // The list of templates being loaded lives in Resources, because each nested template is
    // parsed by a new TemplateParser and the chain has to be seen across all of them.
    auto& loading = resources_.loading_;
    // If A uses B and B uses A, the list holds A and B when A is asked for again, and the message
    // reads "A -> B -> A". The cache cannot answer first, since a template enters it only once its
    // parse is complete. Without this test the nesting would recurse without end.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        std::string chain;
        for (auto& p : loading) chain += p + " -> ";
        throw ContentError(file, "", "template cycle: " + chain + path);
    }
    loading.push_back(path);
    // Takes the path off again on a throw as well as on return. A path left behind by a failed
    // load would make the next attempt at the same template look like a cycle.
    struct PopOnExit {
        std::vector<std::string>& v;
        ~PopOnExit() { v.pop_back(); }
    } pop{loading};

    json j = ReadJson(file);
    auto t = std::make_shared<Template>();
    t->path = path;
    t->file = file;
    // The last part of the path serves as the default object name: "Effects/JumpSmoke_Prefab"
    // gives "JumpSmoke_Prefab", and a path without a slash is used whole.
    std::string stem = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    t->roots.push_back(ParseNode(j, file, "", stem));
    // Set after ParseNode, which cannot tell a file's root from any other node.
    t->roots.front().pathRoot = true;
    return t;
}

// Parses a template from text already in memory. The text itself is not cached or entered in the
// cycle list, though templates it refers to still load through Resources. Unlike a template read
// from a file, its default name is the whole path and not just the last part.
std::shared_ptr<const Template> TemplateParser::ParseTemplateText(const std::string& text, const std::string& file,
                                                                  const std::string& path) {
    json j = JsonText::Parse(text, file);
    auto t = std::make_shared<Template>();
    t->path = path;
    t->file = file;
    t->roots.push_back(ParseNode(j, file, "", path));
    t->roots.front().pathRoot = true;
    return t;
}

std::shared_ptr<const Template> TemplateParser::LoadSceneFile(const std::string& sceneName, json& settings) {
    std::string file = SceneFileFor(sceneName);
    return ParseScene(ReadJson(file), file, sceneName, settings);
}

std::shared_ptr<const Template> TemplateParser::ParseSceneText(const std::string& text, const std::string& file,
                                                               const std::string& sceneName, json& settings) {
    return ParseScene(JsonText::Parse(text, file), file, sceneName, settings);
}

// Shared by the file and text routes. The settings argument is written only when the scene has a
// "settings" member, so the caller should pass a fresh value; what it held before would otherwise
// remain. Roots are kept in the order of the "objects" array, which is also the order in which
// they are built.
std::shared_ptr<const Template> TemplateParser::ParseScene(const json& j, const std::string& file,
                                                           const std::string& sceneName, json& settings) {
    if (!j.is_object()) throw ContentError(file, "", Str("a scene is an object, found ", JsonKind(j)));
    auto t = std::make_shared<Template>();
    t->path = sceneName;
    t->file = file;
    for (auto& [key, value] : j.items()) {
        if (key == "objects") {
            if (!value.is_array()) throw ContentError(file, "/objects", Str("expected an array, found ", JsonKind(value)));
            for (size_t i = 0; i < value.size(); ++i)
                t->roots.push_back(ParseNode(value[i], file, "/objects/" + std::to_string(i), "Object"));
        } else if (key == "settings") {
            // Taken over as it stands, whatever its JSON type; unlike the objects, it is not
            // checked here.
            settings = value;
        } else if (key != "comment") {
            // Unknown members are errors, so a misspelt "objects" is reported and does not pass
            // for an empty scene.
            throw ContentError(file, "/" + Escape(key), "unknown scene member \"" + key + "\"");
        }
    }
    return t;
}

// Builds a node in two stages: a starting point, which is either a blank node with the default
// name or a copy of a template's root, and then the members written here laid over it. Plain
// members such as name or position replace what the template gave, while components and children
// are added to it. The result holds its whole subtree by value.
TemplateNode TemplateParser::ParseNode(const json& j, const std::string& file, const std::string& pointer,
                                       const std::string& defaultName) {
    if (!j.is_object()) throw ContentError(file, pointer.empty() ? "/" : pointer, Str("an object description is a JSON object, found ", JsonKind(j)));
    TemplateNode node;
    // An instance of another template starts from that template's root.
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) throw ContentError(file, pointer + "/template", Str("expected a template path, found ", JsonKind(*it)));
        std::string ref = it->get<std::string>();
        // Checked here so that the error points at the reference and not at a file that was never
        // opened.
        if (!Resources::IsSafePath(ref)) throw ContentError(file, pointer + "/template", "refused template path \"" + ref + "\"");
        std::shared_ptr<const Template> base;
        try {
            base = resources_.LoadTemplate(ref);
        } catch (const ContentError& e) {
            // Say where the reference is, then what went wrong inside.
            throw ContentError(file, pointer + "/template", Str("in template \"", ref, "\": ", e.what()));
        }
        // A deep copy: the cached template is shared by its other users, and the changes below
        // must not reach it. The copy keeps the template root's name unless "name" is given, and
        // its pathRoot flag too, so fields inside the instance still resolve their object paths
        // from the instance's root.
        node = base->roots.front();
    } else {
        node.name = defaultName;
    }

    // nlohmann::json keeps members sorted by name, so their order in the file plays no part.
    // "children" and "components" therefore come before "overrides", and an override can also
    // reach a child or component that this instance adds itself.
    for (auto& [key, value] : j.items()) {
        std::string at = pointer + "/" + Escape(key);
        if (key == "template" || key == "comment") continue;
        if (key == "name") {
            if (!value.is_string()) throw ContentError(file, at, Str("expected a string, found ", JsonKind(value)));
            node.name = value.get<std::string>();
        } else if (key == "layer") {
            if (value.is_number_integer()) {
                int l = value.get<int>();
                if (l < 0 || l >= Layers::kCount) throw ContentError(file, at, Str("layer ", l, " is outside 0-31"));
                node.layer = l;
            } else if (value.is_string()) {
                // A negative result means that no layer has this name.
                int l = Layers::NameToLayer(value.get<std::string>());
                if (l < 0) throw ContentError(file, at, "unknown layer \"" + value.get<std::string>() + "\"");
                node.layer = l;
            } else {
                throw ContentError(file, at, Str("expected a layer name or number, found ", JsonKind(value)));
            }
        } else if (key == "tag") {
            if (!value.is_string()) throw ContentError(file, at, Str("expected a string, found ", JsonKind(value)));
            node.tag = value.get<std::string>();
        } else if (key == "active") {
            if (!value.is_boolean()) throw ContentError(file, at, Str("expected true or false, found ", JsonKind(value)));
            node.active = value.get<bool>();
        } else if (key == "position") {
            node.position = Vec3(value, file, at);
        } else if (key == "rotation") {
            node.rotation = Quaternion::Euler(Vec3(value, file, at));
        } else if (key == "scale") {
            // A single number scales evenly: 2 becomes {2, 2, 2}.
            if (value.is_number()) {
                float s = value.get<float>();
                node.scale = {s, s, s};
            } else {
                node.scale = Vec3(value, file, at);
            }
        } else if (key == "components") {
            if (!value.is_array()) throw ContentError(file, at, Str("expected an array, found ", JsonKind(value)));
            for (size_t i = 0; i < value.size(); ++i) {
                TemplateComponent c;
                ParseComponent(value[i], file, at + "/" + std::to_string(i), c, false);
                // Appended after the components copied from the template; changing one of those
                // takes an override instead.
                node.components.push_back(std::move(c));
            }
        } else if (key == "children") {
            if (!value.is_array()) throw ContentError(file, at, Str("expected an array, found ", JsonKind(value)));
            for (size_t i = 0; i < value.size(); ++i)
                node.children.push_back(ParseNode(value[i], file, at + "/" + std::to_string(i), "Object"));
        } else if (key == "overrides") {
            // Without a template the components are written out in this very node, so there is
            // nothing to override.
            if (!j.contains("template")) throw ContentError(file, at, "overrides belong to a template instance");
            if (!value.is_array()) throw ContentError(file, at, Str("expected an array, found ", JsonKind(value)));
            for (size_t i = 0; i < value.size(); ++i) {
                const json& o = value[i];
                std::string oat = at + "/" + std::to_string(i);
                if (!o.is_object()) throw ContentError(file, oat, Str("expected an object, found ", JsonKind(o)));
                std::string path = o.value("path", std::string());
                // An override without a path, or with an empty one, applies to the instance's
                // root.
                TemplateNode* target = &node;
                if (!path.empty()) {
                    size_t start = 0;
                    // Goes down one child per part. For "Body/Arm" the first turn takes "Body" and
                    // sets start to 5, the second takes "Arm" and sets it to 9, past the size of
                    // 8, which ends the loop. Among siblings of the same name the first one is
                    // taken, and a part that matches none leaves target null and stops the walk.
                    while (target && start <= path.size()) {
                        size_t end = path.find('/', start);
                        if (end == std::string::npos) end = path.size();
                        std::string part = path.substr(start, end - start);
                        auto child = std::find_if(target->children.begin(), target->children.end(),
                                                  [&](const TemplateNode& n) { return n.name == part; });
                        target = child == target->children.end() ? nullptr : &*child;
                        start = end + 1;
                    }
                    if (!target) throw ContentError(file, oat + "/path", "no child \"" + path + "\" in the template");
                }
                // The override is parsed like a component of its own, so its fields pass the same
                // checks, and is then merged into the existing one.
                TemplateComponent patch;
                ParseComponent(o, file, oat, patch, true);
                // Picks the first component of this type; when the object carries two of the same
                // type, the second cannot be reached by an override.
                auto existing = std::find_if(target->components.begin(), target->components.end(),
                                             [&](const TemplateComponent& c) { return c.type == patch.type; });
                if (existing == target->components.end())
                    throw ContentError(file, oat + "/type", Str("no ", patch.type->name, " on \"", target->name, "\" to override"));
                for (auto& patched : patch.values) {
                    const Field* field = patched.first;
                    // Comparing addresses is enough, because both lists take their Field pointers
                    // from the table of the same component type. A value the template already set
                    // is replaced in place, and one it left at its default is appended, so a field
                    // does not end up listed twice.
                    auto slot = std::find_if(existing->values.begin(), existing->values.end(),
                                             [field](auto& p) { return p.first == field; });
                    if (slot != existing->values.end())
                        slot->second = patched.second;
                    else
                        existing->values.push_back(patched);
                }
            }
        } else {
            throw ContentError(file, at, "unknown member \"" + key + "\"");
        }
    }
    return node;
}

// Fills `into` with the registered type and the checked values of the fields that were written.
// Fields left out are not recorded, which is what lets an override change a few values and leave
// the others alone.
void TemplateParser::ParseComponent(const json& j, const std::string& file, const std::string& pointer,
                                    TemplateComponent& into, bool isOverride) {
    if (!j.is_object()) throw ContentError(file, pointer, Str("a component is an object, found ", JsonKind(j)));
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) throw ContentError(file, pointer + "/type", "a component needs a \"type\" name");
    std::string kind = typeIt->get<std::string>();
    into.type = ComponentRegistry::Global().Find(kind);
    if (!into.type) throw ContentError(file, pointer + "/type", "unknown component type \"" + kind + "\"");
    // An override keeps its fields in "fields"; a component lists them beside "type".
    const json* fields = &j;
    if (isOverride) {
        auto f = j.find("fields");
        if (f == j.end() || !f->is_object()) throw ContentError(file, pointer + "/fields", "an override needs a \"fields\" object");
        fields = &*f;
        // The names are checked here because the loop below sees only the inner "fields" object.
        // "path" is allowed but not used, as ParseNode has already followed it.
        for (auto& [key, value] : j.items())
            if (key != "type" && key != "fields" && key != "path" && key != "comment")
                throw ContentError(file, pointer + "/" + Escape(key), "unknown override member \"" + key + "\"");
    }
    // Keeps error pointers true to the file: an override's field reads
    // "/overrides/0/fields/speed", a component's reads "/components/0/speed".
    std::string fieldsAt = isOverride ? pointer + "/fields" : pointer;
    for (auto& [key, value] : fields->items()) {
        // Skipped only for a component, where these names sit among the fields. Inside an
        // override's "fields" object they are looked up like any other field name.
        if (!isOverride && (key == "type" || key == "comment")) continue;
        std::string at = fieldsAt + "/" + Escape(key);
        const Field* field = into.type->fields.Find(key);
        if (!field) throw ContentError(file, at, Str("unknown field \"", key, "\" of ", kind));
        into.values.emplace_back(field, ParseValue(value, *field, file, at));
    }
}

// Checks one JSON value against the kind its field declares and stores it in the member of
// FieldValue that suits the kind; v.kind tells a reader which member that is. Vectors, rotations
// and colours all share the floats list.
FieldValue TemplateParser::ParseValue(const json& j, const Field& field, const std::string& file,
                                      const std::string& pointer) {
    FieldValue v;
    v.kind = field.kind;
    // Builds the error without throwing it, so each case keeps a visible throw of its own.
    auto wrong = [&](const char* expected) {
        return ContentError(file, pointer, Str("field \"", field.name, "\" expects ", expected, ", found ", JsonKind(j)));
    };
    switch (field.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) throw wrong("true or false");
            v.b = j.get<bool>();
            break;
        case FieldKind::Int:
            if (!j.is_number_integer()) throw wrong("an integer");
            v.i = j.get<int>();
            break;
        case FieldKind::Float:
            // Whole numbers pass too, so 3 is as good as 3.0; an Int field above is stricter and
            // refuses 3.0.
            if (!j.is_number()) throw wrong("a number");
            v.f = j.get<float>();
            break;
        case FieldKind::String:
        // An object reference is kept as its path text. The object does not exist yet while
        // parsing, so nothing here checks that the path leads anywhere.
        case FieldKind::ObjectRef:
            if (!j.is_string()) throw wrong(field.kind == FieldKind::String ? "a string" : "an object path");
            v.s = j.get<std::string>();
            break;
        case FieldKind::Enum: {
            if (!j.is_string()) throw wrong("a member name");
            v.s = j.get<std::string>();
            // The member name itself is stored, not a number. On a miss the message lists the
            // names that would have been accepted.
            if (!field.IsEnumMember(v.s)) {
                std::string members;
                for (const std::string& n : field.enumNames) members += (members.empty() ? "" : ", ") + n;
                throw ContentError(file, pointer, Str("\"", v.s, "\" is not a member of field \"", field.name, "\" (", members, ")"));
            }
            break;
        }
        case FieldKind::Vector2: v.floats = Floats(j, 2, 2, file, pointer, "[x, y]"); break;
        case FieldKind::Vector3: v.floats = Floats(j, 3, 3, file, pointer, "[x, y, z]"); break;
        // Stays as three Euler angles in degrees; the conversion to a quaternion is left to
        // whoever applies the value. A node's own "rotation" is converted at once in ParseNode.
        case FieldKind::Quaternion: v.floats = Floats(j, 3, 3, file, pointer, "Euler degrees [x, y, z]"); break;
        case FieldKind::Color:
            if (j.is_string()) {
                // "#RRGGBB" or "#RRGGBBAA"
                std::string s = j.get<std::string>();
                // The length test leaves exactly three or four pairs of digits, and the digit test
                // keeps std::stoi below from meeting text it cannot convert.
                bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
                if (!hex) throw wrong("a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
                // Each pair of digits becomes a value from 0 to 1: "#FF8000" gives 255, 128 and 0,
                // stored as 1, about 0.502 and 0. The missing alpha is then filled in as 1, so a
                // colour has four floats whichever way it was written.
                for (size_t i = 1; i < s.size(); i += 2) v.floats.push_back(std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f);
                if (v.floats.size() == 3) v.floats.push_back(1.0f);
            } else {
                v.floats = Floats(j, 3, 4, file, pointer, "[r, g, b] or [r, g, b, a]");
                if (v.floats.size() == 3) v.floats.push_back(1.0f);
            }
            break;
        // No limit on the length, and an empty list is valid.
        case FieldKind::FloatList: v.floats = Floats(j, 0, SIZE_MAX, file, pointer, "a list of numbers"); break;
        case FieldKind::IntList:
            if (!j.is_array()) throw wrong("a list of integers");
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number_integer()) throw ContentError(file, pointer + "/" + std::to_string(i), Str("expected an integer, found ", JsonKind(j[i])));
                v.ints.push_back(j[i].get<int>());
            }
            break;
        case FieldKind::StringList:
            if (!j.is_array()) throw wrong("a list of strings");
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_string()) throw ContentError(file, pointer + "/" + std::to_string(i), Str("expected a string, found ", JsonKind(j[i])));
                v.strings.push_back(j[i].get<std::string>());
            }
            break;
        case FieldKind::Vector3List:
            if (!j.is_array()) throw wrong("a list of [x, y, z]");
            for (size_t i = 0; i < j.size(); ++i) {
                Vector3 p = Vec3(j[i], file, pointer + "/" + std::to_string(i));
                // Points are laid end to end, three floats each: two points give six floats, and
                // point n starts at index 3n.
                v.floats.insert(v.floats.end(), {p.x, p.y, p.z});
            }
            break;
    }
    return v;
}

}  // namespace rv
