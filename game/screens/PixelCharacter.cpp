#include "game/screens/PixelCharacter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheetAnimator.h"
#include "engine/ui/Image.h"

namespace rf {

void PixelCharacter::Initialize() {
    engine::GameObject* go = gameObject();
    // The animator plays into a sprite renderer; on the canvas that renderer
    // must never draw in the world, so it stays switched off and only carries
    // the frame over to the Image.
    auto* holder = engine::Try2AddComponent<engine::SpriteRenderer>(go);
    holder->SetEnabled(false);
    auto* anim = engine::Try2AddComponent<engine::SpriteSheetAnimator>(go);
    if (!anim->sheet()) {
        auto sheet = engine::SpriteSheet::Load(sheetPath);
        if (!sheet) {
            engine::Debug::LogWarning("PixelCharacter " + go->name() + ": no sheet at " + sheetPath);
            return;
        }
        anim->SetSheet(std::move(sheet));
        // The pictures already look the way the figure faces when unturned.
        anim->SetFacingRight(!anim->sheet()->facesLeft);
    }
    initialized_ = true;
    Idle();
    LateUpdate();
}

const char* PixelCharacter::WalkClip(int variant) {
    return variant == 0 ? "walk" : "run";
}

void PixelCharacter::Walk(int variant) {
    if (auto* anim = animator()) anim->Play(WalkClip(variant));
}

void PixelCharacter::Idle() {
    if (auto* anim = animator()) anim->Play("idle");
}

engine::SpriteSheetAnimator* PixelCharacter::animator() const {
    return initialized_ ? GetComponent<engine::SpriteSheetAnimator>() : nullptr;
}

void PixelCharacter::LateUpdate() {
    auto* holder = GetComponent<engine::SpriteRenderer>();
    auto* img = GetComponent<engine::Image>();
    if (holder && img && holder->sprite && img->sprite() != holder->sprite) img->SetSprite(holder->sprite);
}

}  // namespace rf
