#pragma once
// The picture of a language: the resource at a path template filled with the
// language's name ({0}) and the picture's name ({1}).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "framework/localization/Lang.h"

namespace rf {

class LocalizedPicture {
public:
    static std::string PathFor(const std::string& pathFormat, Lang lang, const std::string& imageName);
    // The picture at resPath cut like `like` (its pivot, scale and border), so
    // a sliced frame stays sliced; null when there is none.
    static std::shared_ptr<engine::Sprite> Load(const std::string& resPath,
                                                const std::shared_ptr<engine::Sprite>& like);
};

}  // namespace rf
