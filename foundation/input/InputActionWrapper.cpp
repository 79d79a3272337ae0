/*
 * Builds the game's input asset from embedded JSON and gives typed access to its maps and actions.
 * The constructor parses the text into Asset, then stores a shared pointer for each map and action
 * it finds by name. MainActions and UIActions hold only a pointer back to the wrapper and read its
 * stored pointers on each call. Enabling goes map by map through these views, while Disable and
 * Dispose act on the whole asset.
 */
#include "foundation/input/InputActionWrapper.h"

#include "platform/core/Object.h"

namespace corvane {

using platform::InputAction;
using platform::InputActionMap;

// Bindings refer to their action by name, and their groups to a scheme's bindingGroup, so a rename
// must be made on both sides. The parts of a composite follow its head entry: WASD, then up, down,
// left and right. The "json" delimiter of the raw string is needed, because the processor texts
// contain a parenthesis followed by a quote, which would end a plain raw string. Some controls
// serve both maps, such as the left mouse button for Exchange and Click. The Joystick scheme
// covers only Move and Exchange.
const char* const InputActionWrapper::kJson = R"json({
  "name": "Controls",
  "maps": [
    { "name": "Main",
      "actions": [
        { "name": "Move", "type": "Value", "expectedControlType": "Vector2" },
        { "name": "Look", "type": "Value", "expectedControlType": "Vector2" },
        { "name": "Jump", "type": "Button" },
        { "name": "Use", "type": "Button" },
        { "name": "Mark", "type": "Button" },
        { "name": "Exchange", "type": "Button" },
        { "name": "Extra", "type": "Button" }
      ],
      "bindings": [
        { "name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true },
        { "name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/leftStick", "action": "Move", "processors": "StickDeadzone", "groups": "Gamepad" },
        { "path": "<Joystick>/stick", "action": "Move", "processors": "StickDeadzone", "groups": "Joystick" },
        { "path": "<Mouse>/delta", "action": "Look", "processors": "ScaleVector2(x=0.1,y=0.1)",
          "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/rightStick", "action": "Look",
          "processors": "StickDeadzone,ScaleVector2(x=180,y=180)", "groups": "Gamepad" },
        { "path": "<Keyboard>/space", "action": "Jump", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": "Gamepad" },
        { "path": "<Keyboard>/e", "action": "Use", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/buttonWest", "action": "Use", "groups": "Gamepad" },
        { "path": "<Mouse>/rightButton", "action": "Mark", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/leftTrigger", "action": "Mark", "groups": "Gamepad" },
        { "path": "<Mouse>/leftButton", "action": "Exchange", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/rightTrigger", "action": "Exchange", "groups": "Gamepad" },
        { "path": "<Joystick>/trigger", "action": "Exchange", "groups": "Joystick" },
        { "path": "<Keyboard>/q", "action": "Extra", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/buttonNorth", "action": "Extra", "groups": "Gamepad" }
      ] },
    { "name": "UI",
      "actions": [
        { "name": "Navigate", "type": "PassThrough", "expectedControlType": "Vector2" },
        { "name": "Submit", "type": "Button" },
        { "name": "Cancel", "type": "Button" },
        { "name": "Point", "type": "PassThrough", "expectedControlType": "Vector2" },
        { "name": "Click", "type": "PassThrough", "expectedControlType": "Button" },
        { "name": "RightClick", "type": "PassThrough", "expectedControlType": "Button" },
        { "name": "ScrollWheel", "type": "PassThrough", "expectedControlType": "Vector2" }
      ],
      "bindings": [
        { "name": "Arrows", "path": "2DVector", "action": "Navigate", "isComposite": true },
        { "name": "up", "path": "<Keyboard>/upArrow", "action": "Navigate", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "down", "path": "<Keyboard>/downArrow", "action": "Navigate", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "left", "path": "<Keyboard>/leftArrow", "action": "Navigate", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "name": "right", "path": "<Keyboard>/rightArrow", "action": "Navigate", "isPartOfComposite": true,
          "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/leftStick", "action": "Navigate", "groups": "Gamepad" },
        { "path": "<Gamepad>/dpad", "action": "Navigate", "groups": "Gamepad" },
        { "path": "<Keyboard>/enter", "action": "Submit", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/buttonSouth", "action": "Submit", "groups": "Gamepad" },
        { "path": "<Keyboard>/escape", "action": "Cancel", "groups": "Keyboard&Mouse" },
        { "path": "<Gamepad>/buttonEast", "action": "Cancel", "groups": "Gamepad" },
        { "path": "<Pointer>/position", "action": "Point", "groups": "Keyboard&Mouse" },
        { "path": "<Mouse>/leftButton", "action": "Click", "groups": "Keyboard&Mouse" },
        { "path": "<Mouse>/rightButton", "action": "RightClick", "groups": "Keyboard&Mouse" },
        { "path": "<Mouse>/scroll", "action": "ScrollWheel", "groups": "Keyboard&Mouse" }
      ] }
  ],
  "controlSchemes": [
    { "name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
      "devices": [ { "devicePath": "<Keyboard>" }, { "devicePath": "<Mouse>" } ] },
    { "name": "Gamepad", "bindingGroup": "Gamepad", "devices": [ { "devicePath": "<Gamepad>" } ] },
    { "name": "Joystick", "bindingGroup": "Joystick", "devices": [ { "devicePath": "<Joystick>" } ] }
  ]
})json";

InputActionWrapper::InputActionWrapper() : InputActionWrapper(kJson) {}

// Asset is built in the initializer list because every lookup in the body goes through it. The
// argument true makes a missing name an error instead of an empty pointer, so a wrapper that
// finished constructing has all its maps and actions set. A custom text therefore needs both maps
// with every name used here; one without "Extra", for example, fails at that lookup.
InputActionWrapper::InputActionWrapper(const std::string& json) : Asset(platform::InputActionAsset::FromJson(json)) {
    m_Main = Asset->FindActionMap("Main", true);
    Move = m_Main->FindAction("Move", true);
    Look = m_Main->FindAction("Look", true);
    Jump = m_Main->FindAction("Jump", true);
    Use = m_Main->FindAction("Use", true);
    Mark = m_Main->FindAction("Mark", true);
    Exchange = m_Main->FindAction("Exchange", true);
    Extra = m_Main->FindAction("Extra", true);
    // The map has to be found before its actions, which are searched inside it and not in the
    // whole asset.
    m_UI = Asset->FindActionMap("UI", true);
    m_UI_Navigate = m_UI->FindAction("Navigate", true);
    m_UI_Submit = m_UI->FindAction("Submit", true);
    m_UI_Cancel = m_UI->FindAction("Cancel", true);
    m_UI_Point = m_UI->FindAction("Point", true);
    m_UI_Click = m_UI->FindAction("Click", true);
    m_UI_RightClick = m_UI->FindAction("RightClick", true);
    m_UI_ScrollWheel = m_UI->FindAction("ScrollWheel", true);
}

// Reaches both maps, whichever view enabled them.
void InputActionWrapper::Disable() {
    Asset->Disable();
}

// The returned vector belongs to the caller, but its elements are the asset's own actions, so
// enabling or disabling one acts on the game's input.
std::vector<std::shared_ptr<InputAction>> InputActionWrapper::GetEnumerator() const {
    return Asset->Actions();
}

// The wrapper declares no destructor that calls this, so its owner has to. The stored map and
// action pointers are not reset and stay non-null, so they cannot tell whether the asset is gone.
void InputActionWrapper::Dispose() {
    platform::Object::Destroy(Asset.Get());
}

// This and the accessors below return a reference to the wrapper's own member; copy the shared
// pointer to keep the action longer than the wrapper.
const std::shared_ptr<InputAction>& MainActions::Move() const {
    return m_Wrapper->Move;
}
const std::shared_ptr<InputAction>& MainActions::Look() const {
    return m_Wrapper->Look;
}
const std::shared_ptr<InputAction>& MainActions::Jump() const {
    return m_Wrapper->Jump;
}
const std::shared_ptr<InputAction>& MainActions::Use() const {
    return m_Wrapper->Use;
}
const std::shared_ptr<InputAction>& MainActions::Mark() const {
    return m_Wrapper->Mark;
}
const std::shared_ptr<InputAction>& MainActions::Exchange() const {
    return m_Wrapper->Exchange;
}
const std::shared_ptr<InputAction>& MainActions::Extra() const {
    return m_Wrapper->Extra;
}
const std::shared_ptr<InputActionMap>& MainActions::Get() const {
    return m_Wrapper->m_Main;
}
// Acts on the Main map alone. Going from play to a menu therefore takes Disable here and Enable on
// UIActions.
void MainActions::Enable() const {
    Get()->Enable();
}
void MainActions::Disable() const {
    Get()->Disable();
}

// This view offers the map alone, so a single menu action is reached by looking it up by name in
// the map returned here.
const std::shared_ptr<InputActionMap>& UIActions::Get() const {
    return m_Wrapper->m_UI;
}
void UIActions::Enable() const {
    Get()->Enable();
}
void UIActions::Disable() const {
    Get()->Disable();
}

}  // namespace corvane
