/*
 * Reads the line-based mission description into a list of plans. Parse cuts the comment off a
 * line, splits the rest into words and lets the first word pick the kind of line; a small cursor
 * then takes the arguments in order, checking type and range on the way. A "mission" line opens a
 * plan and the lines below it add to that plan until the next one, so line order matters. Bad
 * input throws at once, so a caller never gets a half-read description.
 */
#include "missions/city/MissionDescription.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "missions/city/DescriptionFile.h"
#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

// Cursor over the words of one line. It starts at 1 because word 0 is the line's keyword, which
// Peek quotes when the arguments run out, so the list must not be empty. The file name is held by
// reference and has to outlive the cursor.
class Words {
public:
    Words(const std::string& file, int line, std::vector<std::string> words) : file_(file), line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file_, Str("line ", line_), what); }
    bool AtEnd() const { return at_ >= words_.size(); }
    const std::string& Peek() const {
        if (AtEnd()) Fail(Str("\"", words_[0], "\" ends too early"));
        return words_[at_];
    }
    std::string Word() {
        std::string w = Peek();
        ++at_;
        return w;
    }
    int Int(int min, int max) {
        std::string w = Word();
        int v = 0;
        // from_chars stops at the first character that does not fit, so "12x" is caught by the end
        // check and a number too big for int by the error code.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size()) Fail(Str("\"", w, "\" is not a whole number"));
        if (v < min || v > max) Fail(Str("value ", v, " is outside ", min, "..", max));
        return v;
    }
    float Float(float min, float max) {
        std::string w = Word();
        float v = 0.0f;
        try {
            size_t used = 0;
            v = std::stof(w, &used);
            // stof alone would read "1.5m" as 1.5. This throw lands in the catch below together
            // with stof's own, so both give the same message.
            if (used != w.size()) throw std::invalid_argument(w);
        } catch (const std::exception&) {
            Fail(Str("\"", w, "\" is not a number"));
        }
        // Negated on purpose: stof accepts "nan", and since comparisons with NaN are false, only
        // this form rejects it.
        if (!(v >= min && v <= max)) Fail(Str("value ", w, " is outside ", min, "..", max));
        return v;
    }
    // Whether the next word is a number (an optional value follows).
    bool NumberNext() const {
        if (AtEnd()) return false;
        const std::string& w = words_[at_];
        // Looks at the first character only, so "-x" passes here and then fails in Float. "yaw"
        // starts with a letter and is therefore not taken for the optional value.
        return !w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '.');
    }
    std::string Rest() {
        std::string out;
        while (!AtEnd()) out += (out.empty() ? "" : " ") + Word();
        return out;
    }
    void ExpectEnd() const {
        if (!AtEnd()) Fail(Str("unexpected \"", words_[at_], "\""));
    }

private:
    const std::string& file_;
    int line_;
    std::vector<std::string> words_;
    size_t at_ = 1;
};

constexpr const char* kPlaceUsage =
    "road <column> <row> <E|W|N|S> <t> [side], lot <column> <row> <u> <v>, crossing <column> <row>, pier <index> "
    "or beside <BuildingType> <column> <row> <index>, optionally followed by yaw <degrees>";

// Reads a place to the end of the line, so it has to be the last thing on it. For example "road 2
// 3 E 0.25 -3 yaw 90" gives column 2, row 3, direction E, t 0.25, side -3 and yaw 90; without the
// "-3", side keeps its default of 0.
MissionPlace ReadPlace(Words& w) {
    MissionPlace p;
    std::string kind = w.Word();
    if (kind == "road") {
        p.kind = MissionPlace::Kind::Road;
        p.column = w.Int(0, 64);
        p.row = w.Int(0, 64);
        std::string dir = w.Word();
        if (dir != "E" && dir != "W" && dir != "N" && dir != "S") w.Fail(Str("road direction \"", dir, "\" is not E, W, N or S"));
        p.direction = dir[0];
        p.t = w.Float(0.0f, 1.0f);
        if (w.NumberNext()) p.side = w.Float(-7.0f, 7.0f);
    } else if (kind == "lot") {
        p.kind = MissionPlace::Kind::Lot;
        p.column = w.Int(0, 64);
        p.row = w.Int(0, 64);
        p.u = w.Float(0.0f, 1.0f);
        p.v = w.Float(0.0f, 1.0f);
    } else if (kind == "crossing") {
        p.kind = MissionPlace::Kind::Crossing;
        p.column = w.Int(0, 64);
        p.row = w.Int(0, 64);
    } else if (kind == "pier") {
        p.kind = MissionPlace::Kind::Pier;
        p.index = w.Int(0, 64);
    } else if (kind == "beside") {
        p.kind = MissionPlace::Kind::Beside;
        p.type = w.Word();
        p.column = w.Int(0, 64);
        p.row = w.Int(0, 64);
        p.index = w.Int(0, 64);
    } else {
        w.Fail(Str("unknown place \"", kind, "\"; a place is ", kPlaceUsage));
    }
    // AtEnd is asked first because Peek throws when no word is left.
    if (!w.AtEnd() && w.Peek() == "yaw") {
        w.Word();
        p.hasYaw = true;
        p.yaw = w.Float(-360.0f, 360.0f);
    }
    w.ExpectEnd();
    return p;
}

}  // namespace

