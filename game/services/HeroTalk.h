#pragma once
// One line a hero may say, a row of the table "heroTalk" (many rows per hero).
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct HeroTalk {
    std::string id;  // the hero's id
    std::string talk;

    static const CsvSchema<HeroTalk>& Schema() {
        static const CsvSchema<HeroTalk> s{
            CsvField("id", &HeroTalk::id),
            CsvField("talk", &HeroTalk::talk),
        };
        return s;
    }
};

}  // namespace rf
