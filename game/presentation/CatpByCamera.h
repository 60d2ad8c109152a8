#pragma once
// Photographs each marked child in turn through the main camera and keeps
// the pictures in the player's folder under tmp/<name>.png (an existing
// picture is left alone).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/presentation/Obj4Cat.h"

namespace rf {

class CatpByCamera : public engine::Component {
public:
    std::vector<engine::Ref<Obj4Cat>> model;
    int r = 256;

    void Start() override;
    bool done() const { return done_; }

    // Where the picture of an object of that name goes.
    static std::string PicturePath(const std::string& objectName);

private:
    engine::Routine Capture();
    void Photograph(Obj4Cat* obj);
    bool done_ = false;
};

}  // namespace rf
