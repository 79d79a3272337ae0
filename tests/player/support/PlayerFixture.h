#pragma once

#include "platform/character/CharacterMovement.h"
#include "player/movement/PlayerMover.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/player/support/CameraRigFixture.h"

namespace corvane::testing {

// A floor whose top is y = 0 (x and z from -10 to 10), the player's capsule standing on it at the origin with its
// camera target 0.6 m above its centre, and a camera rig following that target. Frames last one fixed step.
class PlayerFixture : public CameraRigFixture {
protected:
    static constexpr float kStep = 0.02f;

    PlayerFixture() {
        floor = MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        player = MakeObject("Player");
        player->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        player->SetActive(false);
        character = player->AddComponent<platform::CharacterMovement>();
        mover = player->AddComponent<PlayerMover>();
        mover->cameraTarget = MakeObject("Camera Target", player)->transform();
        mover->cameraTarget->SetLocalPosition({0.0f, 0.6f, 0.0f});
        player->SetActive(true);
        MakeRig(mover->cameraTarget);
        mover->Init(look);
    }

    void Step(int steps = 1) { Tick(steps, kStep); }
    platform::Vector3 Position() const { return character->GetPosition(); }

    platform::Ref<platform::BoxCollider> floor;
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::CharacterMovement> character;
    platform::Ref<PlayerMover> mover;
};

}  // namespace corvane::testing
