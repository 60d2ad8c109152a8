#pragma once
// Overrides the sizes an object asks of its layout group (values below zero
// leave the others' say), or takes it out of the group altogether.
#include "engine/core/Component.h"
#include "engine/ui/ILayout.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    struct Sizes {
        float minWidth = -1, minHeight = -1;
        float preferredWidth = -1, preferredHeight = -1;
        float flexibleWidth = -1, flexibleHeight = -1;
        bool operator==(const Sizes&) const = default;
    };

    const Sizes& sizes() const { return sizes_; }
    void SetSizes(const Sizes& s);
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);
    bool ignoreLayout() const override { return ignore_; }
    void SetIgnoreLayout(bool on);
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int p);

    float minWidth() const override { return sizes_.minWidth; }
    float preferredWidth() const override { return sizes_.preferredWidth; }
    float flexibleWidth() const override { return sizes_.flexibleWidth; }
    float minHeight() const override { return sizes_.minHeight; }
    float preferredHeight() const override { return sizes_.preferredHeight; }
    float flexibleHeight() const override { return sizes_.flexibleHeight; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Sizes sizes_;
    bool ignore_ = false;
    int priority_ = 1;  // above the labels' and images' own say
};

}  // namespace engine
