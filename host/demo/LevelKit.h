#pragma once

#include <string>

#include "foundation/levels/LevelExit.h"
#include "foundation/store/Achievement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundEvent.h"
#include "player/exchange/ExchangeableObject.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {
class RestartMenuPage;
}

namespace corvane::demo {

// The pieces the demo's levels are built from, placed as a level designer would place them in a scene.

// A solid box.
platform::Ref<platform::GameObject> MakeBox(const std::string& name, const platform::Vector3& center,
                                            const platform::Vector3& size);
platform::Ref<platform::BoxCollider> MakeTriggerBox(const std::string& name, const platform::Vector3& center,
                                                    const platform::Vector3& size);
// A room of 10 by 20 metres whose floor is at y = 0, with the player's spawn point at its near end, facing +z,
// and a report of where each level start put the player.
void MakeRoom(const std::string& name);
platform::Ref<Achievement> MakeAchievement(const std::string& apiName);
// A box prop on the floor that the player can exchange places with. Built inactive: the caller adds its own
// parts and activates it.
template <class Prop = ExchangeableObject>
platform::Ref<Prop> MakeProp(const std::string& name, const platform::Vector3& center, const platform::Vector3& size) {
    auto object = MakeBox(name, center, size);
    object->SetActive(false);
    auto prop = object->template AddComponent<Prop>();
    prop->body = object->template AddComponent<platform::Rigidbody>();
    prop->bodyCollider = object->template GetComponent<platform::BoxCollider>();
    prop->prepareSound = platform::SoundEvent("Play_Exchange_Prepare");
    prop->finishSound = platform::SoundEvent("Play_Exchange_Finish");
    prop->canBeTargeted = true;
    return prop;
}
// The level's exit across the room; the caller sets what it unlocks and where it leads, then activates it.
platform::Ref<LevelExit> MakeExit(const platform::Vector3& center, const platform::Vector3& size);
// Tells the log, as "[Demo] <text>", whenever the source turns on.
void ReportSignal(const platform::Ref<SignalSource>& source, const std::string& text);
// The death menu: the slow motion of the death opens it; its page freezes the game and offers the restart. The
// scene needs a menu stack (and an event system, for the page to select its button).
platform::Ref<RestartMenuPage> MakeDeathMenu();
// A child of `parent` at the local position.
platform::Ref<platform::GameObject> MakeChild(const std::string& name,
                                              const platform::Ref<platform::GameObject>& parent,
                                              const platform::Vector3& localPosition);

}  // namespace corvane::demo
