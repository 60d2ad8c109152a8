/*
 * Collects the furnaces under this object, readies them, and routes calls made with a hero id to
 * the matching one. Init must run first, because GetRongLu searches the list it fills, and
 * SetStatus and SaveObjsData both go through GetRongLu.
 */
#include "game/furnace/RongLuGroup.h"

#include <algorithm>
#include <locale>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/furnace/RongLuCtrl.h"

namespace rf {

namespace {

// The ordinary string order of the user's culture; the plain byte order when
// the environment names no usable locale.
bool CultureLess(const std::string& a, const std::string& b) {
    // Built once, on the first comparison, since constructing a named locale is costly; the facet
    // below is a reference into it, so it has to outlive the call.
    static const std::locale loc = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    const auto& coll = std::use_facet<std::collate<char>>(loc);
    return coll.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
}

}  // namespace

void RongLuGroup::Init() {
    std::vector<RongLuCtrl*> found = gameObject()->GetComponentsInChildren<RongLuCtrl>(true);
    // Stable, so furnaces with equal names stay in the order they were found, and GetRongLu
    // returns the first of them.
    std::stable_sort(found.begin(), found.end(), [](RongLuCtrl* a, RongLuCtrl* b) {
        return CultureLess(a->gameObject()->name(), b->gameObject()->name());
    });
    rongLuCtrls.assign(found.begin(), found.end());
    for (RongLuCtrl* c : found) c->Init();
    // A second loop, so no furnace is hidden until every Init has finished.
    for (RongLuCtrl* c : found) c->gameObject()->SetActive(false);
}

RongLuCtrl* RongLuGroup::GetRongLu(const std::string& heroId) const {
    std::string name = RongLuCtrl::NamePrefix + heroId;
    for (auto& ref : rongLuCtrls)
        if (RongLuCtrl* c = ref.get(); c && c->gameObject()->name() == name) return c;
    // Throwing instead of returning null lets the forwarding methods below dereference the result
    // unchecked.
    throw engine::Exception("RongLuCtrl not found:" + name);
}

void RongLuGroup::SetStatus(const std::string& heroId, RongLuStatus s) const {
    GetRongLu(heroId)->SetStatus(s);
}

void RongLuGroup::SaveObjsData(const std::string& heroId) const {
    GetRongLu(heroId)->SaveObjsData();
}

}  // namespace rf
