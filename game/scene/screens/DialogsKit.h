#pragma once
// Small layout helpers shared by the sale screen and the small dialogs.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf::dialogs {

// Draw orders of the layers above the screens: the loading screen covers
// everything, the modal tips sit over any screen that opens them, the banner
// and the counters over the screens but under those. The windows over the
// screens (shop, story, settlement, sale) and the roster's cards draw over
// the counters; the help and credits dialogs are modal.
inline constexpr int LoadingLayer = 50;
inline constexpr int ModalLayer = 40;
inline constexpr int BannerLayer = 30;
inline constexpr int WindowLayer = 25;
inline constexpr int CardLayer = 22;
inline constexpr int CounterLayer = 20;

// Makes the object draw (and take taps) as a layer of its own, in that order.
void OwnLayer(engine::GameObject* go, int order);
// A static caption that follows the language switch.
void Localize(engine::TextGraphic* label, const std::string& key);
// Wires a button to a handler.
template <class F>
engine::Button* OnClick(engine::Button* b, F&& handler) {
    b->onClick.Add(std::forward<F>(handler));
    return b;
}

}  // namespace rf::dialogs
