#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

namespace corvane {

class InputActionWrapper;

// Callback interfaces of the two maps, one handler per action. Nothing registers them yet; the wrapper keeps
// their lists as the generated form does.
class IMainActions {
public:
    virtual ~IMainActions() = default;
    virtual void OnMove(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnLook(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnJump(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnUse(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnMark(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnExchange(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnExtra(const platform::InputAction::CallbackContext& context) = 0;
};

class IUIActions {
public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnSubmit(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnCancel(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnPoint(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnClick(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnRightClick(const platform::InputAction::CallbackContext& context) = 0;
    virtual void OnScrollWheel(const platform::InputAction::CallbackContext& context) = 0;
};

// The gameplay map's view. Valid while its wrapper lives.
struct MainActions {
    InputActionWrapper* m_Wrapper;

    const std::shared_ptr<platform::InputAction>& Move() const;
    const std::shared_ptr<platform::InputAction>& Look() const;
    const std::shared_ptr<platform::InputAction>& Jump() const;
    const std::shared_ptr<platform::InputAction>& Use() const;
    const std::shared_ptr<platform::InputAction>& Mark() const;
    const std::shared_ptr<platform::InputAction>& Exchange() const;
    const std::shared_ptr<platform::InputAction>& Extra() const;
    const std::shared_ptr<platform::InputActionMap>& Get() const;
    void Enable() const;
    void Disable() const;
};

// The menu map's view. Valid while its wrapper lives.
struct UIActions {
    InputActionWrapper* m_Wrapper;

    const std::shared_ptr<platform::InputActionMap>& Get() const;
    void Enable() const;
    void Disable() const;
};

// The typed view of the game's input-action asset: builds the asset from the embedded JSON and looks its maps
// and actions up once. Every map starts disabled. The map, action and composite-part names make up the keys
// of stored binding overrides, so they must never change.
class InputActionWrapper {
public:
    // The asset's JSON text (maps "Main" and "UI", three control schemes).
    static const char* const kJson;

    // A map or action missing from the text raises the input system's not-found error.
    InputActionWrapper();
    explicit InputActionWrapper(const std::string& json);
    InputActionWrapper(const InputActionWrapper&) = delete;
    InputActionWrapper& operator=(const InputActionWrapper&) = delete;

    platform::Ref<platform::InputActionAsset> Asset;

    MainActions Main() { return MainActions{this}; }
    UIActions UI() { return UIActions{this}; }

    // Disables every map of the asset; binding overrides stay.
    void Disable();
    // Every action of the asset, map by map, in order.
    std::vector<std::shared_ptr<platform::InputAction>> GetEnumerator() const;
    // Destroys the asset (the wrapper is unusable afterwards).
    void Dispose();

private:
    friend struct MainActions;
    friend struct UIActions;

    std::shared_ptr<platform::InputActionMap> m_Main;
    std::vector<IMainActions*> m_MainActionsCallbackInterfaces;
    std::shared_ptr<platform::InputAction> Move;
    std::shared_ptr<platform::InputAction> Look;
    std::shared_ptr<platform::InputAction> Jump;
    std::shared_ptr<platform::InputAction> Use;
    std::shared_ptr<platform::InputAction> Mark;
    std::shared_ptr<platform::InputAction> Exchange;
    std::shared_ptr<platform::InputAction> Extra;
    std::shared_ptr<platform::InputActionMap> m_UI;
    std::vector<IUIActions*> m_UIActionsCallbackInterfaces;
    std::shared_ptr<platform::InputAction> m_UI_Navigate;
    std::shared_ptr<platform::InputAction> m_UI_Submit;
    std::shared_ptr<platform::InputAction> m_UI_Cancel;
    std::shared_ptr<platform::InputAction> m_UI_Point;
    std::shared_ptr<platform::InputAction> m_UI_Click;
    std::shared_ptr<platform::InputAction> m_UI_RightClick;
    std::shared_ptr<platform::InputAction> m_UI_ScrollWheel;
};

}  // namespace corvane
