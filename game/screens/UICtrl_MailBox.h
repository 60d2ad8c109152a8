#pragma once
// The header of a hero's letter on the sale screen: the hero's face and the
// sender line.
#include <string>

#include "framework/ui/UIIniter.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_MailBox : public UIIniter {
public:
    static constexpr const char* kLetterFrom = "来信";

    engine::Image* imgHero = nullptr;
    engine::TextGraphic* txtName = nullptr;
    std::string heroId;

    // Shows the face and the name of the hero; an unknown id leaves the header as it was.
    void SetData(const std::string& heroId);
    void OnClickClose() { Show(false); }
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
