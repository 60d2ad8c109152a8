#pragma once
// The ring badge: the ring's picture on a board tinted by its level, the
// level code and the ring's name. Used on the hero cards, the mission
// screen, the running screen and the settlement screen.
#include <cstdint>
#include <string>

#include "framework/ui/UIIniter.h"
#include "game/services/RingDataDBVo.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_RingInfo : public UIIniter {
public:
    engine::Image* imgRing = nullptr;
    engine::Image* imgBoard = nullptr;
    engine::TextGraphic* txtLv = nullptr;
    engine::TextGraphic* txtName = nullptr;

    void SetData(const std::string& iconResPath, int32_t ml, int32_t fml, int32_t lml, const std::string& name);
    void SetData(const RingDataDBVo& ringData);
    // A ring not made yet: a black ring on a grey board named "???".
    void SetDataUnkown(const std::string& lvCode);
    void OnEvt(GameMsg*) override {}

    // The board's tint for a ring holding k hundred light in all.
    static glm::vec4 BoardTint(int32_t k);
    // The resource path of a ring's picture: "T/Ring/" put in front when it lacks it.
    static std::string PicturePath(const std::string& iconResPath);
};

}  // namespace rf
