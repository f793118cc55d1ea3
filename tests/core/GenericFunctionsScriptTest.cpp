// Records filled by name take enumeration members by name too, and refuse a name that is none of
// them; what stands under a point is found by a short ray down.
#include <gtest/gtest.h>

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GenericFunctionsScript.h"
#include "core/TextLoader.h"
#include "platform/physics/PhysicsFixture.h"

namespace rv {
namespace {

struct ModeRecord {
    enum class MODE { Walk, Drive, Fly };
    MODE mode = MODE::Walk;
    int speed = 1;
    static void DescribeFields(FieldTable& f) {
        // The names carry no numbers, so their order has to follow the order of the enumeration. A
        // member added to MODE needs its name at the same place here.
        f.AddEnum("mode", &ModeRecord::mode, {"Walk", "Drive", "Fly"}).Add("speed", &ModeRecord::speed);
    }
};

// Wraps the fields in a one-entry block, so they pass through the real text reader and arrive with
// the types it gives them. The record starts from its defaults, and keys that are absent leave
// them alone.
ModeRecord Filled(const std::string& entry) {
    Dictionary d;
    TextLoader::LoadText("Modes_Begin\n  One [" + entry + "]\nModes_End\n", d, "modes.txt");
    ModeRecord r;
    return GenericFunctionsScript::ParseDictionaryToClass(*d.Get("Modes").d()->Get("One").d(), r);
}

TEST(GenericFunctionsScript, AnEnumerationMemberIsFilledByItsExactName) {
    EXPECT_EQ(Filled("#mode:Fly, #speed:3").mode, ModeRecord::MODE::Fly);
    EXPECT_EQ(Filled("#speed:3").mode, ModeRecord::MODE::Walk);  // no key: the creation default
    struct Bad {
        const char* entry;
        const char* message;
    };
    // The reader types 2 as an int, so the third case fails on reading a string, before any name
    // is compared.
    for (const Bad& b : {Bad{"#mode:Swim", "\"Swim\" is not a member of mode (Walk, Drive, Fly)"},
                         Bad{"#mode:fly", "\"fly\" is not a member of mode"},  // case matters
                         Bad{"#mode:2", "Got uninitialized string"}}) {
        try {
            Filled(b.entry);
            ADD_FAILURE() << b.entry << " was taken";
        } catch (const EntryError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.entry << ": " << e.what();
        }
    }
}

using GetParentBelowTest = test::PhysicsFixture;

TEST_F(GetParentBelowTest, FindsWhatStandsUnderAPointWithinAHundredMetres) {
    SceneObject* floor = Floor();
    SceneObject* crate = Box("Crate", {5, 0.5f, 0}, {1, 1, 1});
    struct Case {
        const char* what;
        Vector3 point;
        SceneObject* expected;
    };
    // The crate is 1 high with its centre at 0.5, so its top is at y = 1 and a point lying right
    // on it must still find it. The heights 99 and 101 sit on either side of the ray's reach of
    // 100.
    const Case cases[] = {
        {"standing on the floor", {0, 0, 0}, floor},
        {"on top of the crate", {5, 1, 0}, crate},
        {"high above the floor", {0, 99, 0}, floor},
        {"too high above it", {0, 101, 0}, nullptr},
        {"beside the floor's edge", {60, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        Transform* below = GenericFunctionsScript::GetParentBelow(world, c.point);
        // Nothing below comes back as a null transform, which is turned into a null object so that
        // hits and misses compare the same way.
        EXPECT_EQ(below ? below->gameObject() : nullptr, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace rv
