/*
 * Keeps the tallies of a furnace run and draws them. The maxima are set first, then Show clears
 * the bars; from there on each catch arriving in OnEvt raises one bar, and the new tallies pick
 * another ring look, which goes to the badge and out on the event bus. The bars themselves hold
 * the tallies, so whatever needs an amount reads it back from them. Pausing works through the
 * engine's time scale, and the buttons that end the run send the shared parameter set along with
 * their flow event.
 */
#include "game/furnace/FurnaceMsg.h"
#include "game/screens/UICtrl_Runing.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/PlayerData.h"
#include "framework/fsm/FsmMsg.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/Tr.h"
#include "game/presentation/ScreenKit.h"
#include "game/screens/FlowPort.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace rf {

namespace {

// Pads with zeros on the left but never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123".
std::string Digits(int64_t v, size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Marked as not returning, so the checks in FormatStr can call it and carry on as if the format
// were good.
[[noreturn]] void BadFormat(const std::string& f) {
    throw engine::Exception("FormatStr: the duration format \"" + f + "\" is not valid");
}

}  // namespace

// --- set by the run state ---------------------------------------------------

void UICtrl_Runing::SetMax(AtomPowerType type, int32_t max) {
    auto i = static_cast<size_t>(static_cast<int32_t>(type));
    // The sign is tested on its own because a negative value turns into a huge index once it is
    // made a size_t.
    if (static_cast<int32_t>(type) < 0 || i >= sliders.size())
        throw engine::Exception("UICtrl_Runing.SetMax: no bar for " + engine::EnumName(type));
    // Only the number is stored here. The slider takes it when Show opens the screen, so the
    // maxima have to be set before that.
    sliders[i].max = max;
}

void UICtrl_Runing::SetEvtParam(EvtParamPtr p) {
    evtParams = std::move(p);
    // A copy of the id is kept for the debug finish, which looks up the hero's record and request
    // by it.
    heroId = ParamText(evtParams, "HeroId");
}

// --- showing ----------------------------------------------------------------

std::string UICtrl_Runing::Caption(const AtomType2Slider& bar) {
    std::string out, name;
    CaptionInto(out, name, bar);
    return out;
}

void UICtrl_Runing::CaptionInto(std::string& out, std::string& name, const AtomType2Slider& bar) {
    AtomType2Slider::NameInto(name, bar.type);
    int32_t m = bar.SliderMax();
    // With nothing asked for there is no "caught of wanted" to write, so the plain caption for
    // that case takes over.
    if (m <= 0) return AtomType2Slider::NoneCaptionInto(out, name);
    // An int32_t needs at most 11 characters with its sign, so 16 are enough. to_chars writes no
    // terminator, which is why the views below take their length from the returned end pointer.
    char has[16], max[16];
    auto h = std::to_chars(has, has + sizeof has, bar.has);
    auto x = std::to_chars(max, max + sizeof max, m);
    LocalizationManager::TextInto(out, "UI_Runing_Count", "{0}({1}/{2})",
                                  {name, std::string_view(has, static_cast<size_t>(h.ptr - has)),
                                   std::string_view(max, static_cast<size_t>(x.ptr - max))});
}

void UICtrl_Runing::WriteCaption(AtomType2Slider& bar) {
    CaptionInto(caption_, kindName_, bar);
    bar.SetTitle(caption_);
}

void UICtrl_Runing::Show(bool isShow) {
    UIIniter::Show(isShow);
    // A run never starts, nor the game goes on, paused.
    SetPaused(false);
    if (!isShow) {
        // Drops this screen's hold on the look pictures; the next opening fetches them again.
        looks_.clear();
        return;
    }
    for (AtomType2Slider& bar : sliders) {
        if (engine::Slider* s = bar.slider.get()) {
            s->SetMaxValue(static_cast<float>(bar.max));
            s->SetValue(0);
        }
        bar.has = 0;
        WriteCaption(bar);
    }
    // Cleared here as well, so that opening twice without closing does not pile the pictures up.
    looks_.clear();
    if (RingService* rings = RingService::Instance)
        for (auto& [type, list] : rings->ringResCfg)
            for (const RingResCfgVo& look : list)
                if (auto sprite = kit::PictureSprite(UICtrl_RingInfo::PicturePath(look.res))) looks_.push_back(sprite);
    // No light has been caught yet, so the badge carries the code of the lowest level, 1.
    if (UICtrl_RingInfo* badge = ring.get())
        badge->SetDataUnkown(RingService::Instance ? RingService::Instance->GetLvCode(1) : std::string());
}

void UICtrl_Runing::OnEvt(GameMsg* msg) {
    if (!msg) return;
    switch (msg->name) {
        case Evts::RongLuTimeCounter: {
            const auto left = ReadTimeCounter(*msg);
            if (!left) return;
            // The colon is escaped because FormatStr rejects characters it does not know. With
            // 65.4 seconds left the label reads "01:05".
            if (engine::TextGraphic* t = txtCDTimer.get()) t->SetText(FormatStr("mm\\:ss", *left));
            break;
        }
        case Evts::PowGet: {
            const auto caught = ReadPowGet(*msg);
            if (!caught) return;  // the reader has said what was wrong
            const auto* amount = &caught->amount;
            const auto* kind = &caught->kind;
            for (AtomType2Slider& bar : sliders) {
                // Only the first bar of the kind is raised, the same one GetCurrValue reads, so
                // the two agree even if a kind had two bars.
                if (bar.type != *kind) continue;
                // The bar stops at its maximum; the caption counts on.
                if (engine::Slider* s = bar.slider.get())
                    s->SetValue(s->value() + static_cast<float>(*amount));
                bar.has += *amount;
                WriteCaption(bar);
                break;
            }
            // Has to follow the loop, since it reads the tallies from the bars. It runs even when
            // no bar matched the kind.
            SetRingIcon();
            break;
        }
        default:
            break;
    }
}

int32_t UICtrl_Runing::GetCurrValue(AtomPowerType type) const {
    for (const AtomType2Slider& bar : sliders)
        if (bar.type == type) return bar.has;
    return 0;
}

std::string UICtrl_Runing::GetNameByPowerType(AtomPowerType powerType) {
    return AtomType2Slider::NameOf(powerType);
}

// Walks the format one run of equal letters at a time, where the run's length is the width asked
// for. Each unit holds only what the larger ones leave over: 3725.5 seconds are 0 days, 1 hour, 2
// minutes and 5 seconds, so "h\:mm\:ss" gives "1:02:05". Any character that is neither a unit, an
// escape, a quote nor a percent sign throws.
std::string UICtrl_Runing::FormatStr(const std::string& f, float second) {
    // Durations have no sign in these formats.
    int64_t ms = std::llabs(std::llround(static_cast<double>(second) * 1000.0));
    const int64_t days = ms / 86400000;
    const int64_t hours = ms / 3600000 % 24;
    const int64_t minutes = ms / 60000 % 60;
    const int64_t seconds = ms / 1000 % 60;
    // The leftover milliseconds become seven digits, so 500 ms is "5000000" and a shorter run of f
    // simply takes the front of it.
    const std::string fraction = Digits(ms % 1000 * 10000, 7);  // in tenths of a microsecond
    std::string out;
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        // n is how many characters this round uses up. The cases below that are not plain runs set
        // it anew.
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c) ++n;
        switch (c) {
            case 'd':
                // The longest runs allowed are 8 for days, 2 for hours, minutes and seconds, and 7
                // for fractions.
                if (n > 8) BadFormat(f);
                out += Digits(days, n);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (n > 2) BadFormat(f);
                int64_t v = c == 'h' ? hours : c == 'm' ? minutes : seconds;
                out += Digits(v, n);
                break;
            }
            case 'f':
                if (n > 7) BadFormat(f);
                out += fraction.substr(0, n);
                break;
            // Unlike f, this drops trailing zeros: half a second is "500" with "fff" but "5" with
            // "FFF", and a whole second adds nothing at all.
            case 'F': {
                if (n > 7) BadFormat(f);
                std::string d = fraction.substr(0, n);
                while (!d.empty() && d.back() == '0') d.pop_back();
                out += d;
                break;
            }
            case '\\':
                if (i + 1 >= f.size()) BadFormat(f);
                out += f[i + 1];
                // Always two characters, the backslash and the one it protects, even when several
                // backslashes stand in a row and were counted as a run.
                n = 2;
                break;
            case '\'':
            case '"': {
                // Searched from just after the opening quote, so an empty pair of quotes is valid
                // and adds nothing. The text between is copied unread, and a quote left open
                // throws.
                size_t end = f.find(c, i + 1);
                if (end == std::string::npos) BadFormat(f);
                out += f.substr(i + 1, end - i - 1);
                n = end - i + 1;
                break;
            }
            case '%':
                // A percent sign adds nothing to the text and is stepped over singly.
                n = 1;
                break;
            default:
                BadFormat(f);
        }
        i += n;
    }
    return out;
}

