#pragma once
// One chapter of a hero's story, a row of the table "heroStory".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct HeroStory {
    std::string heroId;
    std::string title;
    std::string talk;  // the chapter's text; backslash-n marks a line break
    int32_t sort = 0;  // chapters are read in ascending order

    static const CsvSchema<HeroStory>& Schema() {
        static const CsvSchema<HeroStory> s{
            CsvField("heroId", &HeroStory::heroId),
            CsvField("title", &HeroStory::title),
            CsvField("talk", &HeroStory::talk),
            CsvField("sort", &HeroStory::sort),
        };
        return s;
    }

    bool operator==(const HeroStory&) const = default;
};

}  // namespace rf
