/*
 * Loads input assets from JSON and checks the resulting maps, actions, bindings and control
 * schemes, then lookup by name, refusal of bad text, switching on and off, and destruction.
 * LoadControls supplies a ready asset, while the malformed cases assemble their own text and pass
 * it to FromJson. Input takes two steps to reach an action: InputDriver sends a change and Tick
 * runs the frame that applies it. An action reacts only while enabled, so the switching tests
 * depend on the order of Enable, Press and Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/input/InputActionReference.h"
#include "tests/platform/input/InputFixture.h"
#include "tests/platform/system/NestedJson.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputActionAssetTest : public InputFixture {};

// Qualifies each action with its map's name, because "Use" occurs in two maps and the bare name
// could not show which one came first.
std::vector<std::string> Names(const std::vector<std::shared_ptr<InputAction>>& actions) {
    std::vector<std::string> names;
    for (const auto& action : actions) {
        names.push_back(action->actionMap()->name() + "/" + action->name());
    }
    return names;
}

TEST_F(InputActionAssetTest, LoadsMapsActionsBindingsAndSchemesFromJson) {
    auto asset = LoadControls();
    EXPECT_EQ(asset->name(), "Controls");
    ASSERT_EQ(asset->actionMaps().size(), 2u);
    EXPECT_EQ(Names(asset->Actions()),
              (std::vector<std::string>{"Main/Move", "Main/Look", "Main/Jump", "Main/Use", "UI/Navigate", "UI/Use"}));

    const auto move = asset->FindActionMap("Main", true)->FindAction("Move", true);
    EXPECT_EQ(move->type(), InputActionType::Value);
    EXPECT_EQ(move->expectedControlType(), "Vector2");
    // A composite is stored flat among the ordinary bindings: its head is at index 0, its "left"
    // part at index 3, and index 5 is a separate binding of the Gamepad group.
    ASSERT_EQ(move->bindings().size(), 6u);
    const InputBinding& head = move->bindings()[0];
    EXPECT_TRUE(head.isComposite);
    EXPECT_EQ(head.name, "WASD");
    EXPECT_TRUE(move->bindings()[3].isPartOfComposite);
    EXPECT_EQ(move->bindings()[3].name, "left");
    EXPECT_EQ(move->bindings()[3].effectivePath(), "<Keyboard>/a");
    // With no override set, effectivePath() above falls back to the path from the JSON.
    EXPECT_FALSE(move->bindings()[3].overridePath.has_value());
    EXPECT_EQ(move->bindings()[5].groups, "Gamepad");
    EXPECT_EQ(asset->FindAction("Jump")->type(), InputActionType::Button);
    EXPECT_EQ(asset->FindAction("UI/Navigate")->type(), InputActionType::PassThrough);
    EXPECT_EQ(asset->FindActionMap("Main")->asset(), asset);

    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->controlSchemes()[0].name, "Keyboard&Mouse");
    EXPECT_TRUE(asset->controlSchemes()[0].devices[1].isOptional);
    EXPECT_EQ(asset->controlSchemes()[1].devices[0].devicePath, "<Gamepad>");
}

TEST_F(InputActionAssetTest, FindsByNameAcrossMapsWithOrWithoutThrowing) {
    auto asset = LoadControls();
    EXPECT_EQ(asset->FindAction("use")->actionMap()->name(), "Main") << "first match in asset order, any case";
    EXPECT_EQ(asset->FindAction("UI/Use")->actionMap()->name(), "UI");
    EXPECT_EQ(asset->FindAction("Fly"), nullptr);
    // A qualified name is not retried without its map: "Use" exists in two maps, yet an unknown
    // map name still finds nothing.
    EXPECT_EQ(asset->FindAction("Nowhere/Use"), nullptr);
    EXPECT_EQ(asset->FindActionMap("Menus"), nullptr);
    // Navigate exists in the UI map, but a search on a map covers that map's own actions only.
    EXPECT_EQ(asset->FindActionMap("Main")->FindAction("Navigate"), nullptr);
    EXPECT_THROW(asset->FindAction("Fly", true), ArgumentError);
    EXPECT_THROW(asset->FindActionMap("Menus", true), ArgumentError);
    EXPECT_THROW(asset->FindActionMap("Main")->FindAction("Navigate", true), ArgumentError);
}

TEST_F(InputActionAssetTest, MalformedAssetsAreRefusedWithClearErrors) {
    // Wraps two JSON fragments into an asset with the single map "Main", so that each case spells
    // out only the part that matters. For example, map(jump, "") gives a map with one action and
    // an empty binding list.
    auto map = [](const std::string& actions, const std::string& bindings) {
        return R"({"maps":[{"name":"Main","actions":[)" + actions + R"(],"bindings":[)" + bindings + "]}]}";
    };
    const std::string jump = R"({"name":"Jump","type":"Button"})";
    // The type may be left out: the load at the end of this test succeeds with this action.
    const std::string move = R"({"name":"Move"})";
    // The head of a composite. Cases append a part after a comma, since a part belongs to the
    // composite head that precedes it.
    const std::string head = R"({"name":"WASD","path":"2DVector","action":"Move","isComposite":true})";
    struct Case {
        const char* what;
        std::string json;
    };
    // Maps "A" and "a" clash because names are compared without regard to case. Of the two nested
    // documents, the deeper one would exhaust the stack of a parser that recursed without a limit,
    // so it has to end in the same error as the shallower one.
    const Case argumentErrors[] = {
        {"not JSON", "{\"maps\": ["},
        {"number beyond the double range", R"({"name":1e999})"},
        {"number beyond the double range in a map", R"({"maps":[{"name":"A","actions":[{"x":-1e400}]}]})"},
        {"not an object", "[]"},
        {"maps not an array", R"({"maps": {}})"},
        {"map without a name", R"({"maps":[{"actions":[]}]})"},
        {"two maps of one name", R"({"maps":[{"name":"A"},{"name":"a"}]})"},
        {"unknown action type", map(R"({"name":"Jump","type":"Trigger"})", "")},
        {"two actions of one name", map(jump + "," + jump, "")},
        {"binding to an unknown action", map(jump, R"({"path":"<Keyboard>/space","action":"Fly"})")},
        {"flag that is not a bool", map(jump, R"({"path":"<Keyboard>/space","action":"Jump","isComposite":1})")},
        {"part without a composite",
         map(move, R"({"name":"up","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true})")},
        {"unknown composite", map(move, R"({"name":"X","path":"3DVector","action":"Move","isComposite":true})")},
        {"unknown part", map(move, head + R"(,{"name":"forward","path":"<Keyboard>/w","isPartOfComposite":true})")},
        {"unknown processor", map(R"({"name":"Look","processors":"Smooth"})", "")},
        {"nested 300 deep", NestedJson(300)},
        {"nested 200,000 deep", NestedJson(200'000)},
    };
    for (const Case& c : argumentErrors) {
        EXPECT_THROW(InputActionAsset::FromJson(c.json), ArgumentError) << c.what;
    }
    // An interaction is reported with an error type of its own, which separates an unsupported
    // feature from malformed text.
    EXPECT_THROW(
        InputActionAsset::FromJson(map(jump, R"({"path":"<Keyboard>/space","action":"Jump","interactions":"Hold"})")),
        NotSupportedError);

    // A part may leave its action to the composite's.
    auto asset = InputActionAsset::FromJson(
        map(move, head + R"(,{"name":"up","path":"<Keyboard>/w","isPartOfComposite":true})"));
    // Index 0 is the composite's head and index 1 the part, whose JSON names no action; it took
    // "Move" from the head.
    EXPECT_EQ(asset->FindAction("Move")->bindings()[1].action, "Move");
}

// Follows one held key through partial and repeated switching, using Jump's phase and its count of
// cancels to show whether a call really did something.
TEST_F(InputActionAssetTest, MapsAndActionsSwitchAndAlreadyMatchingSwitchesDoNothing) {
    auto asset = LoadControls();
    auto main = asset->FindActionMap("Main", true);
    auto jump = main->FindAction("Jump", true);
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_FALSE(asset->enabled()) << "a new asset has every map disabled";
    EXPECT_FALSE(jump->triggered());

    main->Enable();
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(asset->FindActionMap("UI")->enabled());
    // Space has been down since before the map was enabled, and a button action needs a fresh
    // press, so the key goes up and down again.
    InputDriver::Release(Key("space"));
    InputDriver::Press(Key("space"));
    Tick();
    ASSERT_EQ(jump->phase(), InputActionPhase::Performed);
    main->Enable();
    EXPECT_EQ(jump->phase(), InputActionPhase::Performed) << "enabling an enabled map keeps its actions' state";

    int cancels = 0;
    // The counter's address doubles as the key under which the handler is registered.
    jump->canceled.Add(&cancels, [&](InputAction::CallbackContext) { ++cancels; });
    // Switching off one action leaves the map partly enabled, the case where Enable must act on
    // Look without restarting Jump.
    asset->FindAction("Look")->Disable();
    main->Enable();
    EXPECT_TRUE(asset->FindAction("Look")->enabled()) << "enabling a partly enabled map enables the rest";
    EXPECT_EQ(jump->phase(), InputActionPhase::Performed);

    // Jump is still held here, so disabling cancels it once. The second Disable finds nothing
    // enabled and must not raise canceled again.
    asset->Disable();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(main->enabled());
    asset->Disable();
    EXPECT_EQ(cancels, 1);
}

// Unlike Disable, destruction ends a held action without raising canceled. The action and its map
// are still used after the asset is gone, so both must outlive it.
TEST_F(InputActionAssetTest, DestroyingTheAssetStopsItsActionsQuietly) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    auto main = jump->actionMap();
    int cancels = 0;
    jump->canceled.Add(&cancels, [&](InputAction::CallbackContext) { ++cancels; });
    InputDriver::Press(Key("space"));
    Tick();

    Object::DestroyImmediate(asset.Get());
    EXPECT_FALSE(asset);
    EXPECT_FALSE(jump->enabled());
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(main->asset());
    // The key really goes up, but the action is disabled by now and must not report the release.
    InputDriver::Release(Key("space"));
    Tick();
    EXPECT_FALSE(jump->WasReleasedThisFrame());
}

TEST_F(InputActionAssetTest, ReferencesNameAnActionAndHaveTheirOwnLiveness) {
    auto asset = LoadControls();
    auto reference = ScriptableObject::CreateInstance<InputActionReference>();
    reference->Set(asset, "UI", "Use");
    EXPECT_EQ(reference->action(), asset->FindAction("UI/Use"));
    EXPECT_EQ(reference->asset(), asset);
    // Jump exists in the asset, but in the Main map; the lookup is confined to the map that is
    // named.
    EXPECT_THROW(reference->Set(asset, "UI", "Jump"), ArgumentError);
    EXPECT_THROW(reference->Set(Ref<InputActionAsset>(), "UI", "Use"), ArgumentNullError);

    // A reference may also wrap an action that belongs to no asset, or no action at all; in
    // neither case does creating it throw.
    auto loose = InputActionReference::Create(std::make_shared<InputAction>("Loose"));
    EXPECT_EQ(loose->action()->name(), "Loose");
    EXPECT_FALSE(loose->asset());
    EXPECT_EQ(InputActionReference::Create(nullptr)->action(), nullptr);

    // Destroying the reference must not reach through to the asset it names.
    Object::DestroyImmediate(reference.Get());
    EXPECT_FALSE(reference);
    EXPECT_TRUE(asset) << "the asset lives on";
}

}  // namespace
}  // namespace corvane::testing
