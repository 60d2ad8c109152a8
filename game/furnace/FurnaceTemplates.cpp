#include "game/furnace/FurnaceTemplates.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/units/Bufferable.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Fx.h"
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

GameObject* AddLook(GameObject* parent, const std::string& name,
                    const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 color, glm::vec3 scale,
                    int order) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalScale(scale);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = color;
    sr->sortingOrder = order;
    return g;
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
    const glm::vec4 looks[3] = {
        {0.80f, 0.92f, 1.00f, 1.0f},  // Normal: pale blue-white
        {1.00f, 0.25f, 0.30f, 1.0f},  // FengMo: red
        {1.00f, 0.86f, 0.10f, 1.0f},  // TuLong: yellow
    };
    const char* names[3] = {"View_Normal", "View_FengMo", "View_TuLong"};
    glm::vec3 size(kAtomRadius * 2.4f);
    for (int i = 0; i < 3; ++i) {
        GameObject* v =
            AddLook(model, names[i], engine::DefaultTextures::DotSprite(), looks[i], size, kAtomOrder);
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

// A round part atoms bounce off.
template <class T>
T* BuildRoundPart(GameObject* parent, const std::string& name, ItemID item, glm::vec4 color,
                  GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    auto* col = go->AddComponent<engine::CircleCollider2D>(kPartRadius);
    col->SetFriction(0);
    T* part = NewPart<T>(go, item);
    part->modelView = AddLook(go, "Model", engine::DefaultTextures::DotSprite(), color,
                              glm::vec3(kPartRadius * 2.3f), kPartOrder);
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
T* BuildReceiver(GameObject* parent, const std::string& name, ItemID item, glm::vec4 color,
                 GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag("Recriver");
    GameObject* probe = GameObject::Create(kReceiverAimStop, go);
    probe->SetTag("Receiver");
    auto* probeCol = probe->AddComponent<engine::CircleCollider2D>(kPartRadius * 1.02f);
    probeCol->SetIsTrigger(true);
    auto* col = go->AddComponent<engine::CircleCollider2D>(kPartRadius);
    col->SetFriction(0);
    T* part = NewPart<T>(go, item);
    part->modelView = AddLook(go, "Model", engine::DefaultTextures::DotSprite(), color,
                              glm::vec3(kPartRadius * 2.3f), kPartOrder);
    AddLook(part->modelView.get(), "Core", engine::DefaultTextures::DotSprite(),
            glm::vec4(0.05f, 0.1f, 0.2f, 1.0f), glm::vec3(0.45f), kPartOrder + 1);
    SetLayerTree(go, ObstaclesLayer());
    *root = go;
    return part;
}

// A bar-shaped trigger atoms fly through.
template <class T>
T* BuildTriggerPart(GameObject* parent, const std::string& name, ItemID item, glm::vec4 color,
                    GameObject** root) {
    GameObject* go = GameObject::Create(name, parent);
    auto* col = go->AddComponent<engine::BoxCollider2D>(kLensSize);
    col->SetIsTrigger(true);
    T* part = NewPart<T>(go, item);
    part->modelView = AddLook(go, "Model", engine::DefaultTextures::WhiteSquare(), color,
                              glm::vec3(kLensSize.x, kLensSize.y, 1.0f), kPartOrder);
    SetLayerTree(go, PartsLayer());
    *root = go;
    return part;
}

GameObject* BuildLens(GameObject* parent, const std::string& name, ItemID item, TouJingType type,
                      AtomPowerType light, glm::vec4 color) {
    GameObject* go = nullptr;
    auto* lens = BuildTriggerPart<TouJing>(parent, name, item, color, &go);
    go->SetTag("Lens");
    lens->type = type;
    lens->mAtomPowerType = light;
    return go;
}

GameObject* BuildLauncher(GameObject* parent) {
    GameObject* go = GameObject::Create("FaShe", parent);
    AddUnitCompanions(go);
    auto* fashe = go->AddComponent<FaSheCtrl>();
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
    line->endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.15f);
    line->sortingOrder = kPartOrder - 1;
    fashe->lineRenderer = line;
    fashe->lineRendererW = 0.06f;
    fashe->itemID = ItemID::NO;
    GameObject* model = AddLook(go, "Model", engine::DefaultTextures::WhiteSquare(),
                                glm::vec4(0.85f, 0.55f, 1.0f, 1.0f), glm::vec3(0.3f, 0.5f, 1.0f), kPartOrder);
    AddLook(model, "Muzzle", engine::DefaultTextures::WhiteSquare(), glm::vec4(1.0f),
            glm::vec3(0.6f, 0.3f, 1.0f), kPartOrder + 1)
        ->transform()
        .SetLocalPosition(glm::vec3(0.0f, 0.45f, 0.0f));
    fashe->modelView = model;
    // The reference atom that sizes the aim line: an inactive atom of the atom
    // template (inactive, so it is neither simulated nor a unit inside a unit).
    GameObject* ref = engine::Templates::Instantiate(FurnaceTemplatePaths::Atom, go);
    ref->SetName("SrcAtom");
    ref->SetActive(false);
    fashe->src = ref->GetComponent<AtomCtrl>();
    return go;
}

GameObject* BuildWall(GameObject* parent) {
    GameObject* go = GameObject::Create("Wall", parent);
    auto* col = go->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
    col->SetFriction(0);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::DefaultTextures::WhiteSquare();
    sr->color = glm::vec4(0.32f, 0.28f, 0.40f, 1.0f);
    sr->sortingOrder = kPartOrder - 2;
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

// Registers the recipes, or only lists their paths.
void RegisterAll(std::vector<std::string>* list) {
    using P = FurnaceTemplatePaths;
    Register(list, P::Atom, BuildAtom);
    Register(list, P::FaShe, BuildLauncher);
    Register(list, P::Wall, BuildWall);
    Register(list, P::ModelPrefix + "jiasu", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<JiaSuCtrl>(parent, "jiasu", ItemID::jiasu, {0.35f, 0.9f, 0.45f, 1.0f}, &go);
        return go;
    });
    Register(list, P::ModelPrefix + "fenlie", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<FenLieCtrl>(parent, "fenlie", ItemID::fenlie, {1.0f, 0.55f, 0.2f, 1.0f}, &go);
        return go;
    });
    Register(list, P::ModelPrefix + "jieshou", [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildReceiver<JieShouCtrl>(parent, "jieshou", ItemID::jieshou, {0.3f, 0.8f, 1.0f, 1.0f}, &go);
        return go;
    });
    Register(list, P::ModelPrefix + "tj_jq", [](GameObject* parent) {
        return BuildLens(parent, "tj_jq", ItemID::tj_jq, TouJingType::ZengQiang, AtomPowerType::Normal,
                         {0.7f, 0.9f, 1.0f, 0.85f});
    });
    Register(list, P::ModelPrefix + "tj_fenmo", [](GameObject* parent) {
        return BuildLens(parent, "tj_fenmo", ItemID::tj_fenmo, TouJingType::FengMo, AtomPowerType::FengMo,
                         {1.0f, 1.0f, 1.0f, 0.85f});
    });
    Register(list, P::ModelPrefix + "tj_tulong", [](GameObject* parent) {
        return BuildLens(parent, "tj_tulong", ItemID::tj_tulong, TouJingType::TuLong, AtomPowerType::TuLong,
                         {1.0f, 1.0f, 1.0f, 0.85f});
    });
    Register(list, P::YongGan, [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildTriggerPart<YongGanCtrl>(parent, "YongGan", ItemID::NO, {0.9f, 0.35f, 0.95f, 0.85f}, &go);
        return go;
    });
    Register(list, P::EatPower, [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildRoundPart<EatPowerCtrl>(parent, "EatPower", ItemID::NO, {0.3f, 0.15f, 0.4f, 1.0f}, &go);
        return go;
    });
    Register(list, P::JiaoHuaJieShou, [](GameObject* parent) {
        GameObject* go = nullptr;
        BuildReceiver<JiaoHuaJieShouCtrl>(parent, "JiaoHuaJieShou", ItemID::NO, {0.2f, 1.0f, 0.8f, 1.0f},
                                          &go);
        return go;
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
