/*
 * Checks how template JSON becomes live objects and how faulty JSON is reported. Good templates go
 * through Resources and are instantiated into a World, where the fields of TestGadget are read
 * back. Bad ones are handed as text to TemplateParser, which has to throw a ContentError with the
 * file and the JSON pointer. The closing tests cover the path rules and the root search in
 * Resources that template loading relies on.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// A kind with one field of each sort, for the loader.
struct TestGadget : Component {
    bool armed = false;
    int charges = 0;
    float speed = 0.0f;
    std::string label;
    Vector3 offset;
    Color tint;
    Quaternion aim;
    std::vector<std::string> tags;
    Ref<SceneObject> muzzle;
    // Left out of DescribeFields, so content cannot set it. Since charges defaults to 0 and the
    // gun's template gives 3, a true value proves that the fields were filled before Awake ran.
    bool awokenWithFields = false;
    void Awake() override { awokenWithFields = charges != 0; }
    // Ties each JSON name to a member, whose type decides what the JSON may hold: charges is an
    // int, so 1.5 is refused. A name without an entry here, such as "charge", is an unknown field
    // error.
    static void DescribeFields(FieldTable& f) {
        f.Add("armed", &TestGadget::armed)
            .Add("charges", &TestGadget::charges)
            .Add("speed", &TestGadget::speed)
            .Add("label", &TestGadget::label)
            .Add("offset", &TestGadget::offset)
            .Add("tint", &TestGadget::tint)
            .Add("aim", &TestGadget::aim)
            .Add("tags", &TestGadget::tags)
            .Add("muzzle", &TestGadget::muzzle);
    }
};
// Without the registration, "type": "TestGadget" in the content would be an unknown component
// type.
RV_REGISTER_COMPONENT(TestGadget);

Resources TestResources() { return Resources({std::string(RAVOZI_TEST_DATA) + "/templates"}); }

TEST(Template, InstantiatesTreeWithFieldsBeforeAwake) {
    Resources res = TestResources();
    World world;
    auto t = res.LoadTemplate("Test/Gun");
    SceneObject* gun = t->Instantiate(world, Vector3{1, 2, 3}, Quaternion::identity());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->name(), "Gun");
    EXPECT_EQ(gun->transform().position(), (Vector3{1, 2, 3}));
    auto* g = gun->GetComponent<TestGadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->awokenWithFields);
    EXPECT_TRUE(g->armed);
    EXPECT_EQ(g->charges, 3);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->label, "pistol");
    EXPECT_EQ(g->offset, (Vector3{0, 1, 0}));
    // Colour channels run from 0 to 1: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(g->tint.g, 0x80 / 255.0f, 1e-6);
    // The angle passes through a quaternion and back, which rounds, hence the tolerance.
    EXPECT_NEAR(g->aim.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(g->tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(g->muzzle);
    EXPECT_EQ(g->muzzle->name(), "Muzzle");
    // The reference has to lead to the muzzle made for this very instance, so it is compared with
    // the object found by path.
    EXPECT_EQ(gun->transform().Find("Barrel/Muzzle")->gameObject(), g->muzzle.get());
}

TEST(Template, NestedInstanceWithOverridesAndExtraChildren) {
    Resources res = TestResources();
    World world;
    SceneObject* rack = res.LoadTemplate("Test/Rack")->Instantiate(world);
    Transform* left = rack->transform().Find("LeftGun");
    Transform* right = rack->transform().Find("RightGun");
    ASSERT_TRUE(left && right);
    auto* lg = left->gameObject()->GetComponent<TestGadget>();
    auto* rg = right->gameObject()->GetComponent<TestGadget>();
    // The left gun has no override of charges and keeps the 3 of the gun template. On the right an
    // override replaces just the fields it names, so charges becomes 9 while label stays.
    EXPECT_EQ(lg->charges, 3);
    EXPECT_EQ(rg->charges, 9);           // overridden
    EXPECT_EQ(rg->label, "pistol");      // kept
    EXPECT_EQ(right->localPosition(), (Vector3{2, 0, 0}));
    EXPECT_NE(right->Find("Scope"), nullptr);  // child added on the instance
    // The override of a child component reached the nested child only on the right gun.
    EXPECT_FLOAT_EQ(right->Find("Barrel/Muzzle")->gameObject()->GetComponent<TestGadget>()->speed, 7.0f);
    // Zero is the default of speed, so an override that leaked from the right gun into shared
    // template data would show up here as 7.
    EXPECT_FLOAT_EQ(left->Find("Barrel/Muzzle")->gameObject()->GetComponent<TestGadget>()->speed, 0.0f);
    // Object fields inside a nested template point below that template's own root.
    EXPECT_EQ(rg->muzzle.get(), right->Find("Barrel/Muzzle")->gameObject());
}

struct BadCase {
    const char* name;
    const char* json;
    const char* expected;  // fragment of the error
};

class TemplateErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(TemplateErrors, NameTheFileAndThePointer) {
    Resources res = TestResources();
    // A plain try block instead of EXPECT_THROW, because both the message and file() of the caught
    // error are inspected.
    try {
        // The JSON is passed in directly; the path is what the errors are expected to quote.
        TemplateParser(res).ParseTemplateText(GetParam().json, "Prefabs/Bad.json", "Bad");
        FAIL() << "no error for " << GetParam().name;
    } catch (const ContentError& e) {
        // Matching a fragment lets a case leave out the leading file name and spell out just the
        // part it is about.
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
        // The outer file is named even when the trouble lies in a template it refers to, as in the
        // missing template and cycle cases.
        EXPECT_EQ(e.file(), "Prefabs/Bad.json");
    }
}

// Pointers count array elements from zero, so "/children/0/position" is the position of the first
// child. In the cycle case the text refers to CycleA, which leads to CycleB and back, and the
// message lists that chain in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadCase{"unknown kind", R"({"components":[{"type":"NoSuchThing"}]})",
                "Prefabs/Bad.json: /components/0/type: unknown component type \"NoSuchThing\""},
        BadCase{"unknown field", R"({"components":[{"type":"TestGadget","charge":1}]})",
                "/components/0/charge: unknown field \"charge\" of TestGadget"},
        BadCase{"wrong kind", R"({"components":[{"type":"TestGadget","charges":1.5}]})",
                "/components/0/charges: field \"charges\" expects an integer, found a number"},
        BadCase{"short vector", R"({"children":[{"position":[1,2]}]})", "/children/0/position: expected [x, y, z]"},
        BadCase{"bad colour", R"({"components":[{"type":"TestGadget","tint":"#12"}]})", "/components/0/tint"},
        BadCase{"unknown member", R"({"colour":1})", "/colour: unknown member \"colour\""},
        BadCase{"unknown layer", R"({"layer":"Nowhere"})", "/layer: unknown layer \"Nowhere\""},
        BadCase{"missing template", R"({"children":[{"template":"Test/Missing"}]})",
                "/children/0/template: in template \"Test/Missing\": Prefabs/Test/Missing.json: file not found"},
        BadCase{"escaping template path", R"({"children":[{"template":"../secrets"}]})",
                "/children/0/template: refused template path"},
        BadCase{"cycle", R"({"children":[{"template":"Test/CycleA"}]})", "template cycle: Test/CycleA -> Test/CycleB -> Test/CycleA"},
        BadCase{"override on plain node", R"({"overrides":[]})", "/overrides: overrides belong to a template instance"},
        BadCase{"override of absent kind",
                R"({"children":[{"template":"Test/Plain","overrides":[{"type":"TestGadget","fields":{"charges":1}}]}]})",
                "/children/0/overrides/0/type: no TestGadget on \"Plain\" to override"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "unknown
        // kind" becomes "unknown_kind". Two cases must not end up with the same name after this
        // replacement.
        std::string n = info.param.name;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Resources, RefusesPathsThatLeaveTheContentFolder) {
    // Any ".." segment is refused, even in "a/..", which climbs no higher than the root itself.
    // Empty segments, backslashes, drive letters and absolute paths are refused too.
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a//b", "", "a\\b", "C:/x", "a/.."})
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    // Two dots inside a longer name are no parent step, so "file..name" passes.
    for (const char* good : {"Prefabs/A.json", "a/b/c.txt", "file..name"}) EXPECT_TRUE(Resources::IsSafePath(good)) << good;
    Resources res = TestResources();
    // The root ends in "templates", so this path leads back to the very file the next line reads.
    // It is refused for its form, not because nothing is there.
    EXPECT_FALSE(res.ReadText("../templates/Prefabs/Test/Gun.json"));
    EXPECT_TRUE(res.ReadText("Prefabs/Test/Gun.json"));
}

TEST(Resources, LaterRootsFillInWhatTheFirstLacks) {
    // The first root does not exist, which is no error: the search simply moves on to the next.
    Resources res({"/nonexistent-root", std::string(RAVOZI_TEST_DATA) + "/templates"});
    EXPECT_TRUE(res.Resolve("Prefabs/Test/Gun.json"));
}

}  // namespace
}  // namespace rv
