/*
 * Turns the line-based city description into a CityDescription and answers which district kind
 * covers a block. Load fetches the text and hands it to Parse, which cuts comments, splits each
 * line into words and branches on the first one; LineReader checks word counts and ranges and
 * reports failures as a ContentError with file and line. The grid line must come before district,
 * spawn and menu lines, because their bounds are taken from it. Checks that depend on the whole
 * description run after the last line.
 */
#include "missions/city/CityDescription.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "missions/city/DescriptionFile.h"
#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

// words[0] is the key, so index i in Int and Float counts the values from 1. The file name is held
// by reference and must outlive the reader.
struct LineReader {
    const std::string& file;
    int line;
    std::vector<std::string> words;

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, Str("line ", line), what); }

    // Must run before Int or Float, which index words without a bounds check. The count leaves out
    // the key: "grid 8 6" has three words and passes with count 2.
    void Expect(size_t count, const char* usage) const {
        if (words.size() != count + 1) Fail(Str("\"", words[0], "\" takes ", count, " value(s): ", usage));
    }
    int Int(size_t i, int min, int max) const {
        const std::string& w = words[i];
        int v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars stops at the first character that doesn't fit, so the end test rejects "12x"
        // and "3.5". A number too large for int sets ec and gets the same message.
        if (ec != std::errc() || end != w.data() + w.size()) Fail(Str("\"", w, "\" is not a whole number"));
        if (v < min || v > max) Fail(Str(words[0], " value ", v, " is outside ", min, "..", max));
        return v;
    }
    float Float(size_t i, float min, float max) const {
        const std::string& w = words[i];
        float v = 0.0f;
        try {
            size_t used = 0;
            v = std::stof(w, &used);
            // stof accepts a numeric prefix, so "60m" is caught by its length. The throw lands in
            // the catch below, together with stof's own errors.
            if (used != w.size()) throw std::invalid_argument(w);
        } catch (const std::exception&) {
            Fail(Str("\"", w, "\" is not a number"));
        }
        // Written as a negated range test so that "nan", which stof accepts, is refused too: every
        // comparison with NaN is false.
        if (!(v >= min && v <= max)) Fail(Str(words[0], " value ", w, " is outside ", min, "..", max));
        return v;
    }
};

const char* KindList() { return "Residential, Downtown, Harbour, Park, Military, Airfield, Water or Plaza"; }

}  // namespace

const std::vector<std::string>& CityDescription::PropTypes() {
    static const std::vector<std::string> types{"Barrel", "RedBarrel", "Crate", "Car", "Container"};
    return types;
}

CityDescription CityDescription::Load(const std::string& path) {
    return Parse(DescriptionFile::Read(path, "city description"), path);
}

