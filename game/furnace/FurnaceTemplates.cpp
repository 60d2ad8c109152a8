#include "game/furnace/FurnaceTemplates.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "framework/units/Bufferable.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Fx.h"
#include "engine/audio/AudioClip.h"
#include "framework/audio/FeedbackCfg.h"
#include "framework/units/Killable.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/DigitLabel.h"
#include "game/furnace/EatPowerCtrl.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/furnace/FenLieCtrl.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/JiaSuCtrl.h"
#include "game/furnace/JiaoHuaJieShouCtrl.h"
#include "game/furnace/JieShouCtrl.h"
#include "game/furnace/TouJing.h"
#include "game/furnace/YongGanCtrl.h"

namespace rf {

namespace {

using engine::GameObject;

constexpr float kPartRadius = 0.35f;
constexpr glm::vec2 kLensSize{1.0f, 0.25f};
constexpr int kPartOrder = 5;
constexpr int kAtomOrder = 10;

// How the generated pictures sit in their squares: a round part's housing
// spans 208 of its 256 design units, an atom's body 32.8 of 64, a lens bar
// 240 x 48 of 256 x 64, the glow behind it 224 of 256, and the launcher's
// turntable centre lies 150 of 256 units down its picture.
constexpr float kHousingSpan = 208.0f / 256.0f;
constexpr float kAtomBodySpan = 32.8f / 64.0f;
constexpr glm::vec2 kBarSpan{240.0f / 256.0f, 48.0f / 64.0f};
constexpr float kGlowSpan = 224.0f / 256.0f;
constexpr glm::vec2 kLauncherPivot{0.5f, 1.0f - 150.0f / 256.0f};
constexpr float kLauncherWidth = 0.9f;
// The moving receiver wanders within this distance of the furnace's centre,
// so it stays on the board (3.5 units to the side walls, its radius 0.35).
constexpr float kMoverRange = 3.0f;

void SetLayerTree(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (auto& ch : go->children()) SetLayerTree(ch.get(), layer);
}

// The three companions every unit needs; the furnace uses none of their combat values.
void AddUnitCompanions(GameObject* go) {
    go->AddComponent<DamageOnHit>();
    go->AddComponent<Killable>()->attrib.maxHp = 1;
    go->AddComponent<Bufferable>();
}

// A generated picture (tools/artgen) as a sprite `width` world units wide,
// shared by every object that shows it. A missing picture falls back to the
// plain dot, so a furnace without its art still plays.
std::shared_ptr<engine::Sprite> Picture(const std::string& path, float width,
                                        glm::vec2 pivot = {0.5f, 0.5f}) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    std::string key =
        path + "@" + std::to_string(width) + "," + std::to_string(pivot.x) + "," + std::to_string(pivot.y);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto tex = engine::Resources::LoadTexture(path)) {
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, w, h), pivot, w / width);
    }
    if (sprite) {
        sprite->name = path;
    } else {
        engine::Debug::LogWarning("no furnace picture " + path + "; the plain dot stands in");
        sprite = engine::DefaultTextures::DotSprite();
    }
    cache.emplace(key, sprite);
    return sprite;
}

// A look: the sprite drawn white (as painted) at the given world size.
GameObject* AddLook(GameObject* parent, const std::string& name,
                    const std::shared_ptr<engine::Sprite>& sprite, glm::vec2 size, int order) {
    GameObject* g = GameObject::Create(name, parent);
    glm::vec2 native = sprite->size();
    g->transform().SetLocalScale(glm::vec3(size.x / native.x, size.y / native.y, 1.0f));
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return g;
}

GameObject* AddLook(GameObject* parent, const std::string& name, const std::string& picture, glm::vec2 size,
                    int order) {
    return AddLook(parent, name, Picture(picture, size.x), size, order);
}

// --- atom -------------------------------------------------------------------

