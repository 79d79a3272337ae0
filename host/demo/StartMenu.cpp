/*
 * Builds the start scene's three menu pages in code, with an optional component that submits the
 * selected control. Each page gets a Menu instance, and its buttons call the page's methods
 * through click listeners. The pages are made from the innermost outwards, level select, chapter
 * select, main menu, because the later ones hold a reference to the page they lead to. Going back
 * and asking whether a menu is open both go through the static MenuStack.
 */
#include "host/demo/StartMenu.h"

#include "host/demo/DemoContent.h"

#include <functional>
#include <string>

#include "foundation/localization/LocalizedText.h"
#include "foundation/scenes/SceneLoader.h"
#include "frontend/feedback/SelectOnOpen.h"
#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuStack.h"
#include "frontend/pages/ChapterButton.h"
#include "frontend/pages/ChapterSelectPage.h"
#include "frontend/pages/LevelSelectPage.h"
#include "frontend/pages/MainMenuPage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TMP_Text.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Stands in for the menu's back binding: cancel on a control asks the menu stack to go back.
class BackOnCancel : public Behaviour, public ICancelHandler {
public:
    // The cancel event is handled on the control that receives it, so each button needs this
    // component: CreateButton adds it, and the chapter button prefab carries its own.
    void OnCancel(BaseEventData&) override { MenuStack::Back(); }
};

// Stands in for the player at the start menu.
class ScriptedMenuInput : public Behaviour {
public:
    float showSeconds = 2.0f;

    void Start() override { StartCoroutine(Run()); }

private:
    // Submits once and then ends. What gets pressed is whatever the event system has selected by
    // then, so the result depends on the selection the open page made.
    Coroutine Run() {
        // Both conditions matter: a finished load alone does not mean that a menu is open, and a
        // menu may be open while a load still runs.
        co_await WaitWhile([] { return SceneLoader::IsLoading() || !MenuStack::IsAnyOpen(); });
        co_await WaitForSeconds(showSeconds);
        // The event system is looked up after the waits, not before, and without one nothing is
        // submitted.
        if (const Ref<EventSystem> events = EventSystem::current()) {
            events->SendSubmit();
        }
    }
};

// Makes an object with the parts shared by the pages and gives the page a Menu instance of its
// own, so no two pages built here share one. The caller fills in the rest.
template <class Page>
Ref<Page> CreatePage(const std::string& name) {
    auto object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasGroup>();
    auto page = object->AddComponent<Page>();
    page->Menu = ScriptableObject::CreateInstance<Menu>(name);
    return page;
}

// A button under `parent` at `position`; each control sits apart so that automatic navigation finds its
// neighbours.
Ref<Button> CreateButton(const std::string& name, const Ref<GameObject>& parent, const Vector3& position,
                         const std::function<void()>& clicked) {
    auto object = GameObject::Create(name);
    // Passing false keeps the local values instead of the world position; the position set next is
    // then relative to the page.
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition(position);
    object->AddComponent<BackOnCancel>();
    auto button = object->AddComponent<Button>();
    button->onClick().AddListener(object.Get(), clicked);
    return button;
}

// Takes a localization key, not the wording. The TMP_Text that shows the result is put on the same
// object and handed to the LocalizedText.
Ref<LocalizedText> CreateText(const std::string& name, const std::string& key, const Ref<GameObject>& parent) {
    auto object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto text = object->AddComponent<LocalizedText>();
    text->text = object->AddComponent<TMP_Text>();
    text->Key = key;
    return text;
}

