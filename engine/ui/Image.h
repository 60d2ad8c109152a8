#pragma once
// A picture on the canvas: a sprite (or plain colour without one), tinted by
// the colour. Simple stretches it over the rectangle (keeping its shape when
// preserveAspect is on); Sliced keeps the sprite's border at its size and
// stretches the middle; Filled shows only the part fillAmount says, cut
// horizontally, vertically or round the centre.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values by method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;  // Sliced: draw the middle
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    // Makes the sliced border thinner (above 1) or thicker (below 1).
    float pixelsPerUnitMultiplier = 1.0f;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    // Shown instead of the sprite while set (a button's state pictures).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }

    // The sprite's own size in canvas units (100 sprite pixels per unit are one canvas unit each).
    glm::vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void DrawUI(const UIDrawContext& ctx) override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
};

}  // namespace engine