GameObject* BuildAtom(GameObject* parent) {
    GameObject* go = GameObject::Create("Atom", parent);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    rb->SetDrag(0);
    rb->SetAngularDrag(0);
    auto* col = go->AddComponent<engine::CircleCollider2D>(kAtomRadius);
    col->SetFriction(0);
    col->SetBounciness(0);
    AddUnitCompanions(go);
    auto* atom = go->AddComponent<AtomCtrl>();
    atom->coll = col;
    atom->InitSpeed = kAtomInitSpeed;
    atom->speed = kAtomInitSpeed;

    GameObject* model = GameObject::Create("Model", go);
    // One look per power type, in the order of the type's values.
    const char* kinds[3] = {"Normal", "FengMo", "TuLong"};
    float across = 2 * kAtomRadius / kAtomBodySpan;  // the body covers the collider
    for (int i = 0; i < 3; ++i) {
        GameObject* v = AddLook(model, std::string("View_") + kinds[i], std::string("T/Atom/") + kinds[i],
                                glm::vec2(across), kAtomOrder);
        v->SetActive(i == 0);
        atom->view.emplace_back(v);
    }
    GameObject* label = GameObject::Create("TxtPower", model);
    auto* txt = label->AddComponent<DigitLabel>();
    txt->height = kAtomRadius * 1.1f;
    txt->sortingOrder = kAtomOrder + 1;
    txt->SetNumber(atom->power);
    atom->txtPower = txt;
    atom->model = model;
    SetLayerTree(go, AtomLayer());
    return go;
}

// --- parts ------------------------------------------------------------------

template <class T>
T* NewPart(GameObject* go, ItemID item) {
    AddUnitCompanions(go);
    T* part = go->AddComponent<T>();
    part->itemID = item;
    return part;
}

// The model of a round part: its picture with the housing over the collider.
GameObject* AddRoundModel(GameObject* go, const std::string& picture) {
    float across = 2 * kPartRadius / kHousingSpan;
    return AddLook(go, "Model", "T/Model/" + picture, glm::vec2(across), kPartOrder);
}

// A round part atoms bounce off.
template <class T>
T* BuildRoundPart(GameObject* parent, const std::string& name, ItemID item, GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    auto* col = go->AddComponent<engine::CircleCollider2D>(kPartRadius);
    col->SetFriction(0);
    T* part = NewPart<T>(go, item);
    part->modelView = AddRoundModel(go, name);
    SetLayerTree(go, ObstaclesLayer());
    *root = go;
    return part;
}

// A receiver: its own collider carries the tag the atoms test ("Recriver",
// they enter without turning); a child with a slightly larger trigger carries
// the tag the aim line stops at ("Receiver"). The root collider is made last,
// so a press on the part finds it (the newest collider wins) and the part can
// be dragged.
template <class T>
T* BuildReceiver(GameObject* parent, const std::string& name, ItemID item, GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag("Recriver");
    GameObject* probe = GameObject::Create(kReceiverAimStop, go);
    probe->SetTag("Receiver");
    auto* probeCol = probe->AddComponent<engine::CircleCollider2D>(kPartRadius * 1.02f);
    probeCol->SetIsTrigger(true);
    auto* col = go->AddComponent<engine::CircleCollider2D>(kPartRadius);
    col->SetFriction(0);
    T* part = NewPart<T>(go, item);
    part->modelView = AddRoundModel(go, name);
    SetLayerTree(go, ObstaclesLayer());
    *root = go;
    return part;
}

// The bar picture over a bar-shaped trigger, frame and all on the collider's box.
GameObject* AddBar(GameObject* parent, const std::string& name, const std::string& picture, int order) {
    return AddLook(parent, name, picture, kLensSize / kBarSpan, order);
}

// A bar-shaped trigger atoms fly through; the model is the bar picture.
template <class T>
T* BuildTriggerPart(GameObject* parent, const std::string& name, ItemID item, const std::string& picture,
                    GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    auto* col = go->AddComponent<engine::BoxCollider2D>(kLensSize);
    col->SetIsTrigger(true);
    T* part = NewPart<T>(go, item);
    part->modelView = AddBar(go, "Model", picture, kPartOrder);
    SetLayerTree(go, PartsLayer());
    *root = go;
    return part;
}

// A lens. The sprite a lens colours by its light is the first one under it:
// here the soft glow round the bar (the model, which pulses on a hit), so the
// glass itself keeps its painted colours.
GameObject* BuildLens(GameObject* parent, const std::string& name, ItemID item, TouJingType type,
                      AtomPowerType light) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag("Lens");
    auto* col = go->AddComponent<engine::BoxCollider2D>(kLensSize);
    col->SetIsTrigger(true);
    auto* lens = NewPart<TouJing>(go, item);
    lens->type = type;
    lens->mAtomPowerType = light;
    auto glowSprite = Picture("T/Board/LensGlow", kLensSize.x / kGlowSpan);
    GameObject* glow = AddLook(go, "Model", glowSprite, glowSprite->size(), kPartOrder - 1);
    AddBar(glow, "Glass", "T/Model/" + name, kPartOrder);
    lens->modelView = glow;
    SetLayerTree(go, PartsLayer());
    return go;
}

