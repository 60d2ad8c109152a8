/*
 * Packs values into the fields of a GameMsg and reads them back, so a writer and its reader must
 * agree on the fields. Payloads that are one text share WriteText and ReadTextView; the others set
 * number, object or std::any fields themselves. A writer touches only the fields its code uses and
 * clears nothing. For the codes that travel in named fields the record must therefore arrive with
 * dataObj_0 empty, or StrayData logs an error and the reader returns nullopt.
 */
#include "framework/bus/EvtsPayload.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/MsgSlots.h"

namespace rf {

namespace {

void WriteText(GameMsg& msg, Evts code, const std::string& text) {
    msg.name = code;
    msg.dataStr = text;
}

// The message's own text, valid while the message is handled.
std::optional<std::string_view> ReadTextView(const GameMsg& msg, Evts code) {
    // The code is compared first, so StrayData runs, and logs, only for a message that this reader
    // is meant to answer.
    if (msg.name != code || StrayData(msg, "dataStr")) return std::nullopt;
    return std::string_view(msg.dataStr);
}

std::optional<std::string> ReadText(const GameMsg& msg, Evts code) {
    // Copies the text out of the message, so the result outlives a record that is cleared and
    // reused after handling.
    if (auto text = ReadTextView(msg, code)) return std::string(*text);
    return std::nullopt;
}

}  // namespace

void WriteExecUrl(GameMsg& msg, const std::string& uri) { WriteText(msg, Evts::ExecUrl, uri); }
std::optional<std::string> ReadExecUrl(const GameMsg& msg) { return ReadText(msg, Evts::ExecUrl); }

void WriteBigTipes(GameMsg& msg, const std::string& text) { WriteText(msg, Evts::BigTipes, text); }
std::optional<std::string> ReadBigTipes(const GameMsg& msg) { return ReadText(msg, Evts::BigTipes); }

void WriteErrReport(GameMsg& msg, const std::string& text) { WriteText(msg, Evts::ErrReport, text); }
std::optional<std::string> ReadErrReport(const GameMsg& msg) { return ReadText(msg, Evts::ErrReport); }

void WriteBulletComment(GameMsg& msg, const std::string& text) { WriteText(msg, Evts::BulletCommentSend, text); }
std::optional<std::string> ReadBulletComment(const GameMsg& msg) { return ReadText(msg, Evts::BulletCommentSend); }
std::optional<std::string_view> ViewBulletComment(const GameMsg& msg) {
    return ReadTextView(msg, Evts::BulletCommentSend);
}

void WriteBulletCommentPlay(GameMsg& msg, int32_t level) {
    msg.name = Evts::BulletCommentPlay;
    msg.intP1 = level;
}

std::optional<int32_t> ReadBulletCommentPlay(const GameMsg& msg) {
    if (msg.name != Evts::BulletCommentPlay || StrayData(msg, "intP1")) return std::nullopt;
    return msg.intP1;
}

// Both WriteHostText and ReadHostText ask this list, so a code added here becomes writable and
// readable together.
bool IsHostTextCode(Evts code) {
    switch (code) {
        case Evts::MsgStr_Status_Init:
        case Evts::MsgStr_Status_Load_Game:
        case Evts::MsgStr_Status_Login:
        case Evts::MsgStr_Status_MainMenu:
        case Evts::AD_AdsInnerClick:
        case Evts::MsgStr_PlayerDataSaved:
        case Evts::ADScene_GameBreak:
        case Evts::ADScene_GameGoOn:
            return true;
        default:
            return false;
    }
}

void WriteHostText(GameMsg& msg, Evts code, const std::string& text) {
    // Checked before any field is touched, which is what leaves a refused message unchanged.
    if (!IsHostTextCode(code)) {
        engine::Debug::LogError("message " + engine::EnumName(code) + " is no notice for the host");
        return;
    }
    WriteText(msg, code, text);
}

std::optional<std::string> ReadHostText(const GameMsg& msg, Evts code) {
    if (!IsHostTextCode(code)) return std::nullopt;
    return ReadText(msg, code);
}

void WriteUIShow(GameMsg& msg, const UIShowData& d) {
    msg.name = Evts::MsgStr_UI_Show;
    msg.dataStr = d.screen;
    msg.intP1 = d.shown ? 1 : 0;
}

std::optional<UIShowData> ReadUIShow(const GameMsg& msg) {
    if (msg.name != Evts::MsgStr_UI_Show || StrayData(msg, "dataStr and intP1")) return std::nullopt;
    // The writer produces only 1 or 0, so another number, say 2, came from elsewhere and is
    // refused rather than taken as shown.
    if (msg.intP1 != 0 && msg.intP1 != 1) {
        engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": intP1 is " + std::to_string(msg.intP1) +
                                ", not 1 (shown) or 0 (hidden)");
        return std::nullopt;
    }
    return UIShowData{msg.dataStr, msg.intP1 == 1};
}

void WriteListItemSeen(GameMsg& msg, const ListItemSeenData& d) {
    // Visibility has no field of its own: the choice between the two codes carries it, and the
    // reader recovers it from the code.
    msg.name = d.visible ? Evts::MsgStr_UI_POI_CanSee : Evts::MsgStr_UI_POI_InCanSee;
    msg.data = d.item;
}

std::optional<ListItemSeenData> ReadListItemSeen(const GameMsg& msg) {
    if (msg.name != Evts::MsgStr_UI_POI_CanSee && msg.name != Evts::MsgStr_UI_POI_InCanSee) return std::nullopt;
    if (StrayData(msg, "data")) return std::nullopt;
    // The answer holds a raw pointer taken from the message's handle.
    return ListItemSeenData{msg.data.get(), msg.name == Evts::MsgStr_UI_POI_CanSee};
}

void WriteShowHud(GameMsg& msg, const ShowHudData& d) {
    msg.name = Evts::UI_ShowHUD;
    // std::any_cast matches the exact type, so the reader finds these slots only because a
    // std::string and an int32_t go in. A string literal stored here would be refused.
    msg.dataObj_0 = d.hud;
    msg.dataObj_1 = d.value;
    msg.dataObj_2 = AnyPos(d.pos);
}

std::optional<ShowHudData> ReadShowHud(const GameMsg& msg) {
    if (msg.name != Evts::UI_ShowHUD) return std::nullopt;
    ShowHudData d;
    // No StrayData check here, since dataObj_0 is this message's own slot. The pointer form of
    // any_cast gives null on an empty slot or another type instead of throwing.
    const auto* hud = std::any_cast<std::string>(&msg.dataObj_0);
    const auto* value = std::any_cast<int32_t>(&msg.dataObj_1);
    // PosFromAny fills d.pos as part of the test; if any of the three slots fails, d is dropped
    // whole.
    if (!hud || !value || !PosFromAny(msg.dataObj_2, d.pos)) {
        engine::Debug::LogError("message " + engine::EnumName(msg.name) +
                                ": its display's name (dataObj_0), number (dataObj_1) and position (dataObj_2) "
                                "are not a text, an int32_t and a position");
        return std::nullopt;
    }
    d.hud = *hud;
    d.value = *value;
    return d;
}

}  // namespace rf