CityDescription CityDescription::Parse(const std::string& text, const std::string& file) {
    CityDescription d;
    bool sawGrid = false, sawSpawn = false, sawMenu = false;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A line that is only a comment becomes empty and is skipped below, but it still counts
        // towards the line number.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        LineReader r{file, lineNumber, {}};
        std::istringstream words(raw);
        for (std::string w; words >> w;) r.words.push_back(w);
        if (r.words.empty()) continue;
        const std::string& key = r.words[0];
        if (key == "seed") {
            r.Expect(1, "seed <number>");
            d.seed = static_cast<uint64_t>(r.Int(1, 0, 2147483647));
        } else if (key == "grid") {
            r.Expect(2, "grid <columns> <rows>");
            d.columns = r.Int(1, 1, 64);
            d.rows = r.Int(2, 1, 64);
            sawGrid = true;
        } else if (key == "blockSize") {
            r.Expect(1, "blockSize <metres>");
            d.blockSize = r.Float(1, 20.0f, 400.0f);
        } else if (key == "roadWidth") {
            r.Expect(1, "roadWidth <metres>");
            d.roadWidth = r.Float(1, 6.0f, 40.0f);
        } else if (key == "pavementWidth") {
            r.Expect(1, "pavementWidth <metres>");
            d.pavementWidth = r.Float(1, 1.0f, 10.0f);
        } else if (key == "lampSpacing") {
            r.Expect(1, "lampSpacing <metres>");
            d.lampSpacing = r.Float(1, 8.0f, 200.0f);
        } else if (key == "default") {
            r.Expect(1, "default <district kind>");
            // ParseKind fills defaultKind first, so the tests after it look at the new kind.
            if (!CityDistrict::ParseKind(r.words[1], d.defaultKind) || CityDistrict{d.defaultKind}.merged() ||
                d.defaultKind == CityDistrict::Kind::Water || d.defaultKind == CityDistrict::Kind::Plaza)
                r.Fail(Str("the default district is Residential, Downtown or Harbour, not \"", r.words[1], "\""));
        } else if (key == "district") {
            r.Expect(5, "district <kind> <first column> <first row> <last column> <last row>");
            CityDistrict district;
            if (!CityDistrict::ParseKind(r.words[1], district.kind))
                r.Fail(Str("unknown district kind \"", r.words[1], "\" (", KindList(), ")"));
            if (!sawGrid) r.Fail("\"grid\" must come before the districts");
            district.firstColumn = r.Int(2, 0, d.columns - 1);
            district.firstRow = r.Int(3, 0, d.rows - 1);
            // The first column and row are the lower limits here, so a rectangle is never
            // reversed. With 8 columns and first column 3, the last may be 3 to 7.
            district.lastColumn = r.Int(4, district.firstColumn, d.columns - 1);
            district.lastRow = r.Int(5, district.firstRow, d.rows - 1);
            district.line = lineNumber;
            for (const CityDistrict& other : d.districts) {
                // Bounds are inclusive, hence the strict comparisons: columns 0..2 and 3..4 are
                // apart, while 0..2 and 2..4 share column 2.
                bool apart = district.lastColumn < other.firstColumn || other.lastColumn < district.firstColumn ||
                             district.lastRow < other.firstRow || other.lastRow < district.firstRow;
                if (!apart)
                    r.Fail(Str("district ", r.words[1], " overlaps the ", CityDistrict::KindName(other.kind),
                               " district of line ", other.line));
            }
            d.districts.push_back(district);
        } else if (key == "props") {
            r.Expect(2, "props <type> <count>");
            const auto& types = PropTypes();
            if (std::find(types.begin(), types.end(), r.words[1]) == types.end())
                r.Fail(Str("unknown prop type \"", r.words[1], "\" (Barrel, RedBarrel, Crate, Car or Container)"));
            // A count of 0 is stored as well, so a second line for that type still fails.
            for (const auto& [type, count] : d.props)
                if (type == r.words[1]) r.Fail(Str("props ", type, " is given twice"));
            d.props.emplace_back(r.words[1], r.Int(2, 0, 5000));
        } else if (key == "spawn") {
            r.Expect(2, "spawn <road column> <road row>");
            if (!sawGrid) r.Fail("\"grid\" must come before the spawn");
            d.spawnColumn = r.Int(1, 0, d.columns);
            d.spawnRow = r.Int(2, 0, d.rows);
            sawSpawn = true;
        } else if (key == "menu") {
            r.Expect(2, "menu <block column> <block row>");
            if (!sawGrid) r.Fail("\"grid\" must come before the menu block");
            d.menuColumn = r.Int(1, 0, d.columns - 1);
            d.menuRow = r.Int(2, 0, d.rows - 1);
            sawMenu = true;
        } else {
            r.Fail(Str("unknown key \"", key, "\""));
        }
    }
    // These errors concern the whole file, so the line part is left empty.
    if (!sawGrid) throw ContentError(file, "", "the description has no \"grid\" line");
    if (!sawSpawn) throw ContentError(file, "", "the description has no \"spawn\" line");
    if (!sawMenu) throw ContentError(file, "", "the description has no \"menu\" line");
    // Looked up only now because a district or default line after the menu line can still change
    // the block's kind.
    CityDistrict::Kind menuKind = d.KindAt(d.menuColumn, d.menuRow);
    if (CityDistrict{menuKind}.merged() || menuKind == CityDistrict::Kind::Water)
        throw ContentError(file, "", Str("the menu block ", d.menuColumn, " ", d.menuRow, " lies in the ",
                                         CityDistrict::KindName(menuKind), " district; it needs a street block"));
    // The hero must start on a street, not at a crossing drowned in the harbour.
    bool landBeside = false;
    // Crossing c lies between blocks c - 1 and c, so up to four blocks touch it. Those outside the
    // grid are skipped: crossing 0 0 has only block 0 0. One block that isn't water is enough.
    for (int c = d.spawnColumn - 1; c <= d.spawnColumn; ++c)
        for (int r = d.spawnRow - 1; r <= d.spawnRow; ++r)
            if (c >= 0 && r >= 0 && c < d.columns && r < d.rows && d.KindAt(c, r) != CityDistrict::Kind::Water)
                landBeside = true;
    if (!landBeside)
        throw ContentError(file, "", Str("the spawn crossing ", d.spawnColumn, " ", d.spawnRow, " touches only water"));
    return d;
}

// Parse refuses overlaps, so for a parsed description the first match is the only one. The pointer
// refers into districts and is invalid once that vector reallocates.
const CityDistrict* CityDescription::DistrictAt(int column, int row) const {
    for (const CityDistrict& district : districts)
        if (district.Contains(column, row)) return &district;
    return nullptr;
}

CityDistrict::Kind CityDescription::KindAt(int column, int row) const {
    const CityDistrict* district = DistrictAt(column, row);
    return district ? district->kind : defaultKind;
}

}  // namespace rv