GameObject* BuildLauncher(GameObject* parent) {
    GameObject* go = GameObject::Create("FaShe", parent);
    AddUnitCompanions(go);
    auto* fashe = go->AddComponent<FaSheCtrl>();
    // The aim line: a warm, bright thread over the dark board, fading as it goes.
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startColor = glm::vec4(1.0f, 0.95f, 0.78f, 0.95f);
    line->endColor = glm::vec4(1.0f, 0.8f, 0.45f, 0.6f);
    line->sortingOrder = kPartOrder - 1;
    fashe->lineRenderer = line;
    fashe->lineRendererW = 0.09f;
    fashe->itemID = ItemID::NO;
    // The nozzle points along the launcher's up axis; the object sits on the turntable's centre.
    auto sprite = Picture("T/Model/FaShe", kLauncherWidth, kLauncherPivot);
    fashe->modelView = AddLook(go, "Model", sprite, sprite->size(), kPartOrder);
    // The reference atom that sizes the aim line: an inactive atom of the atom
    // template (inactive, so it is neither simulated nor a unit inside a unit).
    GameObject* ref = engine::Templates::Instantiate(FurnaceTemplatePaths::Atom, go);
    ref->SetName("SrcAtom");
    ref->SetActive(false);
    fashe->src = ref->GetComponent<AtomCtrl>();
    return go;
}

// A wall on its own draws the beam's face stretched over its box (child
// "Plain"); the boards hide it and dress their walls with cut beams and the
// frame (game/scene/boards).
GameObject* BuildWall(GameObject* parent) {
    GameObject* go = GameObject::Create("Wall", parent);
    auto* col = go->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
    col->SetFriction(0);
    // A strip of the beam between its rivets: 8 x 32 pixels, a quarter unit
    // wide, so the child widens it four times to the wall's unit box.
    static const std::shared_ptr<engine::Sprite> face = [] {
        auto tex = engine::Resources::LoadTexture("T/Board/Beam");
        auto s = tex ? engine::Sprite::Create(tex, engine::Rect(54, 0, 8, 32), {0.5f, 0.5f}, 32.0f) : nullptr;
        return s ? s : engine::DefaultTextures::WhiteSquare();
    }();
    AddLook(go, "Plain", face, glm::vec2(1.0f), kPartOrder - 2);
    go->SetLayer(ObstaclesLayer());
    return go;
}

// --- effects ----------------------------------------------------------------

GameObject* BuildFx(GameObject* parent, const std::string& name, glm::vec4 color, int count, float speed,
                    float ttl) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.3f;
    ps->playOnAwake = true;
    ps->rateOverTime = 0;
    ps->bursts = {engine::ParticleSystem::Burst{0.0f, count}};
    ps->startLifetime = engine::MinMax(0.25f, 0.45f);
    ps->startSpeed = engine::MinMax(speed * 0.5f, speed);
    ps->startSize = engine::MinMax(0.08f, 0.16f);
    ps->startColorMin = color;
    ps->startColorMax = glm::mix(color, glm::vec4(1.0f), 0.5f);
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->maxParticles = count * 2;
    ps->additive = true;
    ps->sortingOrder = kAtomOrder + 2;
    auto* fx = go->AddComponent<Fx>();
    fx->ttl = ttl;
    fx->particleSystems.emplace_back(ps);
    return go;
}

struct FxLook {
    const char* name;
    glm::vec4 color;
    int count;
    float speed;
};

constexpr FxLook kFxLooks[] = {
    {"Fx_Merge", {0.85f, 0.95f, 1.0f, 1.0f}, 10, 1.6f}, {"Fx_Catch", {0.35f, 0.85f, 1.0f, 1.0f}, 16, 2.4f},
    {"Fx_Split", {1.0f, 0.6f, 0.25f, 1.0f}, 12, 2.0f},  {"Fx_JiaSu", {0.4f, 1.0f, 0.5f, 1.0f}, 8, 2.8f},
    {"Fx_Lens", {1.0f, 0.9f, 0.5f, 1.0f}, 8, 1.2f},
};

void Register(std::vector<std::string>* list, const std::string& path, engine::Recipe recipe) {
    if (list) {
        list->push_back(path);
        return;
    }
    engine::Templates::Register(path, std::move(recipe));
}

// What a part does for the ears and eyes when its message goes out: the
// sound S/<sound> and, when named, the effect Prefabs/Fx/<fx> at the event.
// Only the parts carry tables: every table is a bus listener, and a table on
// each of hundreds of atoms would hear every message of the furnace.
struct FeedbackRow {
    Evts evt;
    const char* sound;
    const char* fx;
};

