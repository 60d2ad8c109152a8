#pragma once
// The base of every screen controller. Screens live in the scene from the
// start, most of them hidden; addresses on the bus show and hide them, and
// UIMgr initialises each one once after the save has loaded.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/ui/IURIable.h"
#include "framework/ui/SpriteAtlas.h"

namespace engine {
class AudioClip;
class AudioSource;
class TextGraphic;
}  // namespace engine

namespace rf {

class RedDotCtrl;

class UIIniter : public engine::Component, public IEvtHandle, public IURIable {
public:
    using ParamMap = std::map<std::string, std::string>;

    std::vector<std::function<void()>> Acts;
    // The click every button under the screen plays (through the group "UI");
    // S/Click unless set.
    std::shared_ptr<engine::AudioClip> btnClip;
    static inline const std::string ClickSound = "S/Click";
    bool hideOnInit = false;
    std::shared_ptr<SpriteAtlas> mSpriteAtlas;
    std::optional<bool> lastShow;
    std::vector<engine::Ref<RedDotCtrl>> RedDotList;

    // Per-frame step: runs the deferred actions, then forgets them.
    void Update() override;
    // Notices a language switch while the screen is shown (or since it was
    // last shown) and lets the screen write its texts again.
    void LateUpdate() override;
    // Writes again the texts the controller set from code; the captions with
    // a key follow the switch by themselves.
    virtual void OnLanguageChanged() {}
    virtual void Show(bool isShow);
    virtual bool Need2RadPoint() { return false; }
    // One-time set-up; safe to repeat (a nested screen gets it from its
    // enclosing screen and again from UIMgr).
    virtual void Init();
    // A hidden screen still takes its messages.
    bool Enable() override { return true; }
    virtual engine::GameObject* GetObj() { return gameObject(); }
    void OnEvt(GameMsg* msg) override = 0;
    void Start() override;
    virtual std::string GetUriName();
    virtual bool IsMyUrl(const std::string& uri);
    void ExecByUrl(const std::string& uri) override;
    virtual void OnUriOpen(const ParamMap& p) { (void)p; }

    // Every button under root without a click sound of its own gets btnClip.
    void AddClickSounds(engine::GameObject* root);

    void AddAct(std::function<void()> action) { Acts.push_back(std::move(action)); }
    // Announces a change of visibility on "GlobalTopic"; a repeat announces nothing.
    void OnShowEvt(bool isShow);
    std::vector<RedDotCtrl*> GetRedDots();

    // A copy of a template object under parent, and its controller of kind T.
    template <class T>
    static T* Load(const engine::GameObject* templateObj, engine::GameObject* parent, bool init) {
        return TakeLoaded<T>(Copy(templateObj, parent), init);
    }
    // The same from the template registered at resPath; the copy is named name.
    template <class T>
    static T* Load(const std::string& resPath, const std::string& name, engine::GameObject* parent,
                   bool init) {
        return TakeLoaded<T>(Copy(resPath, name, parent), init);
    }

    void AtlasSet();
    void OnEnable() override;
    void SetMute(bool isMute, engine::AudioSource* videoAudioSource = nullptr,
                 std::function<void(bool)> onChangeEvt = {});
    void Actioni4DText();
    void SetFontByLang();
    static void SetNoLocalText(engine::TextGraphic* label);
    void BackToLastUI();
    bool IsShow() const;
    void OnDestroy() override;

    // The name a picture is matched by in a sprite sheet: trimmed, "(Clone)" removed.
    static std::string AtlasKey(const std::string& spriteName);

protected:
    // The live components of an object, in order (none for no object).
    static std::vector<engine::Component*> ComponentsOf(const engine::GameObject* go);

    // The labels the controller keeps in fields of exactly the plain or the
    // rich-text label kind; their automatic localization is switched off at start.
    virtual std::vector<engine::TextGraphic*> PlainLabelFields() { return {}; }

private:
    static engine::GameObject* Copy(const engine::GameObject* templateObj, engine::GameObject* parent);
    static engine::GameObject* Copy(const std::string& resPath, const std::string& name, engine::GameObject* parent);
    // The first controller of kind T on the copy.
    template <class T>
    static T* TakeLoaded(engine::GameObject* go, bool init) {
        T* t = nullptr;
        for (engine::Component* c : ComponentsOf(go))
            if ((t = dynamic_cast<T*>(c))) break;
        if (t && init) t->Init();
        return t;
    }
    bool redDotsFound_ = false;
    int shownLanguage_ = -1;  // the language the texts were last written in
};

}  // namespace rf
