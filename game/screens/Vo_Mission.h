#pragma once
// What the mission screen shows for one visit.
#include <string>

namespace rf {

struct Vo_Mission {
    std::string heroIconPath;
    std::string heroName;
    std::string heroTalk;
    std::string heroDesc;   // never filled
    std::string requestLv;  // level code of the requested ring
    std::string ringDesc;   // the requested amounts, one line each
};

}  // namespace rf
