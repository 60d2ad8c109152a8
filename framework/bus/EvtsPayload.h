#pragma once
// The framework's messages that carry data: one pair each, the only code that
// knows which fields a message uses. A reader answers nothing for another
// code; a message of its own code whose data was put in a data slot instead
// (dataObj_0 holding a value) is a logged error and no answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "framework/bus/Evts.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class GameMsg;

// ExecUrl: dataStr the address a screen runs ("UI://Screen/Open?…").
void WriteExecUrl(GameMsg& msg, const std::string& uri);
std::optional<std::string> ReadExecUrl(const GameMsg& msg);

// BigTipes: dataStr the banner's text, already in the player's language.
void WriteBigTipes(GameMsg& msg, const std::string& text);
std::optional<std::string> ReadBigTipes(const GameMsg& msg);

// ErrReport: dataStr the fault's description for the platform's report.
void WriteErrReport(GameMsg& msg, const std::string& text);
std::optional<std::string> ReadErrReport(const GameMsg& msg);

// BulletCommentSend: dataStr one scrolling comment's text.
void WriteBulletComment(GameMsg& msg, const std::string& text);
std::optional<std::string> ReadBulletComment(const GameMsg& msg);
// The same without a copy: the message's own text, valid while it is handled.
std::optional<std::string_view> ViewBulletComment(const GameMsg& msg);

// BulletCommentPlay: intP1 the level whose comments play; 0 or less stops them.
void WriteBulletCommentPlay(GameMsg& msg, int32_t level);
std::optional<int32_t> ReadBulletCommentPlay(const GameMsg& msg);

// The notices the platform bridge hands the host as one text (dataStr):
// MsgStr_Status_Init, _Load_Game, _Login, _MainMenu, AD_AdsInnerClick,
// MsgStr_PlayerDataSaved, ADScene_GameBreak and ADScene_GameGoOn.
bool IsHostTextCode(Evts code);
// Writing another code is a logged error and leaves the message as it was.
void WriteHostText(GameMsg& msg, Evts code, const std::string& text);
// The text of a message of that code; nothing for another code.
std::optional<std::string> ReadHostText(const GameMsg& msg, Evts code);

// MsgStr_UI_Show: dataStr the screen object's name, intP1 1 shown / 0 hidden.
struct UIShowData {
    std::string screen;
    bool shown = false;
};
void WriteUIShow(GameMsg& msg, const UIShowData& d);
// intP1 other than 0 or 1 is a logged error too.
std::optional<UIShowData> ReadUIShow(const GameMsg& msg);

// MsgStr_UI_POI_CanSee / MsgStr_UI_POI_InCanSee: data the list item that
// became visible / invisible.
struct ListItemSeenData {
    engine::GameObject* item = nullptr;  // read as it arrives, not kept
    bool visible = false;
};
void WriteListItemSeen(GameMsg& msg, const ListItemSeenData& d);
std::optional<ListItemSeenData> ReadListItemSeen(const GameMsg& msg);

// UI_ShowHUD: dataObj_0 the display's name (std::string), dataObj_1 the
// number it shows (int32_t), dataObj_2 where (a feedback position, AnyPos).
struct ShowHudData {
    std::string hud;
    int32_t value = 0;
    glm::vec3 pos{0.0f};
};
void WriteShowHud(GameMsg& msg, const ShowHudData& d);
// A slot missing or of another type is a logged error too.
std::optional<ShowHudData> ReadShowHud(const GameMsg& msg);

}  // namespace rf
