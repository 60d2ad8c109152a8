/*
 * Gives a screen controller its shared behaviour: set-up, showing and hiding, click sounds, sheet
 * pictures and language. Init joins the bus and prepares the objects below the screen; OnDestroy
 * leaves the bus again. An address travels from ExecByUrl through IsMyUrl and URIHelper to Show,
 * which switches the object and lets OnShowEvt broadcast the change. Init and LateUpdate share
 * shownLanguage_ to detect a switch, while lastShow filters out repeated announcements.
 */
#include "framework/ui/UIIniter.h"

#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundMgr.h"
#include "framework/audio/SoundSrcBtn.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/CanvasCamera.h"
#include "framework/ui/GameProperty.h"
#include "framework/ui/ListItem.h"
#include "framework/ui/RedDotCtrl.h"
#include "framework/ui/URIHelper.h"

namespace rf {

std::string UIIniter::GetUriName() { return gameObject()->name(); }

bool UIIniter::IsShow() const { return gameObject()->activeSelf(); }

std::vector<engine::Component*> UIIniter::ComponentsOf(const engine::GameObject* go) {
    if (!go) return {};
    return go->GetComponents<engine::Component>();
}

engine::GameObject* UIIniter::Copy(const engine::GameObject* templateObj, engine::GameObject* parent) {
    return engine::Templates::Instantiate(templateObj, parent);
}

engine::GameObject* UIIniter::Copy(const std::string& resPath, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::Templates::Instantiate(resPath, parent);
    if (go) go->SetName(name);
    return go;
}

void UIIniter::Update() {
    if (Acts.empty()) return;
    // Swap out first: an action that destroys or re-shows this screen must not
    // find the list half run.
    auto acts = std::move(Acts);
    // An action that calls AddAct while the batch runs lands in the emptied list and waits for the
    // next Update.
    Acts.clear();
    for (auto& a : acts)
        if (a) a();
}

void UIIniter::LateUpdate() {
    LocalizationManager* lm = LocalizationManager::Instance();
    if (!lm) return;
    int now = static_cast<int>(lm->CurrLanguage);
    if (shownLanguage_ == now) return;
    // A negative value means no language has been recorded yet, so this pass only records it and
    // does not call OnLanguageChanged.
    bool first = shownLanguage_ < 0;
    shownLanguage_ = now;
    if (!first) OnLanguageChanged();
}

void UIIniter::Show(bool isShow) {
    gameObject()->SetActive(isShow);
    OnShowEvt(isShow);
}

void UIIniter::OnShowEvt(bool isShow) {
    // lastShow starts empty, so the first call gets past this test even when it hides.
    // Show(false), Show(false), Show(true) broadcasts twice. The state is stored even without a
    // bus, so a change made then is not announced later.
    if (lastShow && *lastShow == isShow) return;
    lastShow = isShow;
    if (EventBus* bus = EventBus::instance) {
        GameMsg* m = bus->GetNewMsg(Evts::MsgStr_UI_Show);
        WriteUIShow(*m, {gameObject()->name(), isShow});
        bus->broadcast(m, EventBus::GlobalTopic);
    }
}

void UIIniter::Init() {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    engine::GameObject* self = gameObject();
    // Nested screens go first, so their buttons take their own btnClip before this screen fills
    // the ones still silent. Controllers on this same object are skipped; otherwise two of them
    // would call each other's Init without end. A screen nested two levels down is reached from
    // both levels above it, so Init has to stand repetition.
    for (UIIniter* c : self->GetComponentsInChildren<UIIniter>(true))
        if (c != this && c->gameObject() != self) c->Init();
    for (CanvasCamera* cc : self->GetComponentsInChildren<CanvasCamera>(true)) cc->Init();
    // The clip must be loaded before AddClickSounds, which hands btnClip to the buttons.
    if (!btnClip) btnClip = engine::AudioClip::Load(ClickSound);
    AddClickSounds(self);
    AtlasSet();
    // Recording the language here lets the first LateUpdate notice a switch made since set-up;
    // with -1 still stored it would take the new language as the starting one.
    if (LocalizationManager* lm = LocalizationManager::Instance())
        shownLanguage_ = static_cast<int>(lm->CurrLanguage);
}

void UIIniter::AddClickSounds(engine::GameObject* root) {
    if (!root) return;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
        SoundSrcBtn* s = engine::Try2AddComponent<SoundSrcBtn>(b->gameObject());
        // A button that already has a clip keeps it along with its volume, so repeated passes
        // leave it alone.
        if (!s->Clip) {
            s->Clip = btnClip;
            s->Volume = 1;
        }
    }
}

// Trims the ends first, then removes the marker until none is left: " coin(Clone)(Clone) " becomes
// "coin". Each search restarts at the front, so a marker formed by joining the remains goes too. A
// blank name gives an empty key.
std::string UIIniter::AtlasKey(const std::string& spriteName) {
    static const std::string ws = " \t\r\n\v\f";
    auto b = spriteName.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    auto e = spriteName.find_last_not_of(ws);
    std::string key = spriteName.substr(b, e - b + 1);
    static const std::string clone = "(Clone)";
    for (auto p = key.find(clone); p != std::string::npos; p = key.find(clone)) key.erase(p, clone.size());
    return key;
}

