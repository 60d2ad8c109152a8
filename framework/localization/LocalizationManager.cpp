#include "framework/localization/LocalizationManager.h"

#include <any>
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/bus/EventBus.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/GameConfigBase.h"
#include "framework/data/StreamingAssetsPathHelper.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/LangText.h"
#include "framework/platform/IPlatformInterface.h"
#include "framework/platform/PlatformFuncs.h"
#include "framework/util/Utils.h"

namespace rf {

namespace {

// A file:// address for a path in the packaged-files folder; anything that
// already is an address stays as it is.
std::string RequestUrl(const std::string& path) {
    if (path.find("://") != std::string::npos) return path;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    std::string p = ec ? path : abs.generic_string();
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : p) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}

std::shared_ptr<engine::WebRequest> StartRequest(const std::string& path) {
    auto request = engine::WebRequest::Get(RequestUrl(path));
    request->SetTimeout(LocalizationManager::RequestTimeoutSeconds);
    request->SendWebRequest();
    return request;
}

bool Succeeded(const engine::WebRequest& r) {
    return r.result() == engine::WebRequest::Result::Success;
}

// A table that cannot be read is skipped; the others still load.
void ReportFailed(const engine::WebRequest& r) {
    engine::Debug::LogWarning("语言表读取失败，跳过: " + r.url() + " (" + r.error() + ")");
}

// The pieces of text between the separators; empty pieces are kept.
std::vector<std::string> SplitKeepEmpty(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t hit = text.find(sep, start);
        if (hit == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, hit - start));
        start = hit + 1;
    }
}

// A table's lines, whatever ends them: CR LF, LF alone or CR alone (tables
// saved on any system load the same). Empty pieces are kept.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.emplace_back(text.substr(start));
    return out;
}

// A control character other than the line breaks of the table itself (a tab,
// an escape, a stray NUL) would show as a box or move the caption about.
bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A header cell names a language by its member name, exactly.
bool LangByName(std::string_view name, Lang& out) {
    for (auto& [lang, n] : engine::EnumTable<Lang>::Members())
        if (name == n) {
            out = lang;
            return true;
        }
    return false;
}

}  // namespace

LocalizationManager::~LocalizationManager() {
    if (_instance == this) _instance = nullptr;
}

void LocalizationManager::Awake() {
    _instance = this;
    Lang device = DeviceLanguage::Current();
    engine::Debug::Log("LocalizationManager,当前系统语言：" + engine::EnumName(device));
    // In the editor the language set on the scene object is kept, so a
    // developer can try another one without changing the machine's.
    if (!Utils::isEditor()) CurrLanguage = device;
    // A language the player chose once wins over the system's, also in the editor.
    if (engine::PlayerPrefs::isOpen() && engine::PlayerPrefs::HasKey(ChoiceKey)) {
        Lang chosen{};
        std::string name = engine::PlayerPrefs::GetString(ChoiceKey, "");
        if (LangByName(name, chosen) && AssertHasLang(chosen, SystemLanguages)) {
            CurrLanguage = chosen;
            playerChoice = chosen;
        } else {
            engine::Debug::LogWarning("保存的语言选择无效，按系统语言: " + name);
        }
    }
}

void LocalizationManager::Update() {
    if (!isUse || !Utils::isEditor()) return;
    if (engine::Input::GetKeyDown("C")) ChooseLanguage(Lang::Chinese, false);
    if (engine::Input::GetKeyDown("E")) ChooseLanguage(Lang::English, false);
}

void LocalizationManager::ChooseLanguage(Lang lang, bool remember) {
    if (!isUse) return;
    if (!AssertHasLang(lang, SystemLanguages)) {
        engine::Debug::LogWarning("不支持语言：" + engine::EnumName(lang));
        return;
    }
    playerChoice = lang;
    if (remember && engine::PlayerPrefs::isOpen()) {
        engine::PlayerPrefs::SetString(ChoiceKey, engine::EnumName(lang));
        engine::PlayerPrefs::Save();
    }
    SetLanguage(lang);
}

