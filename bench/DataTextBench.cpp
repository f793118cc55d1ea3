// Data-text parse speed beside nlohmann/json on the same content, and record filling speed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Dictionary.h"
#include "core/GlobalKey.h"
#include "core/GenericFunctionsScript.h"
#include "core/TextLoader.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Binary mode keeps carriage returns, so byte counts match the file on disk. A missing file gives
// an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped texts plus content sections shaped like the game's records (the shipped shared text
// is still mostly empty sections), so the figure reflects a full game's start-up.
std::string ContentText() {
    std::string text = ReadFile(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Globals.txt");
    text += ReadFile(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Shared.txt");
    // Three sections of 400 records make 1200 in all, each with seven fields that cover decimals,
    // whole numbers, strings, a list and a boolean. BM_ParseDictionaryToClass looks up
    // BenchWeapons by name, so that section has to stay.
    for (const char* section : {"BenchWeapons", "BenchCharacters", "BenchVehicles"}) {
        text += std::string(section) + "_Begin\r\n";
        for (int k = 0; k < 400; ++k)
            text += "  Item" + std::to_string(k) + " [#damage: 12.5, #rateOfFire: 0.125, #name: Rifle Mark" + std::to_string(k) +
                    ", #ammo: 30, #muzzle: [0.0, 1.5, -2.25], #automatic: true, #sound: Weapons/Rifle]\r\n";
        text += std::string(section) + "_End\r\n";
    }
    return text;
}

// Converts an entry and everything nested in it by recursion, keeping each value's type, so the
// JSON parser gets the same numbers, strings and booleans to read.
nlohmann::json ToJson(const DicEntry& e) {
    switch (e.type) {
        case EntryType::BOOL: return e.b();
        case EntryType::INT: return e.i();
        case EntryType::FLOAT: return e.f();
        case EntryType::STRING: return e.s();
        case EntryType::LIST: {
            nlohmann::json a = nlohmann::json::array();
            for (const DicEntry& i : *e.l()) a.push_back(ToJson(i));
            return a;
        }
        case EntryType::DICT: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [k, v] : *e.d()) o[k] = ToJson(v);
            return o;
        }
    }
    // Reached only by a type without a case above, which becomes a JSON null.
    return nullptr;
}

// Built on the first call and kept for the life of the program, so every benchmark here works on
// the same bytes.
const std::string& Text() {
    static const std::string text = ContentText();
    return text;
}

// Made from the parsed data text, not written by hand, so the two formats cannot drift apart in
// content. The indent of two spaces adds whitespace, which counts towards the JSON's size.
const std::string& Json() {
    static const std::string json = [] {
        Dictionary d;
        TextLoader::LoadText(Text(), d);
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [k, v] : d) o[k] = ToJson(v);
        return o.dump(2);
    }();
    return json;
}

void BM_DataTextParse(benchmark::State& state) {
    for (auto _ : state) {
        // A new dictionary each pass, so the figure includes building all the entries and freeing
        // them again.
        Dictionary d;
        TextLoader::LoadText(Text(), d);
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_DataTextParse);

void BM_DataTextSameContentAsJsonNlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(Json());
        benchmark::DoNotOptimize(j);
    }
    // The rate counts the JSON's own bytes, so it does not compare directly with the data text's
    // rate. The two size counters allow the conversion: if the JSON were twice as long, equal
    // bytes per second would mean half the content per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Json().size()));
    state.counters["text_bytes"] = static_cast<double>(Text().size());
    state.counters["json_bytes"] = static_cast<double>(Json().size());
}
BENCHMARK(BM_DataTextSameContentAsJsonNlohmann);

struct BenchWeaponData {
    float damage = 0.0f;
    float rateOfFire = 0.0f;
    std::string name;
    int ammo = 0;
    Vector3 muzzle;
    bool automatic = false;
    std::string sound;
    static void DescribeFields(FieldTable& f) {
        // These names must match the record keys written by ContentText, without their leading
        // '#'. A field added to the struct is filled only if it is listed here and present in the
        // records.
        f.Add("damage", &BenchWeaponData::damage)
            .Add("rateOfFire", &BenchWeaponData::rateOfFire)
            .Add("name", &BenchWeaponData::name)
            .Add("ammo", &BenchWeaponData::ammo)
            .Add("muzzle", &BenchWeaponData::muzzle)
            .Add("automatic", &BenchWeaponData::automatic)
            .Add("sound", &BenchWeaponData::sound);
    }
};

void BM_ParseDictionaryToClass(benchmark::State& state) {
    Dictionary d;
    TextLoader::LoadText(Text(), d);
    // A reference into the parsed dictionary, which therefore has to stay alive for the whole
    // loop. Parsing is done before the timing, so only record filling is measured.
    const Dictionary& weapons = *d.Get("BenchWeapons").d();
    for (auto _ : state) {
        for (const auto& [name, entry] : weapons) {
            // A fresh record for each entry, so no value carries over from the one before.
            BenchWeaponData record;
            GenericFunctionsScript::ParseDictionaryToClass(*entry.d(), record);
            benchmark::DoNotOptimize(record);
        }
    }
    // Counted per record: one pass over the section is 400 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * weapons.size()));
}
BENCHMARK(BM_ParseDictionaryToClass);

// Taking a saved shop list into the owned items (merged without duplicates): linear in the
// list's length, so even a list no real save holds cannot stall the start.
void BM_MergeSavedShopList(benchmark::State& state) {
    Dictionary globals;
    auto items = std::make_shared<EntryList>();
    for (int64_t k = 0; k < state.range(0); ++k) items->emplace_back("ShopItem" + std::to_string(k));
    globals.Set("BoughtShopItems", DicEntry(items));
    std::vector<std::string> owned;
    // The key holds the address of the owned list, so that list must outlive it and be changed in
    // place.
    const GlobalKey key{"BoughtShopItems", &owned, GlobalKey::ListRule::Merge};
    for (auto _ : state) {
        // ShopItem3 is also in the saved list, so each pass meets one duplicate: 10000 saved items
        // leave 10000 owned, not 10001. Without this reset, later passes would find everything
        // owned already and time only the duplicate check.
        owned = {"ShopItem3"};
        key.CopyIn(globals);
        benchmark::DoNotOptimize(owned.data());
    }
}
// The sizes grow by 8 and then 12.5 times. Linear merging should show about the same growth in
// time, while a search of the whole list per item would show about 64 and 156 times.
BENCHMARK(BM_MergeSavedShopList)->Arg(10000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rv