void UIIniter::AtlasSet() {
    if (!mSpriteAtlas) return;
    engine::GameObject* self = gameObject();
    // Nested screens and list items inherit this sheet only if they have none, so one of their own
    // is never overwritten.
    for (UIIniter* c : self->GetComponentsInChildren<UIIniter>(false))
        if (!c->mSpriteAtlas) c->mSpriteAtlas = mSpriteAtlas;
    for (ListItemBase* li : self->GetComponentsInChildren<ListItemBase>(false))
        if (!li->mSpriteAtlas) li->mSpriteAtlas = mSpriteAtlas;
    for (engine::Image* img : self->GetComponentsInChildren<engine::Image>(true)) {
        if (!img->sprite()) continue;
        // A picture whose name the sheet lacks stays as it is.
        if (auto s = mSpriteAtlas->GetSprite(AtlasKey(img->sprite()->name))) img->SetSprite(s);
    }
}

void UIIniter::Start() {
    Actioni4DText();
    // Goes through the virtual Show, so an override runs and the hiding is announced unless the
    // last announced state was already hidden.
    if (hideOnInit) Show(false);
}

void UIIniter::OnEnable() {
    if (LocalizationManager* lm = LocalizationManager::Instance(); lm && lm->inited)
        lm->SetLanguage(lm->CurrLanguage);
    // The mute state is global, so enabling a screen applies the stored setting to the whole game
    // again, not just to this screen.
    SetMute(GameProperty::isMusicMute);
    SetFontByLang();
}

void UIIniter::SetMute(bool isMute, engine::AudioSource* videoAudioSource,
                       std::function<void(bool)> onChangeEvt) {
    if (SoundMgr* sm = SoundMgr::Instance()) sm->Mute(isMute);
    // The engine plays no video, so there is no video sound to reroute.
    (void)videoAudioSource;
    // The callback runs before the listener is paused or resumed.
    if (onChangeEvt) onChangeEvt(isMute);
    engine::AudioListener::SetPause(isMute);
}

void UIIniter::Actioni4DText() {
    for (engine::TextGraphic* t : PlainLabelFields())
        if (t) SetNoLocalText(t);
}

void UIIniter::SetFontByLang() {
    for (engine::RichText* t : gameObject()->GetComponentsInChildren<engine::RichText>(true))
        LocalizationText::SetFont(t, false, nullptr);
}

void UIIniter::SetNoLocalText(engine::TextGraphic* label) {
    if (!label) return;
    if (auto* lt = label->GetComponent<LocalizationText>()) lt->isUse = false;
}

void UIIniter::BackToLastUI() {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::MsgStr_Jump2Back));
}

std::vector<RedDotCtrl*> UIIniter::GetRedDots() {
    // The search runs once; dots added under the screen later are not found. Dots destroyed since
    // then are dropped from the result below but stay in RedDotList.
    if (!redDotsFound_) {
        redDotsFound_ = true;
        RedDotList.clear();
        for (RedDotCtrl* r : gameObject()->GetComponentsInChildren<RedDotCtrl>(true))
            RedDotList.emplace_back(r);
    }
    std::vector<RedDotCtrl*> out;
    for (auto& r : RedDotList)
        if (auto* p = r.get()) out.push_back(p);
    return out;
}

bool UIIniter::IsMyUrl(const std::string& uri) {
    auto u = URIHelper::Parse(uri);
    if (!u) return false;
    std::string mine = GetUriName();
    for (auto& c : mine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return u->scheme == "ui" && u->host == mine;
}

void UIIniter::ExecByUrl(const std::string& uri) {
    if (!IsMyUrl(uri)) return;
    // IsMyUrl accepts only what Parse can read, so this result is used without a test; an override
    // of IsMyUrl has to keep that rule.
    auto u = URIHelper::Parse(uri);
    std::string action = URIHelper::GetActionFromURI(u->localPath);
    // Unlike the host, the action is matched with its case, and an action other than these two is
    // ignored.
    if (action == "Open") {
        engine::Debug::Log("ExecUri:" + uri);
        // Values travel escaped; a screen gets them as they were written.
        auto params = URIHelper::GetParmaMap(u->query);
        // Unescaping comes after the split, so "tab=a%26b" yields "a&b" instead of breaking at the
        // "&". Keys are left as they came.
        for (auto& [key, value] : params) value = URIHelper::UnEscapeDataString(value);
        // The screen gets its parameters before it is shown and announced, and also when it is
        // already open.
        OnUriOpen(params);
        Show(true);
    } else if (action == "Close") {
        engine::Debug::Log("ExecUri:" + uri);
        Show(false);
    }
}

void UIIniter::OnDestroy() {
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this, false);
}

}  // namespace rf
