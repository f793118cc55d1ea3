#pragma once
// One district of the city: its kind and the rectangle of grid blocks it covers (inclusive).
#include <string>

namespace rv {

struct CityDistrict {
    enum class Kind { Residential, Downtown, Harbour, Park, Military, Airfield, Water, Plaza };

    Kind kind = Kind::Residential;
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    int line = 0;  // description line it came from, for messages

    bool Contains(int column, int row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
    // Parks, bases and airfields are one open lot: the streets inside them are left out.
    bool merged() const { return kind == Kind::Park || kind == Kind::Military || kind == Kind::Airfield; }

    // False for an unknown word.
    static bool ParseKind(const std::string& word, Kind& out);
    static const char* KindName(Kind kind);
};

}  // namespace rv