MissionDescription MissionDescription::Load(const std::string& path) {
    return Parse(DescriptionFile::Read(path, "mission description"), path);
}

MissionDescription MissionDescription::Parse(const std::string& text, const std::string& file) {
    MissionDescription d;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A line that is blank or only a comment ends up with no words and is skipped, but it has
        // been counted, so error messages still match the file.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> list;
        std::istringstream split(raw);
        for (std::string word; split >> word;) list.push_back(word);
        if (list.empty()) continue;
        Words w(file, lineNumber, list);
        const std::string key = list[0];
        if (key == "mission") {
            MissionPlan plan;
            plan.number = w.Int(1, 30);
            plan.district = w.Word();
            w.ExpectEnd();
            plan.line = lineNumber;
            // Has to come before the push, or the lookup would find the new plan itself.
            if (d.Find(plan.number)) w.Fail(Str("mission ", plan.number, " is described twice"));
            d.missions.push_back(plan);
            continue;
        }
        if (d.missions.empty()) w.Fail(Str("\"", key, "\" before the first \"mission\" line"));
        // Valid for this line only: the next "mission" line may grow the vector and move the
        // plans, so the reference is taken afresh each time.
        MissionPlan& plan = d.missions.back();
        if (key == "note") {
            // A later note in the same mission replaces the earlier one.
            plan.note = w.Rest();
            continue;
        }
        MissionItem item;
        item.line = lineNumber;
        if (key == "start") {
            item.what = MissionItem::What::Start;
            for (const MissionItem& other : plan.items)
                if (other.what == MissionItem::What::Start) w.Fail("a mission has one start");
        } else if (key == "spawner") {
            item.what = MissionItem::What::Spawner;
            item.name = w.Word();
        } else if (key == "prop") {
            item.what = MissionItem::What::Prop;
            item.name = w.Word();
            item.count = w.Int(1, 6);
        } else if (key == "package") {
            item.what = MissionItem::What::Package;
            for (const MissionItem& other : plan.items)
                if (other.what == MissionItem::What::Package) w.Fail("a mission hides one package");
        } else if (key == "boss") {
            item.what = MissionItem::What::Boss;
            item.name = w.Word();
        } else if (key == "group") {
            item.what = MissionItem::What::Group;
            item.name = w.Word();
            if (item.name != "Units" && item.name != "Traffic") w.Fail(Str("group \"", item.name, "\" is not Units or Traffic"));
            // A group has no place, so the line must end after the name and the item is stored
            // here, before ReadPlace would ask for one.
            w.ExpectEnd();
            plan.items.push_back(item);
            continue;
        } else if (key == "unit" || key == "traffic") {
            item.what = key == "unit" ? MissionItem::What::Unit : MissionItem::What::Traffic;
            item.name = w.Word();
        } else {
            w.Fail(Str("unknown line \"", key, "\"; expected mission, note, start, spawner, prop, package, boss, group, unit or traffic"));
        }
        // The remaining kinds all need a place; ReadPlace also rejects stray words after it.
        item.place = ReadPlace(w);
        plan.items.push_back(item);
    }
    return d;
}

// The pointer leads into the missions vector, so adding a mission can invalidate it.
const MissionPlan* MissionDescription::Find(int number) const {
    for (const MissionPlan& plan : missions)
        if (plan.number == number) return &plan;
    return nullptr;
}

}  // namespace rv
