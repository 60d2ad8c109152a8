#pragma once
// One chapter of a hero's story: readable once unlocked, "???" before.
#include <string>

#include "framework/ui/ListItem.h"
#include "game/screens/HeroStoryUIVo.h"

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

namespace rf {

class UIItem_HeroStory : public ListItem<HeroStoryUIVo> {
public:
    static constexpr const char* Hidden = "???";
    static constexpr const char* Indent = "      ";  // six spaces open every paragraph

    engine::TextGraphic* txtTitle = nullptr;
    engine::TextGraphic* txtContent = nullptr;
    // The padlock on a chapter still to be unlocked.
    engine::GameObject* imgLock = nullptr;

    void SetData(const HeroStoryUIVo& d) override;

    // The chapter text as it is shown: trimmed, every backslash-n a new
    // indented paragraph.
    static std::string Paragraphs(const std::string& content);
};

}  // namespace rf