GameObject* WithFeedback(GameObject* go, std::initializer_list<FeedbackRow> rows) {
    if (!go) return go;
    auto* table = go->AddComponent<FeedbackCfg>();
    for (const FeedbackRow& r : rows) {
        FeedbackCfgItem sound;
        sound.evt = r.evt;
        sound.action = FeedbackAction::Sound;
        sound.mAudioClip = engine::AudioClip::Load(std::string("S/") + r.sound);
        table->cfg.push_back(std::move(sound));
        if (r.fx) {
            FeedbackCfgItem fx;
            fx.evt = r.evt;
            fx.action = FeedbackAction::Fx;
            fx.FeedbackRes = FurnaceTemplatePaths::FxPrefix + r.fx;
            table->cfg.push_back(std::move(fx));
        }
    }
    return go;
}

// Registers the recipes, or only lists their paths.
void RegisterAll(std::vector<std::string>* list) {
    using P = FurnaceTemplatePaths;
    Register(list, P::Atom, BuildAtom);
    Register(list, P::FaShe, [](GameObject* parent) {
        return WithFeedback(BuildLauncher(parent), {{Evts::AtomFaShe, "Launch", nullptr}});
    });
    Register(list, P::Wall, BuildWall);
    Register(list, P::ModelPrefix + "jiasu", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<JiaSuCtrl>(parent, "jiasu", ItemID::jiasu, &go);
        return WithFeedback(go, {{Evts::AtomJiaSu, "SpeedUp", "Fx_JiaSu"}});
    });
    Register(list, P::ModelPrefix + "fenlie", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<FenLieCtrl>(parent, "fenlie", ItemID::fenlie, &go);
        return WithFeedback(go, {{Evts::AtomFenglie, "Split", "Fx_Split"}});
    });
    Register(list, P::ModelPrefix + "jieshou", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildReceiver<JieShouCtrl>(parent, "jieshou", ItemID::jieshou, &go);
        return WithFeedback(go, {{Evts::PowGet, "Catch", "Fx_Catch"}});
    });
    Register(list, P::ModelPrefix + "tj_jq", [](GameObject* parent) {
        return WithFeedback(
            BuildLens(parent, "tj_jq", ItemID::tj_jq, TouJingType::ZengQiang, AtomPowerType::Normal),
            {{Evts::TouJing_ZQ, "Lens", "Fx_Lens"}});
    });
    Register(list, P::ModelPrefix + "tj_fenmo", [](GameObject* parent) {
        return WithFeedback(
            BuildLens(parent, "tj_fenmo", ItemID::tj_fenmo, TouJingType::FengMo, AtomPowerType::FengMo),
            {{Evts::TouJing_FM, "Lens", "Fx_Lens"}});
    });
    Register(list, P::ModelPrefix + "tj_tulong", [](GameObject* parent) {
        return WithFeedback(
            BuildLens(parent, "tj_tulong", ItemID::tj_tulong, TouJingType::TuLong, AtomPowerType::TuLong),
            {{Evts::TouJing_TJ, "Lens", "Fx_Lens"}});
    });
    Register(list, P::YongGan, [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildTriggerPart<YongGanCtrl>(parent, "YongGan", ItemID::NO, "T/Model/YongGanBar", &go);
        return go;
    });
    Register(list, P::EatPower, [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<EatPowerCtrl>(parent, "EatPower", ItemID::NO, &go);
        return go;
    });
    Register(list, P::JiaoHuaJieShou, [](GameObject* parent) {
        GameObject* go = nullptr;
        auto* mover = BuildReceiver<JiaoHuaJieShouCtrl>(parent, "JiaoHuaJieShou", ItemID::NO, &go);
        mover->r = kMoverRange;
        return WithFeedback(go, {{Evts::PowGet, "Catch", "Fx_Catch"}});
    });
    for (const FxLook& look : kFxLooks) {
        FxLook l = look;
        Register(list, P::FxPrefix + l.name, [l](GameObject* parent) {
            return BuildFx(parent, l.name, l.color, l.count, l.speed, 0.6f);
        });
    }
}

}  // namespace

void RegisterFurnaceTemplates() {
    EnsureFurnaceLayers();
    RegisterAll(nullptr);
}

std::vector<std::string> FurnaceTemplateList() {
    std::vector<std::string> out;
    RegisterAll(&out);
    return out;
}

}  // namespace rf
