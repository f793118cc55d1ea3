// The vehicle model description: parts, wheels named the way cars find them, and faults that name
// their line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "vehicles/VehicleModelBuilder.h"

namespace rv::test {
namespace {

using json = nlohmann::ordered_json;

// Builds one small valid model from text, parses the JSON stored under its name and checks the
// tree from the body down to its children.
TEST(VehicleModelBuilderTest, BuildsABodyWithItsColliderPartsAndNamedWheels) {
    auto out = VehicleModelBuilder::Build(
        "# a cart\n"
        "model Cart a small cart\n"
        "collider 0 0.5 0 1 0.8 2\n"
        "part Seat cube 0 0.6 0 1 0.2 1 0.5 0.5 0.5\n"
        "wheels 0.3 0.2 0.5 0.8 -0.7 -1.2\n"
        "smoke 0 0.8 0.7\n",
        "Models.txt");
    // Ends the test here when the model is missing, so the lines below don't parse a text that was
    // never built.
    ASSERT_EQ(out.count("Cart"), 1u);
    json t = json::parse(out["Cart"]);
    const json& body = t["children"][0];
    EXPECT_EQ(body["name"], "Cart");
    EXPECT_EQ(body["components"][0]["type"], "BoxCollider");
    std::vector<std::string> names;
    for (const json& c : body["children"]) names.push_back(c["name"]);
    // Order and count matter as well as names. The wheels line gives one front axle at 0.8 and
    // rear axles at -0.7 and -1.2, so the rear pairs are numbered 1 and 2.
    const std::vector<std::string> expected = {"CartSeat", "CartWheelLF", "CartWheelRF", "CartWheelLB1",
                                               "CartWheelRB1", "CartWheelLB2", "CartWheelRB2", "CartSmoke"};
    EXPECT_EQ(names, expected);
    // A wheel's pivot stands at its radius on the left or right of the track.
    EXPECT_DOUBLE_EQ(body["children"][1]["position"][0].get<double>(), -0.5);
    // Child 1 is CartWheelLF: its x is the third wheels number, 0.5, negated for the left side,
    // and its y the first, 0.3.
    EXPECT_DOUBLE_EQ(body["children"][1]["position"][1].get<double>(), 0.3);
}

TEST(VehicleModelBuilderTest, FaultsNameTheirLine) {
    // Pairs a faulty text with a fragment its error message must contain; the second case, for
    // example, gives the collider five numbers instead of six.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"part Seat cube 0 0 0 1 1 1 1 1 1\n", "line 1"},
        {"model A\ncollider 0 0 0 1 1\n", "line 2"},
        {"model A\ncollider 0 0 0 1 1 1\npart Seat pyramid 0 0 0 1 1 1 1 1 1\n", "unknown shape"},
        {"model A\ncollider 0 0 0 1 1 1\nwheels 0.3 0.2 0.5 1\n", "rear axles"},
        {"model A\npart Seat cube 0 0 0 1 1 1 1 1 1\n", "no collider"},
        {"model A\ncollider 0 0 0 1 1 1\nmodel A\ncollider 0 0 0 1 1 1\n", "twice"},
        {"model A\nhorn loud\n", "unknown line"},
    };
    for (const Case& c : cases) {
        try {
            VehicleModelBuilder::Build(c.text, "Models.txt");
            // Reached only when Build returns without throwing; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Models.txt"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rv::test
