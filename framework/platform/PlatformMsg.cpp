/*
 * Packs login, cloud-save and advert data into the general-purpose fields of a GameMsg and unpacks
 * them again. Each writer sets the message code together with its fields, and the matching reader
 * tests that code first, so a pair has to change together when a field moves. Cloud-save values
 * are type-erased in the message and become text only on reading, through SaveText.
 */
#include "framework/platform/PlatformMsg.h"

#include <cstdio>
#include <glm/glm.hpp>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/MsgSlots.h"

namespace rf {

namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives
// "1.23457e+06".
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Two decimals per part, whatever the value: {1, 2.5} gives "(1.00, 2.50)".
std::string Vector(std::initializer_list<float> parts) {
    std::string s = "(";
    char buf[64];
    bool first = true;
    for (float f : parts) {
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
        if (!first) s += ", ";
        s += buf;
        first = false;
    }
    return s + ")";
}

}  // namespace

void WriteLoginStart(GameMsg& msg, const LoginStartData& d) {
    msg.name = d.withLoaded ? Evts::Login_StartWithLoaded : Evts::Login_Start;
    msg.actionStr = d.onUserId;
}

std::optional<LoginStartData> ReadLoginStart(const GameMsg& msg) {
    if (msg.name != Evts::Login_Start && msg.name != Evts::Login_StartWithLoaded) return std::nullopt;
    if (StrayData(msg, "actionStr")) return std::nullopt;
    return LoginStartData{msg.name == Evts::Login_StartWithLoaded, msg.actionStr};
}

void WriteSave2Cloud(GameMsg& msg, const Save2CloudData& d) {
    msg.name = Evts::Save2Cloud;
    msg.dataObj_0 = d.a;
    msg.dataObj_1 = d.b;
    msg.dataObj_2 = d.c;
    msg.feedback_pos = d.pos;
}

std::optional<std::array<PlatformText, 4>> ReadSave2Cloud(const GameMsg& msg) {
    if (msg.name != Evts::Save2Cloud) return std::nullopt;
    return std::array<PlatformText, 4>{SaveText(msg.dataObj_0), SaveText(msg.dataObj_1), SaveText(msg.dataObj_2),
                                       SaveText(msg.feedback_pos)};
}

// any_cast matches only the exact stored type and converts nothing, so each supported type needs
// its own line; a type without one falls through to the last line and yields its type name instead
// of its value. An empty slot gives nullopt, which differs from the empty text given for a null
// const char*.
PlatformText SaveText(const std::any& v) {
    if (!v.has_value()) return std::nullopt;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* s = std::any_cast<const char*>(&v)) return *s ? std::string(*s) : std::string();
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<int64_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<uint32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    if (auto* f = std::any_cast<float>(&v)) return Number(*f);
    if (auto* d = std::any_cast<double>(&v)) return Number(*d);
    if (auto* p = std::any_cast<glm::vec2>(&v)) return Vector({p->x, p->y});
    if (auto* p = std::any_cast<glm::vec3>(&v)) return Vector({p->x, p->y, p->z});
    // A reference to no object still yields a text, "null", and not an absent value.
    if (auto* g = std::any_cast<engine::Ref<engine::GameObject>>(&v)) return (*g) ? (*g)->name() : "null";
    return engine::DemangleTypeName(v.type().name());
}

void WriteAdReward(GameMsg& msg, const AdRewardData& d) {
    msg.name = Evts::ADScene_Reward;
    msg.dataStr = d.what;
    msg.action = d.reward;
}

std::optional<AdRewardData> ReadAdReward(const GameMsg& msg) {
    if (msg.name != Evts::ADScene_Reward || StrayData(msg, "dataStr and action")) return std::nullopt;
    return AdRewardData{msg.dataStr, msg.action};
}

}  // namespace rf
