/*
 * Holds ComponentCast to the results of dynamic_cast for five components on one object. Each round
 * puts six target types to every component, so hits and misses alternate, and the later rounds
 * repeat questions already answered. The closing checks cover null and the typed lookups of
 * SceneObject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ComponentCast.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

class Vehicleish : public Component {};
class Truckish final : public Vehicleish {};
class Crateish : public Component {};
// Has no tie to Component, so reaching it from a Component pointer takes a cross-cast through the
// concrete type.
struct Hittable {
    virtual ~Hittable() = default;
    int hits = 0;
};
// The Hittable part lies at a different address from the Component part, so a cast that merely
// reinterpreted the pointer would fail here.
class Barrelish : public Crateish, public Hittable {};

// Answers are remembered per concrete type: asking about many kinds, over and over and in
// any order, must give what dynamic_cast gives, for kinds derived, unrelated or beside Component.
TEST(ComponentCast, GivesWhatDynamicCastGivesForEveryKindAskedAgainAndAgain) {
    World world;
    SceneObject* o = world.CreateObject("Things");
    // Braced initialisers run left to right; the checks below rely on all[1] being the Truckish
    // and all[3] the Barrelish.
    std::vector<Component*> all = {o->AddComponent<Vehicleish>(), o->AddComponent<Truckish>(), o->AddComponent<Crateish>(),
                                   o->AddComponent<Barrelish>(), o->AddComponent<Component>()};
    for (int round = 0; round < 3; ++round) {
        for (Component* c : all) {
            SCOPED_TRACE(std::string(typeid(*c).name()) + " round " + std::to_string(round));
            EXPECT_EQ(ComponentCast<Vehicleish>(c), dynamic_cast<Vehicleish*>(c));
            EXPECT_EQ(ComponentCast<Truckish>(c), dynamic_cast<Truckish*>(c));
            EXPECT_EQ(ComponentCast<Crateish>(c), dynamic_cast<Crateish*>(c));
            EXPECT_EQ(ComponentCast<Barrelish>(c), dynamic_cast<Barrelish*>(c));
            EXPECT_EQ(ComponentCast<Hittable>(c), dynamic_cast<Hittable*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    }
    EXPECT_EQ(ComponentCast<Vehicleish>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(o->GetComponent<Truckish>(), all[1]);
    EXPECT_EQ(o->GetComponent<Hittable>(), dynamic_cast<Hittable*>(all[3]));
    // The Vehicleish itself and the Truckish derived from it.
    EXPECT_EQ(o->GetComponents<Vehicleish>().size(), 2u);
}

}  // namespace
}  // namespace rv