void UICtrl_Runing::OnLanguageChanged() {
    for (AtomType2Slider& bar : sliders) WriteCaption(bar);
    // The look drawn last, named again (no new draw).
    if (ringResCfgVo)
        if (UICtrl_RingInfo* badge = ring.get())
            badge->SetData(ringResCfgVo->res, GetCurrValue(AtomPowerType::Normal),
                           GetCurrValue(AtomPowerType::FengMo), GetCurrValue(AtomPowerType::TuLong),
                           TrContent(ringResCfgVo->name));
}

// Without a ring service neither the badge nor the furnace is told anything, and the look chosen
// before stays.
void UICtrl_Runing::SetRingIcon() {
    RingService* rings = RingService::Instance;
    if (!rings) return;
    int32_t ml = GetCurrValue(AtomPowerType::Normal);
    int32_t fml = GetCurrValue(AtomPowerType::FengMo);
    int32_t lml = GetCurrValue(AtomPowerType::TuLong);
    // Kept in the member because a language switch names this look again and the debug finish
    // sends it with the results.
    ringResCfgVo = rings->GetRandomResVo(ml, fml, lml);
    if (UICtrl_RingInfo* badge = ring.get()) {
        LocalizationManager::ContentInto(ringName_, ringResCfgVo->name);
        badge->SetData(ringResCfgVo->res, ml, fml, lml, ringName_);
    }
    if (EventBus* bus = EventBus::instance) {
        GameMsg* m = bus->GetNewMsg(Evts::RingResultChange);
        WriteRingResult(*m, ringResCfgVo);
        bus->broadcast(m, EventBus::DefaultTopic);
    }
}