std::string LocalizationManager::Text(const std::string& key, const std::string& zh) {
    std::string out;
    TextInto(out, key, zh);
    return out;
}

std::string LocalizationManager::Text(const std::string& key, const std::string& zh,
                                      const std::vector<std::string>& args) {
    return LangText::Format(Text(key, zh), args);
}

void LocalizationManager::TextInto(std::string& out, std::string_view key, std::string_view zh) {
    LocalizationManager* m = Instance();
    if (m)
        m->GetValueInto(out, key, zh);
    else
        LangText::ExpandLineBreaksInto(out, zh);
}

void LocalizationManager::TextInto(std::string& out, std::string_view key, std::string_view zh,
                                   std::initializer_list<std::string_view> args) {
    // The template is looked up first, then filled: one kept buffer per thread for it.
    thread_local std::string format;
    TextInto(format, key, zh);
    LangText::FormatInto(out, format, args);
}

std::string LocalizationManager::Content(const std::string& text) {
    std::string out;
    ContentInto(out, text);
    return out;
}

void LocalizationManager::ContentInto(std::string& out, std::string_view text) {
    LocalizationManager* m = Instance();
    if (!m || text.empty()) {
        out.assign(text);
        return;
    }
    auto it = m->dic.find(m->CurrLanguage);
    if (it == m->dic.end()) {
        out.assign(text);
        return;
    }
    // A configuration read without the language step still holds its keys.
    if (const std::string* own = it->second.Find(text)) {
        out.assign(*own);
        return;
    }
    const std::string* key = m->FindKeyOfText(text);
    // Kept as the configuration holds it (line breaks still written as
    // backslash-n), so the screens treat every language alike.
    const std::string* found = key && !key->empty() ? it->second.Find(*key) : nullptr;
    out.assign(found ? std::string_view(*found) : text);
}

std::string LocalizationManager::Retranslate(const std::string& text) {
    LocalizationManager* m = Instance();
    if (!m || text.empty()) return text;
    std::string key = m->KeyOfText(text);
    if (key.empty()) {
        auto it = m->keyOfShownText_.find(text);
        if (it == m->keyOfShownText_.end()) return text;
        key = it->second;
    }
    return m->GetValue(key, text);
}

std::string LocalizationManager::KeyOfText(const std::string& text) const {
    const std::string* key = FindKeyOfText(text);
    return key ? *key : std::string();
}

const std::string* LocalizationManager::FindKeyOfText(std::string_view text) const {
    auto it = keyOfText_.find(text);
    return it == keyOfText_.end() ? nullptr : &it->second;
}

void LocalizationManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LocalizationManager::Init(std::function<void()> onLoadedEvt) {
    if (isUse) {
        inited = true;
        SetLanguage(CurrLanguage);
    }
    StartRoutine(GetTextData(std::move(onLoadedEvt)));
}

void LocalizationManager::SetLanguage() {
    if (inited) SetLanguage(CurrLanguage);
}

void LocalizationManager::SetLanguage(Lang targetLang) {
    if (!isUse) return;
    std::string region = PlatformFuncs::GetRegionFromP("IO");
    // Mainland devices always get Chinese, whatever they ask for, unless the
    // player picked a language with the language button.
    bool chosen = playerChoice && *playerChoice == targetLang;
    if (targetLang == Lang::ChineseSimplified || (region == "CN" && !chosen)) targetLang = Lang::Chinese;
    if (!AssertHasLang(targetLang, SystemLanguages)) {
        engine::Debug::LogWarning("不支持语言：" + engine::EnumName(targetLang) + "并设置为：" +
                                  engine::EnumName(DefaultLanguage));
        targetLang = DefaultLanguage;
    }
    CurrLanguage = targetLang;
    // Announced even when nothing changed: a screen that opens re-announces
    // the language so its labels refresh.
    if (EventBus* bus = EventBus::instance)
        bus->broadcast(bus->GetNewMsg(Evts::MsgStr_ChangleLanguage, std::any(targetLang)),
                       EventBus::GlobalTopic);
}

