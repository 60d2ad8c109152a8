#pragma once
// One row of a scrolling list. A point-of-interest item reports on the bus,
// every physics step, whether it lies inside its clipping mask.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/SpriteAtlas.h"

namespace engine {
class RectMask2D;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace rf {

// What every item kind shares, whatever row it shows.
class ListItemBase : public engine::Component {
public:
    bool IsPOI = false;
    engine::Ref<engine::RectMask2D> mask;
    std::shared_ptr<SpriteAtlas> mSpriteAtlas;

    void Start() override;
    void FixedUpdate() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // Whether (x, y, 0) lies in the box spanned by the rectangle's world corners, depth included.
    static bool InBox(const engine::RectTransform* rectTransform, const glm::vec2& sp);

protected:
    // Labels held in fields of exactly the plain or rich-text label kind.
    virtual std::vector<engine::TextGraphic*> PlainLabelFields() { return {}; }
};

template <class TModel>
class ListItem : public ListItemBase {
public:
    using EvtOnClickItem = std::function<void(engine::GameObject*, const std::string&, const TModel&)>;

    TModel model{};
    EvtOnClickItem mEvtOnClickItem;

    // Each item kind shows its row.
    virtual void SetData(const TModel& d) = 0;
    virtual void BeforeDestroy() {}
    virtual void OnClick() {
        if (mEvtOnClickItem) mEvtOnClickItem(gameObject(), std::string(), model);
    }
};

}  // namespace rf
