#pragma once
// A screen controller for a horizontal scrolling list: one item per row,
// copied from a hidden template item (its recipe runs again), laid out side
// by side, with an optional jump button back to a point-of-interest item.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ListItem.h"
#include "framework/ui/UIIniter.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace rf {

enum class UIListDirCfg : int32_t { Left2Right = 0, Right2Left = 1 };

// The parts of a list that do not depend on its row kind.
class UIListBase : public UIIniter {
public:
    static constexpr float JumpSeconds = 0.5f;

    float Offset = 0;
    UIListDirCfg DirectCfg = UIListDirCfg::Left2Right;
    engine::Ref<engine::RectTransform> rectContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    float startOffsetLen = 0;
    bool computContentSize = true;
    bool UseContentSizeFitterOnNoComput = true;
    engine::Ref<engine::GameObject> POIJumper;
    engine::Ref<engine::RectTransform> POIObj;
    bool snapToItems = true;  // the scroll view settles on an item

    void Init() override;
    void Start() override;
    void Show(bool isShow) override;
    // Point-of-interest reports from the items of any list.
    void OnEvt(GameMsg* msg) override;
    void OnDestroy() override;

    virtual void SetPos(float w, float ItemW);
    void OnClickPOIJumper(bool isAni);
    engine::Routine SmoothScrollTo(float targetNormalizedPosX, float duration);
    // Scrolls to the item `steps` after (before, when negative) the one in the middle.
    void StepItems(int steps);
    // The item nearest the middle of the view (-1 without items or a scroll view).
    int CurrentItem();
    // The centres of the items in the content's own units.
    std::vector<glm::vec2> ItemCentres() const;

protected:
    virtual engine::GameObject* TemplateObject() const = 0;
    virtual size_t ItemCount() const = 0;
    virtual engine::GameObject* ItemObject(size_t i) const = 0;
    void HideTemplate();
    void FindContentIfMissing();
    float TemplateWidth() const;
    static void DestroyObject(engine::GameObject* go);
    // A shown copy of the template item under the template's parent (its
    // recipe runs again), with the screen's click sounds; null, with a
    // warning, when the template has no recipe.
    engine::GameObject* CopyTemplateItem(engine::Component* tmpl);
};

template <class TModel, class TItemCtrl>
class UIList : public UIListBase {
public:
    using EvtOnClickItem = typename ListItem<TModel>::EvtOnClickItem;

    engine::Ref<TItemCtrl> ItemObjTemplate;
    std::vector<engine::Ref<TItemCtrl>> listData;
    EvtOnClickItem mEvtOnClickItem;

    // Every earlier item goes; one new item per row, in row order.
    virtual void SetData(const std::vector<TModel>& data, EvtOnClickItem evt) {
        mEvtOnClickItem = evt;
        FindContentIfMissing();
        Clear();
        const float w = TemplateWidth();
        TItemCtrl* tmpl = ItemObjTemplate.get();
        for (const TModel& d : data) {
            if (!tmpl) break;
            engine::GameObject* copy = CopyTemplateItem(tmpl);
            if (!copy) break;
            TItemCtrl* item = nullptr;
            for (engine::Component* c : ComponentsOf(copy))
                if ((item = dynamic_cast<TItemCtrl*>(c))) break;
            if (!item) {
                DestroyObject(copy);
                continue;
            }
            OnItemCtrlCreate(item);
            item->mEvtOnClickItem = evt;
            listData.emplace_back(item);
            item->SetData(d);
            item->model = d;
        }
        SetPos(w, DirectCfg == UIListDirCfg::Right2Left ? -w : w);
    }
    virtual void OnItemCtrlCreate(TItemCtrl* item) { (void)item; }
    // Shows the rows again on the items already there; more rows than items is the caller's error.
    virtual void RefreshDataBySort(const std::vector<TModel>& data) {
        if (data.size() > listData.size())
            throw std::out_of_range("UIList: " + std::to_string(data.size()) + " rows for " +
                                    std::to_string(listData.size()) + " items");
        for (size_t i = 0; i < data.size(); ++i)
            if (TItemCtrl* item = listData[i].get()) item->SetData(data[i]);
    }
    void Clear() {
        for (auto& r : listData)
            if (TItemCtrl* item = r.get()) {
                item->BeforeDestroy();
                DestroyObject(item->gameObject());
            }
        listData.clear();
    }

protected:
    engine::GameObject* TemplateObject() const override {
        TItemCtrl* t = ItemObjTemplate.get();
        return t ? t->gameObject() : nullptr;
    }
    size_t ItemCount() const override { return listData.size(); }
    engine::GameObject* ItemObject(size_t i) const override {
        TItemCtrl* t = listData[i].get();
        return t ? t->gameObject() : nullptr;
    }
};

}  // namespace rf