bool LocalizationManager::AssertHasLang(Lang targetLang, const std::vector<Lang>& systemLanguages) {
    for (Lang l : systemLanguages)
        if (l == targetLang) return true;
    return false;
}

engine::Routine LocalizationManager::GetTextData(std::function<void()> onLoadedEvt) {
    std::vector<std::string> uris;
    auto list = StartRequest(StreamingAssetsPathHelper::GetStreamingAssetsFilePath(ListFile));
    // Polled frame by frame, at least one frame per request as on a phone, where
    // no request ends inside the frame that sent it. (An awaiter holding a
    // lambda that owns the request is destroyed twice by GCC 12 when it is
    // ready at once.)
    do co_await engine::NextFrame{};
    while (!list->isDone());
    // Without a list there are no tables; the game goes on with the keys' defaults.
    if (Succeeded(*list))
        uris = OnFileListLoaded(uris, list->text());
    else
        ReportFailed(*list);
    list.reset();

    for (const std::string& uri : uris) {
        auto table = StartRequest(LangText::Trimmed(uri));
        do co_await engine::NextFrame{};
        while (!table->isDone());
        if (Succeeded(*table)) {
            std::vector<std::string> lines = SplitLines(table->text());
            size_t filled = 0;
            for (const std::string& l : lines)
                if (!LangText::Trim(l).empty()) ++filled;
            // A header alone, or nothing: every caption would fall back unseen.
            if (filled < 2)
                engine::Debug::LogWarning("语言表没有内容（" + std::to_string(filled) + " 行）: " + table->url());
            OnLocalizationFileLoaded(lines);
        } else {
            ReportFailed(*table);
        }
    }

    co_await engine::NextFrame{};
    loaded_ = true;
    if (onLoadedEvt) onLoadedEvt();
}

std::vector<std::string> LocalizationManager::OnFileListLoaded(const std::vector<std::string>&,
                                                               const std::string& str) {
    return GetUriByInner(SplitKeepEmpty(str, '\n'));
}

std::vector<std::string> LocalizationManager::GetUriByInner(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const std::string& f : files) {
        if (f.empty()) continue;
        std::string path = StreamingAssetsPathHelper::GetStreamingAssetsFilePath(f);
        if (path.empty())
            engine::Debug::LogWarning("语言表列表的这一项不在打包文件夹里，已跳过: " +
                                      IPlatformInterface::ForLog(f));
        else
            out.push_back(std::move(path));
    }
    return out;
}