// --- buttons ----------------------------------------------------------------

void UICtrl_Runing::OnClickPause() {
    // At normal speed it pauses; from any other speed it goes back to normal.
    SetPaused(engine::Time::timeScale() == 1.0f);
}

void UICtrl_Runing::SetPaused(bool paused) {
    paused_ = paused;
    // The time scale belongs to the whole game. Resuming sets it to 1 outright, not to whatever
    // speed was running before the pause.
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (engine::GameObject* v = pausedVeil.get()) v->SetActive(paused);
    if (engine::TextGraphic* label = txtPause.get()) {
        // The caption follows language switches under the key of the state it says.
        if (auto* lt = label->GetComponent<LocalizationText>()) lt->key = paused ? "UI_Runing_Resume" : "UI_Runing_Pause";
        label->SetText(paused ? Tr("UI_Runing_Resume", "继续") : Tr("UI_Runing_Pause", "暂停"));
    }
}

void UICtrl_Runing::OnClickCannel() {
    // Cancel during a replay only ends the replay.
    if (ReplayPort* replay = ReplayPort::instance; replay && replay->playing()) {
        replay->Stop();
        return;
    }
    // Called only for its side effect: it makes the parameter set if none was handed over, so the
    // event never carries a null one.
    Params();
    SendFlowEvt(FsmEvt::Cannel, evtParams);
}

EvtParam& UICtrl_Runing::Params() {
    if (!evtParams) evtParams = NewEvtParam();
    return *evtParams;
}

// Takes out the results an earlier ending may have left in the shared set. The look matters most,
// as a run without one adds no entry that would overwrite the old.
void UICtrl_Runing::RemoveResults(EvtParam& p) {
    for (const char* key : {"has_ML", "has_LML", "has_FML", "RingResCfgVo"}) p.erase(key);
}

void UICtrl_Runing::OnClickDebug_Finish() {
    // Aims at the hero's best amount and falls back to what the hero asks for when there is no
    // record yet. An unknown hero without a record leaves 0, and all three amounts become 0.
    int32_t target = PlayerData::curr ? PlayerData::curr->GetBestMLByHero(heroId) : 0;
    if (target <= 0 && HeroService::Instance) {
        auto it = HeroService::Instance->dataDict.find(heroId);
        if (it != HeroService::Instance->dataDict.end()) target = it->second.RequestML;
    }
    // Half as much again, with the fraction cut off: a target of 40 gives 60, one of 25 gives 37.
    auto a = static_cast<int32_t>(static_cast<float>(target) * 1.5f);
    EvtParam& p = Params();
    RemoveResults(p);
    p["has_ML"] = a;
    p["has_LML"] = a;
    p["has_FML"] = a;
    // The look goes as the run state sends it: a look, or no entry before the first catch.
    if (ringResCfgVo) p["RingResCfgVo"] = *ringResCfgVo;
    SendFlowEvt(FsmEvt::FinishRun, evtParams);
}

void UICtrl_Runing::OnClickDebug_Fail() {
    EvtParam& p = Params();
    // Also removes the look, and unlike the debug finish nothing puts one back, so this result
    // goes out without it.
    RemoveResults(p);
    p["has_ML"] = int32_t{5};
    p["has_LML"] = int32_t{0};
    p["has_FML"] = int32_t{0};
    SendFlowEvt(FsmEvt::FinishRun, evtParams);
}

}  // namespace rf
