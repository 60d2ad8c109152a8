// The CSV reader over the content tables' row types: any text either gives
// rows or throws; it never crashes, hangs or reads out of bounds.
#include <exception>

#include "FuzzSupport.h"
#include "framework/data/CsvHelper.h"
#include "game/services/HeroDataCfgVo.h"
#include "game/services/HeroStory.h"
#include "game/services/ModelDataVo.h"
#include "game/services/RingLvCfgVo.h"
#include "game/services/RingResCfgVo.h"

namespace {

template <class Row>
void Try(const std::string& text) {
    try {
        auto rows = rf::CsvHelper::DeserializeArray<Row>(text);
        (void)rows;
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string text = fuzz::Text(data, size);
    Try<rf::HeroDataCfgVo>(text);
    Try<rf::HeroStory>(text);
    Try<rf::ModelDataVo>(text);
    Try<rf::RingLvCfgVo>(text);
    Try<rf::RingResCfgVo>(text);
    try {
        auto cells = rf::CsvHelper::SplitCsvLine(text);
        (void)cells;
    } catch (const std::exception&) {
    }
    return 0;
}
