#include "game/screens/RingTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/localization/LangText.h"
#include "framework/localization/Tr.h"
#include "game/services/RingService.h"

namespace rf::RingTexts {

namespace {

// The attribute lines, in the order the service deals the points.
struct Attribute {
    const char* key;
    const char* zh;
};
constexpr Attribute kAttributes[] = {
    {"UI_Ring_Strength", "力量"},
    {"UI_Ring_Agility", "敏捷"},
    {"UI_Ring_Intelligence", "智力"},
    {"UI_Ring_Luck", "运势"},
};
// What the service writes between the points and the abilities, and when there are none.
constexpr const char* kSpecialZh = "特殊能力";
constexpr const char* kNoneZh = "无";
constexpr const char* kYellow = "<color=yellow>";
constexpr const char* kClose = "</color>";

// Every text an ability row has had in any language (the row keeps the one of
// the language the game started in).
std::vector<std::string> TextsOf(const std::string& desc) {
    std::vector<std::string> out{desc};
    LocalizationManager* m = LocalizationManager::Instance();
    if (!m) return out;
    std::string key = m->KeyOfText(desc);
    if (key.empty()) return out;
    for (auto& [lang, table] : m->dic)
        if (const std::string* t = table.Find(key); t && std::find(out.begin(), out.end(), *t) == out.end())
            out.push_back(*t);
    return out;
}

template <class Row>
void FindAbilities(const std::string& section, const std::vector<Row>& rows,
                   std::vector<std::pair<size_t, std::string>>& found) {
    for (const Row& row : rows)
        for (const std::string& text : TextsOf(row.desc)) {
            if (text.empty()) continue;
            size_t at = section.find(text);
            if (at == std::string::npos) continue;
            found.emplace_back(at, row.desc);
            break;
        }
}

// The abilities of one yellow section, in the order they stand, in the current language.
std::string AbilitiesIn(const std::string& section) {
    RingService* rings = RingService::Instance;
    if (!rings) return section;
    std::vector<std::pair<size_t, std::string>> found;
    FindAbilities(section, rings->ringFengMoSkillCfgVos, found);
    FindAbilities(section, rings->ringTuLongSkillCfgVos, found);
    if (found.empty()) return TrContent(section);
    std::sort(found.begin(), found.end());
    std::string out;
    for (auto& [at, desc] : found) {
        std::string text = TrContent(desc);
        // Chinese sentences run on; Latin ones need a blank between them.
        if (!out.empty() && static_cast<unsigned char>(out.back()) < 0x80 && out.back() != ' ') out += ' ';
        out += text;
    }
    return out;
}

}  // namespace

// A content text of the tables in the given language (the text itself when
// the tables do not know it).
static std::string ContentIn(LocalizationManager* m, Lang lang, const std::string& text) {
    if (!m) return text;
    auto it = m->dic.find(lang);
    if (it == m->dic.end()) return text;
    std::string key = m->KeyOfText(text);
    const std::string* found = it->second.Find(key.empty() ? text : key);
    return found ? *found : text;
}

static std::string NameIn(LocalizationManager* m, Lang lang, const std::string& lvName,
                          const std::string& lookName) {
    std::string format = "{0}{1}";
    if (m)
        if (auto it = m->dic.find(lang); it != m->dic.end())
            if (const std::string* f = it->second.Find("UI_Ring_Name")) format = *f;
    return LangText::Format(format, {ContentIn(m, lang, lvName), ContentIn(m, lang, lookName)});
}

std::string Name(const RingDataDBVo& ring) {
    RingService* rings = RingService::Instance;
    if (!rings) return TrContent(ring.name);
    const RingResCfgVo* look = nullptr;
    for (auto& [type, list] : rings->ringResCfg)
        for (const RingResCfgVo& row : list)
            if (row.res == ring.ResIconPath || row.res == "T/Ring/" + ring.ResIconPath) look = &row;
    const RingLvCfgVo* level = nullptr;
    for (const RingLvCfgVo& row : rings->ringLvCfg)
        if (row.lv == ring.lv) level = &row;
    if (!look || !level) return TrContent(ring.name);
    // Named again only when the saved name is the one these rows give in
    // some language; a ring named otherwise keeps its own name.
    LocalizationManager* m = LocalizationManager::Instance();
    bool ours = ring.name == level->desc + look->name;
    if (m)
        for (auto& [lang, table] : m->dic)
            ours = ours || ring.name == NameIn(m, lang, level->desc, look->name);
    if (!ours) return TrContent(ring.name);
    return m ? NameIn(m, m->CurrLanguage, level->desc, look->name) : ring.name;
}

std::string Desc(const std::string& savedDesc) {
    const std::string marker = std::string(kSpecialZh) + "\n";
    size_t split = savedDesc.find(marker);
    if (split == std::string::npos) return TrContent(savedDesc);

    std::string out;
    const std::string head = savedDesc.substr(0, split);
    for (const Attribute& a : kAttributes) {
        const std::string line = std::string("- ") + a.zh + " <color=green>+";
        size_t at = head.find(line);
        if (at == std::string::npos) continue;
        size_t from = at + line.size();
        size_t to = from;
        while (to < head.size() && head[to] >= '0' && head[to] <= '9') ++to;
        if (to == from) continue;
        out += "- " + Tr(a.key, a.zh) + " <color=green>+" + head.substr(from, to - from) + kClose + "\n";
    }
    out += Tr("UI_Ring_Special", kSpecialZh) + "\n";

    const std::string tail = savedDesc.substr(split + marker.size());
    if (tail == kNoneZh) return out + Tr("UI_Ring_NoSkill", kNoneZh);
    // "<color=yellow>seal</color>\n<color=yellow>slayer</color>"
    const std::string between = std::string(kClose) + "\n" + kYellow;
    size_t mid = tail.find(between);
    if (tail.rfind(kYellow, 0) != 0 || mid == std::string::npos) return out + TrContent(tail);
    std::string seal =
        tail.substr(std::char_traits<char>::length(kYellow), mid - std::char_traits<char>::length(kYellow));
    std::string rest = tail.substr(mid + between.size());
    if (rest.size() >= std::char_traits<char>::length(kClose) &&
        rest.compare(rest.size() - std::char_traits<char>::length(kClose), std::string::npos, kClose) == 0)
        rest.resize(rest.size() - std::char_traits<char>::length(kClose));
    return out + kYellow + (seal.empty() ? seal : AbilitiesIn(seal)) + kClose + "\n" + kYellow +
           (rest.empty() ? rest : AbilitiesIn(rest)) + kClose;
}

}  // namespace rf::RingTexts