// Builds the page with its three buttons in one row, previous at x -1, play at 0 and next at 1, so
// that left and right lead from one to the next. The listeners hold the page by a copied Ref,
// because they are called long after this function has returned.
Ref<LevelSelectPage> CreateLevelSelect() {
    auto page = CreatePage<LevelSelectPage>("Level Select");
    const auto object = page->gameObject();
    const Ref<LevelSelectPage> target = page;
    page->PreviousButton = CreateButton(kPreviousButton, object, {-1, -3, 0}, [target] { target->Previous(); });
    page->NextButton = CreateButton(kNextButton, object, {1, -3, 0}, [target] { target->Next(); });
    page->PlayButton =
        CreateButton(kPlayButton, object, {0, -3, 0}, [target] { target->PlaySelected(); })->gameObject();
    page->PreviewImage = GameObject::Create("Preview")->AddComponent<Image>();
    page->PreviewImage->transform()->SetParent(object->transform(), false);
    page->LevelNumberText = CreateText("Level Number", "menu.level.number", object);
    page->ProgressText = CreateText("Progress", "menu.level.progress", object);
    page->CompletedMarker = GameObject::Create("Completed Marker");
    page->CompletedMarker->transform()->SetParent(object->transform(), false);
    // Play is the default selection, so a submit right after the page opens starts the shown
    // level.
    object->AddComponent<SelectOnOpen>()->DefaultSelection = page->PlayButton;
    return page;
}

// Builds the page without any chapter buttons: it gets a container and a prefab to make them from.
// For the same reason SelectOnOpen is handed to the page with no default selection set here.
Ref<ChapterSelectPage> CreateChapterSelect(const Ref<LevelSelectPage>& levelSelect) {
    auto page = CreatePage<ChapterSelectPage>("Chapter Select");
    page->LevelSelect = levelSelect;
    page->Selection = page->gameObject()->AddComponent<SelectOnOpen>();
    auto container = GameObject::Create("Chapter Buttons");
    container->transform()->SetParent(page->transform(), false);
    page->ButtonContainer = container->transform();

    auto prefab = GameObject::CreatePrefab("Chapter Button");
    prefab->transform()->SetLocalPosition({0, -2, 0});
    // Copies of the prefab do not pass through CreateButton, so the back handler has to be part of
    // the prefab.
    prefab->AddComponent<BackOnCancel>();
    auto button = prefab->AddComponent<ChapterButton>();
    button->Button = prefab->AddComponent<Button>();
    button->Label = prefab->AddComponent<TMP_Text>();
    page->ButtonPrefab = button;
    return page;
}

void CreateMainMenu(const Ref<ChapterSelectPage>& chapterSelect) {
    auto page = CreatePage<MainMenuPage>("Main Menu");
    page->StartState = MenuStartState::StartOpen;
    // The main menu is the bottom of the stack: going back from it keeps it.
    page->CloseOnBack = false;
    page->Selection = page->gameObject()->AddComponent<SelectOnOpen>();
    const auto object = page->gameObject();
    // This is a reference to a local, but the lambdas below capture it by value, which copies the
    // Ref itself; they stay valid after the function returns.
    const Ref<MainMenuPage>& target = page;
    // New game and continue share one position because they belong to opposite lists, one for a
    // save without progress and one for a save with it. Both lists must not be shown together, or
    // the buttons would overlap.
    page->NoProgressObjects = {
        CreateButton(kNewGameButton, object, {0, 0, 0}, [target] { target->NewGame(); })->gameObject()};
    page->ProgressObjects = {
        CreateButton(kContinueButton, object, {0, 0, 0}, [target] { target->Continue(); })->gameObject()};
    const Ref<ChapterSelectPage>& chapters = chapterSelect;
    CreateButton(kChaptersButton, object, {0, -1, 0}, [chapters] { chapters->OpenMenu(); });
}

}  // namespace

// The event system and the menu stack are created before the pages that rely on them.
void CreateStartMenu() {
    GameObject::Create("Event System")->AddComponent<EventSystem>();
    GameObject::Create("Menu Stack")->AddComponent<MenuStack>();
    const auto levelSelect = CreateLevelSelect();
    CreateMainMenu(CreateChapterSelect(levelSelect));
}

// Without scripted input no object is created, and the menu waits for a real player.
void CreateScriptedMenuInput() {
    if (!ScriptedInputEnabled()) {
        return;
    }
    GameObject::Create("Scripted Menu Input")->AddComponent<ScriptedMenuInput>();
}

}  // namespace corvane::demo
