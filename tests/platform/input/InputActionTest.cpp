/*
 * Drives actions through simulated devices and checks their phases, per-frame flags, values and
 * callbacks for button, value and pass-through types. The usual path is InputDriver, then Tick,
 * then a read of the action: a tick is one frame, and the this-frame flags describe the latest one
 * only. PhaseJournal collects the callbacks in order, while Flags takes a snapshot of the four
 * booleans. The last test needs no device and feeds values straight into parsed processor lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/input/InputAction.h"
#include "tests/platform/input/InputFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Records the phases an action's callbacks report, in order.
struct PhaseJournal {
    // The handlers capture this and use it as their key, so a journal has to stay at the address
    // where it was built.
    explicit PhaseJournal(InputAction& action) : action(action) {
        action.started.Add(this, [this](InputAction::CallbackContext c) { Record("started", c); });
        action.performed.Add(this, [this](InputAction::CallbackContext c) { Record("performed", c); });
        action.canceled.Add(this, [this](InputAction::CallbackContext c) { Record("canceled", c); });
    }
    // Takes the handlers off again, since they point into this object. The action is held by
    // reference and must therefore outlive the journal; the tests ensure that by declaring the
    // journal after the action.
    ~PhaseJournal() {
        action.started.Remove(this);
        action.performed.Remove(this);
        action.canceled.Remove(this);
    }
    void Record(const char* name, const InputAction::CallbackContext& context) {
        entries.emplace_back(name);
        controls.push_back(context.control());
    }
    // Hands over the phases recorded since the last call and leaves the list empty, so each
    // expectation covers only what happened in between. The controls list is not emptied and keeps
    // growing.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    InputAction& action;
    std::vector<std::string> entries;
    std::vector<InputControl*> controls;
};

// Groups the four per-frame answers so that one EXPECT_EQ compares them together and no unexpected
// flag goes unnoticed.
struct FrameFlags {
    bool pressed;
    bool released;
    bool triggered;
    bool held;
    friend bool operator==(const FrameFlags&, const FrameFlags&) = default;
};

// The values are matched to the fields by position, and since they are all bool, a swapped pair
// would still compile. Keep this order in step with FrameFlags.
FrameFlags Flags(const InputAction& action) {
    return {action.WasPressedThisFrame(), action.WasReleasedThisFrame(), action.triggered(), action.IsPressed()};
}

class InputActionTest : public InputFixture {};

TEST_F(InputActionTest, ButtonIsPressedAndPerformedOnceThenHeldThenReleased) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    PhaseJournal journal(*jump);

    // Held for two frames: the first tick sees the press, the second sees it still down, and the
    // third sees the release.
    InputDriver::Hold(Key("space"), 2);
    Tick();
    EXPECT_EQ(Flags(*jump), (FrameFlags{true, false, true, true}));
    EXPECT_EQ(jump->phase(), InputActionPhase::Performed);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"started", "performed"}));
    EXPECT_EQ(journal.controls.back(), &Key("space"));

    Tick();
    EXPECT_EQ(Flags(*jump), (FrameFlags{false, false, false, true})) << "held: neither pressed nor performed again";
    EXPECT_TRUE(journal.Take().empty());

    Tick();
    EXPECT_EQ(Flags(*jump), (FrameFlags{false, true, false, false}));
    EXPECT_EQ(jump->phase(), InputActionPhase::Waiting);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"canceled"}));

    // Down and up within one frame: both edges are seen.
    InputDriver::Press(Pad("buttonSouth"));
    InputDriver::Release(Pad("buttonSouth"));
    Tick();
    // Both edges and the trigger are reported, yet held is false because the button is up again
    // when the frame ends.
    EXPECT_EQ(Flags(*jump), (FrameFlags{true, true, true, false}));
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"started", "performed", "canceled"}));
}

TEST_F(InputActionTest, ValueActionPerformsOnEveryChangeAndCancelsAtRest) {
    auto asset = LoadControls();
    auto look = Enabled(asset, "Look");
    PhaseJournal journal(*look);

    InputDriver::Set(Pad("rightStick"), Vector2(0.3f, 0.0f));
    Tick();
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2(0.3f, 0.0f));
    // A value action performs on a change of value, however small the deflection, whereas the
    // pressed flag needs the press point. That point lies between the 0.3 used here and the 0.8
    // used below.
    EXPECT_EQ(Flags(*look), (FrameFlags{false, false, true, false})) << "performed below the press point";
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"started", "performed"}));

    Tick();
    EXPECT_FALSE(look->triggered()) << "an unchanged value performs no more";
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2(0.3f, 0.0f));

    InputDriver::Set(Pad("rightStick"), Vector2(0.0f, -0.8f));
    Tick();
    EXPECT_EQ(Flags(*look), (FrameFlags{true, false, true, true}));
    // The action was already in progress, so a new value brings performed without another started.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"performed"}));

    // A zero vector is the rest position; it ends the action with canceled rather than one more
    // performed.
    InputDriver::Set(Pad("rightStick"), Vector2());
    Tick();
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2());
    EXPECT_EQ(look->phase(), InputActionPhase::Waiting);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"canceled"}));
}

TEST_F(InputActionTest, MouseDeltaAddsUpWithinAFrameAndLastsOneFrame) {
    auto asset = LoadControls();
    auto look = Enabled(asset, "Look");

    // Moves in one frame add up instead of replacing each other: 3 + 2 = 5 and 1 - 4 = -3. The
    // next frame has no motion, so the delta falls back to zero, unlike a stick, which keeps its
    // value.
    InputDriver::Move(MouseControl("delta"), Vector2(3.0f, 1.0f));
    InputDriver::Move(MouseControl("delta"), Vector2(2.0f, -4.0f));
    Tick();
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2(5.0f, -3.0f));
    EXPECT_TRUE(look->triggered());

    Tick();
    EXPECT_EQ(look->ReadValue<Vector2>(), Vector2());
    EXPECT_EQ(look->phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, VectorCompositeCombinesFourKeysAndTheStrongestBindingWins) {
    auto asset = LoadControls();
    auto move = Enabled(asset, "Move");
    // Each component of a unit vector at 45 degrees, about 0.707, so two keys together are no
    // stronger than one.
    const float diagonal = std::sqrt(0.5f);
    struct Step {
        std::vector<std::string> press;
        std::vector<std::string> release;
        Vector2 expected;
    };
    // Keys stay down from step to step. W gives up; W and D the diagonal; S then cancels W and
    // leaves D's full 1 on x; releasing D leaves W and S, which add up to zero; finally A goes
    // down as W and S go up.
    const Step steps[] = {
        {{"w"}, {}, Vector2(0.0f, 1.0f)}, {{"d"}, {}, Vector2(diagonal, diagonal)},
        {{"s"}, {}, Vector2(1.0f, 0.0f)},  // up and down cancel out
        {{}, {"d"}, Vector2()},           {{"a"}, {"w", "s"}, Vector2(-1.0f, 0.0f)},
    };
    for (const Step& step : steps) {
        for (const auto& key : step.press) {
            InputDriver::Press(Key(key));
        }
        for (const auto& key : step.release) {
            InputDriver::Release(Key(key));
        }
        // One tick for the whole step, so its presses and releases are judged together as one
        // frame.
        Tick();
        const Vector2 value = move->ReadValue<Vector2>();
        EXPECT_NEAR(value.x, step.expected.x, 1e-6f);
        EXPECT_NEAR(value.y, step.expected.y, 1e-6f);
    }

    // The stick at half deflection is weaker than the held key; once the key goes, the stick drives.
    InputDriver::Set(Pad("leftStick"), Vector2(0.0f, 0.5f));
    Tick();
    // Key A is still held from the last step. Its magnitude of 1 beats the stick's 0.5, and the
    // two are not added together.
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(-1.0f, 0.0f));
    InputDriver::Release(Key("a"));
    Tick();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(0.0f, 0.5f));
    EXPECT_EQ(move->activeControl(), &Pad("leftStick"));
}

// A pass-through action reports changes as they arrive, without started or canceled. Up and down
// in one frame therefore count as two performs, although the value ends at zero.
TEST_F(InputActionTest, PassThroughPerformsOnEveryChangeOfABoundControl) {
    auto asset = LoadControls();
    auto navigate = Enabled(asset, "UI/Navigate");
    PhaseJournal journal(*navigate);

    InputDriver::Press(Pad("dpad/up"));
    InputDriver::Release(Pad("dpad/up"));
    InputDriver::Press(Key("space"));  // not bound
    Tick();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"performed", "performed"}));
    EXPECT_EQ(navigate->ReadValue<Vector2>(), Vector2());
}

TEST_F(InputActionTest, EnablingPicksUpHeldControlsForValueActionsOnly) {
    auto asset = LoadControls();
    InputDriver::Press(Key("d"));
    InputDriver::Press(Key("space"));
    // Lets the presses take effect while both actions are still disabled, so that enabling meets
    // keys that are already down.
    Tick();
    auto move = Enabled(asset, "Move");
    auto jump = Enabled(asset, "Jump");
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2()) << "nothing until the next input step";

    // No new input is sent before this tick: the value action reads the held D key by itself,
    // while the button action waits for a change.
    Tick();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(1.0f, 0.0f));
    EXPECT_TRUE(move->triggered());
    EXPECT_EQ(jump->phase(), InputActionPhase::Waiting) << "a button held before enabling must be pressed again";
    EXPECT_FALSE(jump->IsPressed());
}

TEST_F(InputActionTest, DisablingCancelsAndClearsAndReadsOfTheWrongShapeThrow) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    PhaseJournal journal(*jump);
    InputDriver::Press(Key("space"));
    Tick();
    journal.Take();

    jump->Disable();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"canceled"}));
    EXPECT_EQ(jump->phase(), InputActionPhase::Disabled);
    // Disabling clears the flags at once: the press and the trigger belonged to the current frame,
    // and no tick has run since.
    EXPECT_EQ(Flags(*jump), (FrameFlags{false, false, false, false}));
    EXPECT_EQ(jump->ReadValue<float>(), 0.0f);

    jump->Enable();
    Tick();
    EXPECT_EQ(jump->ReadValue<float>(), 0.0f) << "the key is still down but did not change";
    // Up and down again gives the button the fresh press it needs, after which the value is 1.
    InputDriver::Release(Key("space"));
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_EQ(jump->ReadValue<float>(), 1.0f);
    // A key yields a float, and asking for another shape is an error rather than a conversion.
    EXPECT_THROW(jump->ReadValue<Vector2>(), InvalidOperationError);
}

TEST_F(InputActionTest, CallbacksMayDisableTheActionAndFailuresAreLogged) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    auto use = Enabled(asset, "Use");
    // Registered before the disabling handler below, so that "started" is recorded before the
    // "canceled" which that handler sets off.
    PhaseJournal journal(*jump);
    int key = 0;
    jump->started.Add(&key, [&](InputAction::CallbackContext) { jump->Disable(); });
    // An exception from a handler is caught and logged during the input step; the press of E still
    // triggers the action.
    use->performed.Add(&key, [](InputAction::CallbackContext) { throw InvalidOperationError("handler failed"); });

    InputDriver::Press(Key("space"));
    InputDriver::Press(Key("e"));
    Tick();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"started", "canceled"}))
        << "disabled in started: cancelled, never performed";
    EXPECT_FALSE(jump->enabled());
    EXPECT_TRUE(use->triggered()) << "a throwing handler does not stop input processing";
    EXPECT_TRUE(log().Contains(LogType::Exception, "handler failed"));
}

TEST_F(InputActionTest, DisconnectingTheDrivingDeviceCancelsTheAction) {
    auto asset = LoadControls();
    auto move = Enabled(asset, "Move");
    InputDriver::Set(Pad("leftStick"), Vector2(1.0f, 0.0f));
    Tick();
    ASSERT_TRUE(move->IsInProgress());

    // The stick never reports a return to the centre. Losing the device has to reset the value and
    // end the action by itself.
    InputDriver::Disconnect(*gamepad);
    Tick();
    EXPECT_EQ(move->phase(), InputActionPhase::Waiting);
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2());
}

TEST_F(InputActionTest, ActionsOfTheirOwnNeedASharedOwnerAndTakeProcessors) {
    // No shared_ptr owns this object, and Enable refuses such an action.
    InputAction onStack("Alone", InputActionType::Button, "<Keyboard>/q");
    EXPECT_THROW(onStack.Enable(), InvalidOperationError);

    auto scaled = std::make_shared<InputAction>("Scaled", InputActionType::Value, "<Mouse>/delta",
                                                "ScaleVector2(x=0.5,y=2),InvertVector2(invertX=false)");
    scaled->Enable();
    InputDriver::Move(MouseControl("delta"), Vector2(4.0f, 1.0f));
    Tick();
    // Traced by hand: (4, 1) scaled by (0.5, 2) gives (2, 2), and inverting y alone gives (2, -2).
    EXPECT_EQ(scaled->ReadValue<Vector2>(), Vector2(2.0f, -2.0f));
    EXPECT_EQ(scaled->actionMap(), nullptr);
}

// Runs processor lists directly on values, without any device or action, and then checks that
// malformed lists are refused while parsing.
TEST(InputProcessorTest, ProcessorsTransformValuesOfTheirShape) {
    struct Case {
        const char* processors;
        InputValue input;
        InputValue expected;
    };
    // A processor leaves a value of another shape alone, as Scale does with the Vector2. The axis
    // dead zone rescales what lies between its limits and keeps the sign: (0.4 - 0.2) / (0.6 -
    // 0.2) = 0.5, so -0.4 becomes -0.5. Beyond the upper limit the stick's length is capped at 1.
    // Names match in any case, and spaces around entries are ignored.
    const Case cases[] = {
        {"Scale(factor=2)", InputValue::Of(0.25f), InputValue::Of(0.5f)},
        {"Scale(factor=2)", InputValue::Of(Vector2(1.0f, 1.0f)), InputValue::Of(Vector2(1.0f, 1.0f))},
        {"Invert", InputValue::Of(0.5f), InputValue::Of(-0.5f)},
        {"invertVector2(invertY=false)", InputValue::Of(Vector2(1.0f, 2.0f)), InputValue::Of(Vector2(-1.0f, 2.0f))},
        {"NormalizeVector2", InputValue::Of(Vector2(3.0f, 4.0f)), InputValue::Of(Vector2(0.6f, 0.8f))},
        {"AxisDeadzone(min=0.2,max=0.6)", InputValue::Of(-0.4f), InputValue::Of(-0.5f)},
        {"AxisDeadzone", InputValue::Of(0.1f), InputValue::Of(0.0f)},
        {"StickDeadzone(min=0.2, max=0.6)", InputValue::Of(Vector2(0.0f, 0.8f)), InputValue::Of(Vector2(0.0f, 1.0f))},
        {" Scale(factor=3) , Invert ", InputValue::Of(1.0f), InputValue::Of(-3.0f)},
    };
    for (const Case& c : cases) {
        const InputValue result = InputProcessor::ApplyAll(InputProcessor::ParseList(c.processors), c.input);
        EXPECT_NEAR(result.value.x, c.expected.value.x, 1e-6f) << c.processors;
        EXPECT_NEAR(result.value.y, c.expected.value.y, 1e-6f) << c.processors;
        // The shape has to survive as well; comparing x and y alone would not tell a float from a
        // Vector2 whose y is zero.
        EXPECT_EQ(result.dimension, c.expected.dimension) << c.processors;
    }
    // In turn: an unknown name, an argument that is not a number, an unknown parameter, a missing
    // closing bracket, and an empty entry between commas.
    for (const char* invalid : {"Bogus", "Scale(factor=two)", "Scale(size=2)", "Scale(factor=2", "Scale,,Invert"}) {
        EXPECT_THROW(InputProcessor::ParseList(invalid), ArgumentError) << invalid;
    }
}

}  // namespace
}  // namespace corvane::testing
