/*
 * Turns the text of a recipe file into a flat list of SoundRecipe objects, one per sound to make.
 * Load cleans, splits and checks each line, then Expand appends either the recipe itself or one
 * copy per variant number, in file order. The first malformed line throws an error naming file and
 * line, so a caller gets the whole list or nothing. Parameter values stay as text here and are
 * converted only when SoundRecipe is asked for them.
 */
#pragma once
// Reads the committed sound recipe file. Lines: kind name recipe key=value ...; "//" starts a
// comment; a name may end in {1..N} to make N numbered variants.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "SoundRecipe.h"

namespace rv::sound {

class SoundRecipeBook {
public:
    static std::vector<SoundRecipe> Load(const std::string& path) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + ": cannot open the sound recipe file");
        std::vector<SoundRecipe> out;
        std::string text;
        int lineNumber = 0;
        while (std::getline(in, text)) {
            ++lineNumber;
            // The cut comes before the split into words, so "//" ends the line even inside a
            // value.
            if (auto c = text.find("//"); c != std::string::npos) text.erase(c);
            std::stringstream words(text);
            SoundRecipe r;
            r.file = path;
            r.line = lineNumber;
            // Blank and comment-only lines have no first word; they are skipped but still counted,
            // which keeps reported line numbers right.
            if (!(words >> r.kind)) continue;
            const std::string where = path + ":" + std::to_string(lineNumber);
            if (r.kind != "sfx" && r.kind != "music") throw std::runtime_error(where + ": kind must be sfx or music, not " + r.kind);
            if (!(words >> r.name >> r.recipe)) throw std::runtime_error(where + ": expected kind, name and recipe");
            std::string pair;
            while (words >> pair) {
                auto eq = pair.find('=');
                if (eq == std::string::npos || eq == 0 || eq + 1 == pair.size())
                    throw std::runtime_error(where + ": expected key=value, got \"" + pair + "\"");
                // The split is at the first '=', so a value may contain more of them. A repeated
                // key keeps its last value.
                r.params[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
            if (r.name.find("..") != std::string::npos && r.name.find('{') == std::string::npos)
                throw std::runtime_error(where + ": name must not contain \"..\"");
            Expand(r, out, where);
        }
        return out;
    }

private:
    static void Expand(SoundRecipe& r, std::vector<SoundRecipe>& out, const std::string& where) {
        auto open = r.name.find('{');
        if (open == std::string::npos) {
            out.push_back(r);
            return;
        }
        auto close = r.name.find('}', open);
        auto dots = r.name.find("..", open);
        // A missing '}' is caught here too, since npos never equals the last index of a non-empty
        // name.
        if (close != r.name.size() - 1 || dots == std::string::npos || dots > close)
            throw std::runtime_error(where + ": a numbered name ends in {first..last}");
        int first = 0, last = 0;
        try {
            // For "Hit{1..3}", open is 3, dots 5 and close 8, giving "1" and "3".
            first = std::stoi(r.name.substr(open + 1, dots - open - 1));
            last = std::stoi(r.name.substr(dots + 2, close - dots - 2));
        } catch (const std::exception&) {
            throw std::runtime_error(where + ": bad number range in " + r.name);
        }
        // Starting at 1 keeps variant 0 free to mean an unnumbered sound.
        if (first < 1 || last < first || last > 99) throw std::runtime_error(where + ": number range must be within 1..99");
        const std::string base = r.name.substr(0, open);
        for (int n = first; n <= last; ++n) {
            SoundRecipe v = r;
            v.name = base + std::to_string(n);
            v.variant = n;
            out.push_back(v);
        }
    }
};

}  // namespace rv::sound
