/*
 * Hides all the collected objects, then shows them one at a time, so that no other marked object
 * is in the picture. Start launches this as a routine that waits a frame for each object still
 * alive. done() turns true when the list has been gone through, even if some pictures were skipped
 * or could not be written.
 */
#include "game/presentation/CatpByCamera.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace rf {

std::string CatpByCamera::PicturePath(const std::string& objectName) {
    return engine::Application::persistentDataPath() + "/tmp/" + objectName + ".png";
}

void CatpByCamera::Start() {
    model.clear();
    for (Obj4Cat* o : gameObject()->GetComponentsInChildren<Obj4Cat>(true)) model.push_back(o);
    StartRoutine(Capture());
}

engine::Routine CatpByCamera::Capture() {
    for (auto& m : model)
        if (m) m->gameObject()->SetActive(false);
    for (size_t i = 0; i < model.size(); ++i) {
        engine::Ref<Obj4Cat> m = model[i];
        if (!m) continue;
        m->gameObject()->SetActive(true);
        // The object needs a frame in which it is active before the capture. It may be destroyed
        // during the wait, hence the second test of the Ref.
        co_await engine::NextFrame{};
        if (!m) continue;
        Photograph(m.get());
        m->gameObject()->SetActive(false);
    }
    done_ = true;
}

void CatpByCamera::Photograph(Obj4Cat* obj) {
    std::string path = PicturePath(obj->gameObject()->name());
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam || r <= 0) {
        engine::Debug::LogWarning("CatpByCamera: no main camera to photograph " + obj->gameObject()->name());
        return;
    }
    auto frame = engine::RenderSystem::For(*scene()).Capture();
    if (!frame) return;

    // The camera's rectangle of the frame, resampled into an r x r picture.
    engine::Rect px = cam->pixelRect();
    auto pic = std::make_shared<engine::Texture2D>(r, r);
    const auto& src = frame->pixels();
    auto& dst = pic->pixels();
    int fw = frame->width(), fh = frame->height();
    // Takes the nearest source pixel at the centre of each output pixel. With r = 256 and a
    // rectangle 512 high at y = 0 in a frame 512 high, output row 0 gives sy = 511 and so source
    // row 0.
    for (int y = 0; y < r; ++y) {
        // Rows run from the top; the camera's rectangle from the bottom.
        float sy = px.y + px.height * (1.0f - (y + 0.5f) / r);
        int row = std::clamp(fh - 1 - static_cast<int>(sy), 0, fh - 1);
        for (int x = 0; x < r; ++x) {
            // Clamped like the row, so a camera rectangle reaching past the frame repeats the edge
            // pixels instead of reading outside the buffer.
            int col = std::clamp(static_cast<int>(px.x + px.width * (x + 0.5f) / r), 0, fw - 1);
            std::copy_n(&src[(static_cast<size_t>(row) * fw + col) * 4], 4,
                        &dst[(static_cast<size_t>(y) * r + x) * 4]);
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!pic->SavePng(path)) engine::Debug::LogWarning("CatpByCamera: could not write " + path);
}

}  // namespace rf
