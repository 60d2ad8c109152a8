// The content services loading their tables: ten texts cut from the input
// (hero, heroTalk, heroStory, ring, ringIcon, ringFengmoSkill,
// ringTolongSkill, fuben, model, BC). A bad table throws and leaves the
// service as it was; nothing crashes.
#include <exception>

#include "FuzzSupport.h"
#include "framework/data/PlayerData.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/ModelService.h"
#include "game/services/RingService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    rf::PlayerData::LoadOrCreateNew("");
    auto p = fuzz::Parts(fuzz::Text(data, size), 10);
    try {
        rf::HeroService heroes;
        heroes.LoadData(p[0], p[1], p[2]);
        for (auto& h : heroes.GetData()) (void)heroes.GetVisitRequest(h);
    } catch (const std::exception&) {
    }
    try {
        rf::RingService rings;
        rings.LoadData(p[3], p[4], p[5], p[6]);
        (void)rings.GetRingDesc(4, 3, 2, 1);
    } catch (const std::exception&) {
    }
    try {
        rf::FuBenService stages;
        stages.LoadData(p[7]);
    } catch (const std::exception&) {
    }
    try {
        rf::ModelService models;
        models.LoadData(p[8]);
    } catch (const std::exception&) {
    }
    try {
        rf::BCommitService comments;
        comments.LoadData(p[9]);
    } catch (const std::exception&) {
    }
    return 0;
}
