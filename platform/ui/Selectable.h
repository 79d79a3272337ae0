#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/UIBehaviour.h"

namespace corvane::platform {

// A UI control that can be selected and navigated to. Enabled selectables are listed in `allSelectables`;
// automatic navigation picks, among the interactable ones, the best placed in the move's direction.
// Interaction also needs every active canvas group above to allow it.
class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    static std::vector<Ref<Selectable>> allSelectables();

    bool interactable() const { return interactable_; }
    // Turning interaction off deselects the control when the current event system has it selected.
    void SetInteractable(bool interactable);
    virtual bool IsInteractable() const;

    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }
    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(const Ref<Graphic>& graphic) { targetGraphic_ = graphic; }

    // Selects this control through the current event system (nothing when there is none or it is busy
    // selecting).
    virtual void Select();

    Ref<Selectable> FindSelectable(Vector3 direction) const;
    virtual Ref<Selectable> FindSelectableOnLeft() const;
    virtual Ref<Selectable> FindSelectableOnRight() const;
    virtual Ref<Selectable> FindSelectableOnUp() const;
    virtual Ref<Selectable> FindSelectableOnDown() const;

    SelectionState currentSelectionState() const;

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Moves the selection to `target` when it is live and active.
    void Navigate(AxisEventData& eventData, const Ref<Selectable>& target);
    bool IsHighlighted() const { return isPointerInside_ && !isPointerDown_ && !hasSelection_; }
    bool IsPressed() const { return isPointerInside_ && isPointerDown_; }

private:
    bool interactable_ = true;
    Navigation navigation_;
    Ref<Graphic> targetGraphic_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace corvane::platform