void LocalizationManager::OnLocalizationFileLoaded(const std::vector<std::string>& data) {
    if (data.size() < 2) return;

    // Columns from 2 on name languages; a column that names none is left out.
    std::vector<std::string> header = CsvHelper::SplitCsvLine(data[0]);
    std::vector<std::pair<size_t, Lang>> columns;
    for (size_t j = 2; j < header.size(); ++j) {
        std::string name = LangText::Trimmed(header[j]);
        Lang lang{};
        if (!LangByName(name, lang)) {
            engine::Debug::LogWarning("语言表表头不是语言名，此列忽略: " + name);
            continue;
        }
        columns.emplace_back(j, lang);
        dic.try_emplace(lang);
    }

    for (size_t i = 1; i < data.size(); ++i) {
        std::vector<std::string> cells = CsvHelper::SplitCsvLine(data[i]);
        if (cells.size() < 3) {
            // Blank lines and the piece after the last line end; a line with
            // content is worth a word to whoever edits the table.
            if (!LangText::Trim(data[i]).empty())
                engine::Debug::LogWarning("第  " + std::to_string(i) +
                                          "  行格子不足，跳过: " + LangText::Trimmed(data[i]));
            continue;
        }
        std::string key = LangText::Trimmed(cells[0]);
        std::string missing;
        for (auto& [j, lang] : columns) {
            if (j >= cells.size()) {
                missing += (missing.empty() ? "" : ",") + engine::EnumName(lang);
                continue;
            }
            std::string text = LangText::Trimmed(Clean(cells[j]));
            if (HasControlCharacter(text)) {
                engine::Debug::LogWarning("第  " + std::to_string(i) + "  行含控制字符，不用此文字: " + key + " (" +
                                          engine::EnumName(lang) + ")");
                continue;
            }
            if (LangText::Upper(key).find("KEY_") != std::string::npos && !text.empty())
                keyOfText_.try_emplace(text, key);
            if (!text.empty()) keyOfShownText_.try_emplace(LangText::ExpandLineBreaks(text), key);
            if (!dic[lang].Add(key, std::move(text)))
                engine::Debug::Log("第  " + std::to_string(i) + "  行Key值重复   " + key);
        }
        if (!missing.empty())
            engine::Debug::LogWarning("第  " + std::to_string(i) + "  行缺少语言 " + missing + ": " + key);
    }
}

std::string LocalizationManager::Clean(std::string_view v) {
    return LangText::Clean(v);
}

std::string LocalizationManager::GetValue(const std::string& key, const std::string& defValue) const {
    std::string out;
    GetValueInto(out, key, defValue);
    return out;
}

void LocalizationManager::GetValueInto(std::string& out, std::string_view key, std::string_view defValue) const {
    std::string_view k = LangText::Trim(key);
    auto it = dic.find(CurrLanguage);
    if (it != dic.end())
        if (const std::string* text = it->second.Find(k)) {
            LangText::ExpandLineBreaksInto(out, *text);
            return;
        }
    Warning(k, defValue, CurrLanguage);
    out.assign(defValue);
}

std::string LocalizationManager::TryGetValue(const std::string& key) const {
    auto it = dic.find(CurrLanguage);
    if (it == dic.end()) throw engine::Exception("找不到语言");
    const std::string* text = it->second.Find(key);
    if (!text) throw engine::Exception("找不到key");
    return LangText::ExpandLineBreaks(*text);
}

void LocalizationManager::Warning(std::string_view key, std::string_view defValue, Lang lang) const {
    // While the tables are still being read every key is missing; only a key
    // missing afterwards is worth a warning.
    if (!Utils::isEditor() || !loaded_) return;
    engine::Debug::LogWarning("GetValue(noKey): key=" + std::string(key) + " v=" + std::string(defValue) + "(" +
                              engine::EnumName(lang) + ")");
}

void LocalizationManager::LoadAndSet(GameConfigBase& curr) {
    if (!isUse) return;
    const LangTable& table = dic[CurrLanguage];
    std::vector<const std::pair<std::string, std::string>*> keys;
    for (auto& e : table.entries())
        if (LangText::Upper(e.first).find("KEY_") != std::string::npos) keys.push_back(&e);

    for (const CfgFileInfo& file : curr.getCfgFileInfo()) {
        std::string value = curr.GetCfgByName(file.name);
        for (auto* e : keys) {
            if (value.find(e->first) == std::string::npos) continue;
            // Quoted in csv files, so the dialect keeps a comma of the text in its cell.
            std::string text =
                file.type == CfgFileType::csv ? CsvHelper::Fengzhuang(e->second, e->first) : e->second;
            value = LangText::ReplaceAll(value, e->first, text);
        }
        curr.SetCfgByName(file.name, std::move(value));
    }
}

std::shared_ptr<engine::Font> LocalizationManager::GetFont4Lang() const {
    for (const Lang2Font& row : lang2FontMap)
        if (row.lang == CurrLanguage) return row.font;
    return DefaultFont;
}

}  // namespace rf
