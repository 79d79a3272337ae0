/*
 * Registers the three start-up scenes by handing the catalogue a key and a builder function for
 * each; AddStartupScenes itself creates no objects. Control then passes by key: the boot scene's
 * GameBootstrap is given the key of the start scene, and the persistent scene is filed under the
 * key that SceneLoader defines. The persistent scene holds the services and the fading cover, the
 * start scene the menus.
 */
#include "host/demo/StartupScenes.h"

#include "foundation/core/CoroutineHost.h"
#include "foundation/scenes/CanvasFader.h"
#include "foundation/scenes/GameBootstrap.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "host/demo/DemoInput.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/DemoNarration.h"
#include "host/demo/ScriptedPlayer.h"
#include "host/demo/StartMenu.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// The start scene is named by its key, so the same key has to be registered in AddStartupScenes.
void BuildBootScene(Scene) {
    GameObject::Create("Bootstrap")->AddComponent<GameBootstrap>()->startScene = kStartScene;
}

// Sets up what has to outlast the single levels: loader, coroutine host, input, level and
// narration services, and the scripted player.
void BuildPersistentScene(Scene) {
    GameObject::Create("Scene Loader")->AddComponent<SceneLoader>();
    GameObject::Create("Coroutine Host")->AddComponent<CoroutineHost>();
    CreateInputServices();
    CreateLevelServices();
    CreateNarrationServices();
    CreateScriptedPlayer();

    // The registry collects its transitions when it wakes, so the cover is built first and the registry's
    // object is activated last.
    auto transitions = GameObject::Create("Transitions");
    transitions->SetActive(false);
    auto cover = GameObject::Create("Cover");
    cover->transform()->SetParent(transitions->transform(), false);
    // The high sorting order draws the cover over canvases with a lower one, menus included.
    cover->AddComponent<Canvas>()->SetSortingOrder(100);
    auto fader = cover->AddComponent<CanvasFader>();
    fader->coverGroup = cover->AddComponent<CanvasGroup>();
    fader->coverGraphic = cover->AddComponent<Image>();
    fader->colour = Color::black();
    fader->duration = 0.5f;
    transitions->AddComponent<TransitionRegistry>()->DefaultTransition = fader;
    transitions->SetActive(true);
}

void BuildStartScene(Scene) {
    GameObject::Create("Start Marker");
    CreateStartMenu();
    CreateScriptedMenuInput();
}

}  // namespace

void AddStartupScenes() {
    ContentCatalog& catalog = ContentCatalog::Current();
    catalog.AddScene(kBootScene, &BuildBootScene);
    // The key comes from SceneLoader and not from this demo, so the loader and the catalogue agree
    // on it.
    catalog.AddScene(SceneLoader::kPersistentSceneKey, &BuildPersistentScene);
    catalog.AddScene(kStartScene, &BuildStartScene);
}

}  // namespace corvane::demo
