// The save record: the digest check, the record's parse, and the services
// reading their values from it. The first byte says whether the record comes
// with its right digest (so the parse is reached) or with the digest of the
// input's second part. Either it is refused with DigestError or BadSaveError,
// or it loads, and then it must write and read back unchanged.
#include <unistd.h>

#include <exception>

#include "FuzzSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"
#include "game/services/HeroService.h"
#include "game/services/OnceService.h"
#include "game/services/RingService.h"

namespace {

const rf::GameConfig& Cfg() {
    static const rf::GameConfig cfg = [] {
        rf::GameConfig c;
        rf::GameConfigDB(c).LoadByRes("Cfg/{0}", nullptr);
        return c;
    }();
    return cfg;
}

void OpenMemoryStore() {
    static bool done = false;
    if (done) return;
    done = true;
    // The store lives in memory: nothing of the run reaches a disk.
    engine::PlayerPrefs::Open("/tmp/ringforge-fuzz/prefs-" + std::to_string(::getpid()) + ".sqlite");
    engine::PlayerPrefs::Detach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    OpenMemoryStore();
    const rf::GameConfig& c = Cfg();
    if (size == 0) return 0;
    const bool rightDigest = data[0] % 2 == 0;
    auto parts = fuzz::Parts(fuzz::Text(data + 1, size - 1), 2);
    rf::PlayerData::Forget();
    if (rightDigest) {
        rf::PlayerDB::Init("Editor");
        rf::PlayerDB::Save("PlayerData", "GameSave", parts[0]);
    } else {
        engine::PlayerPrefs::SetString(rf::PlayerDB::DataKey("PlayerData", "GameSave"), parts[0]);
        engine::PlayerPrefs::SetString(rf::PlayerDB::DigestKey("PlayerData", "GameSave"), parts[1]);
    }
    try {
        rf::PlayerData& d = rf::PlayerData::Read("Editor");
        rf::HeroService heroes;
        heroes.LoadData(c.hero, c.heroTalk, c.heroStory);
        rf::RingService rings;
        rings.LoadData(c.ring, c.ringIcon, c.ringFengmoSkill, c.ringTolongSkill);
        rf::OnceService once;
        once.LoadData();
        (void)heroes.PaySale(false);
        (void)d.GetTotleBestML();
        for (auto& h : heroes.GetData()) (void)d.GetBestMLByHero(h.id);
        // What loads also saves and loads again as the same record.
        const std::string written = d.ToJson();
        rf::PlayerData& again = rf::PlayerData::LoadOrCreateNew(written);
        if (again.ToJson() != written) fuzz::Broken("a loaded record does not read back as written");
    } catch (const rf::DigestError&) {
    } catch (const rf::BadSaveError&) {
    } catch (const std::exception& e) {
        fuzz::Broken(std::string("a save is refused outside the bad-save path: ") + e.what());
    }
    return 0;
}
