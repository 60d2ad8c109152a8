#pragma once
// The game's texts in every supported language. The tables are loaded once at
// boot from the packaged-files folder; a lookup answers in the current
// language, and every language change is announced on the bus ("GlobalTopic")
// so that labels and screens follow at once.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Font.h"
#include "framework/localization/Lang.h"
#include "framework/localization/Lang2Font.h"
#include "framework/localization/LangTable.h"

namespace rf {

class GameConfigBase;

class LocalizationManager : public engine::Component {
public:
    // The list of table files, relative to the packaged-files folder.
    static inline const std::string ListFile = "/Language/CsvPaths.txt";
    // The preferences key of the player's language choice (a language name);
    // without it the system's language decides.
    static inline const std::string ChoiceKey = "Language";
    static constexpr int RequestTimeoutSeconds = 10;

    LocalizationManager() = default;
    ~LocalizationManager() override;

    static LocalizationManager* Instance() { return _instance; }

    bool isUse = true;
    bool inited = false;
    Lang CurrLanguage = Lang::Chinese;
    Lang DefaultLanguage = Lang::English;
    std::vector<Lang> SystemLanguages{Lang::Chinese, Lang::English};
    std::vector<Lang2Font> lang2FontMap;
    // The font when no row of lang2FontMap matches, and for all-Latin texts.
    std::shared_ptr<engine::Font> DefaultFont;
    // The loaded tables, one per language named in a table header.
    std::map<Lang, LangTable> dic;

    // Announces the current language and starts loading the tables; returns at
    // once. onLoadedEvt runs when loading has ended, whatever was found.
    void Init(std::function<void()> onLoadedEvt);
    void SetLanguage(Lang targetLang);
    // Announces the current language again, once Init has run.
    void SetLanguage();
    static bool AssertHasLang(Lang targetLang, const std::vector<Lang>& systemLanguages);
    // The player's own choice: switches at once, also on a device whose region
    // would otherwise always give Chinese, and (when remember is set) is kept
    // in the preferences for the next start.
    void ChooseLanguage(Lang lang, bool remember = true);
    // The language the player chose, if any (this run or a saved one).
    std::optional<Lang> playerChoice;

    // A text the code writes: the key's text in the current language, else
    // the given Chinese text (also when there is no manager at all).
    static std::string Text(const std::string& key, const std::string& zh);
    // Text with its {0}, {1}, ... filled.
    static std::string Text(const std::string& key, const std::string& zh, const std::vector<std::string>& args);
    // The same two written into out, whose capacity is kept: a label written
    // at every catch allocates nothing once its longest text has been seen.
    // Neither zh nor an argument may lie in out.
    static void TextInto(std::string& out, std::string_view key, std::string_view zh);
    static void TextInto(std::string& out, std::string_view key, std::string_view zh,
                         std::initializer_list<std::string_view> args);
    // A content text as the configuration tables gave it (already put in
    // place of its key at boot, in the language of that moment): the same
    // text in the current language. A text no table knows stays as it is.
    static std::string Content(const std::string& text);
    // The same written into out, whose capacity is kept (text must not lie in out).
    static void ContentInto(std::string& out, std::string_view text);
    // The key of a content text (KEY_...) whose text in any language is exactly
    // text; empty when none.
    std::string KeyOfText(const std::string& text) const;
    // The same key as the stored text, null when there is none.
    const std::string* FindKeyOfText(std::string_view text) const;
    // A text handed out by GetValue earlier, in whatever language, looked up
    // again in the current one (a tip that stays open over a switch); a text
    // of no key stays as it is.
    static std::string Retranslate(const std::string& text);

    // The loading routine: the list file, then each table in list order.
    engine::Routine GetTextData(std::function<void()> onLoadedEvt);
    // The table paths of the list file's text (uris is not used).
    std::vector<std::string> OnFileListLoaded(const std::vector<std::string>& uris, const std::string& str);
    static std::vector<std::string> GetUriByInner(const std::vector<std::string>& files);
    // Parses one table, given as its lines, into dic.
    void OnLocalizationFileLoaded(const std::vector<std::string>& data);
    static std::string Clean(std::string_view v);

    // The text of key in the current language (key trimmed); defValue when
    // there is none. Never fails.
    std::string GetValue(const std::string& key, const std::string& defValue) const;
    // The same written into out, whose capacity is kept (defValue must not lie in out).
    void GetValueInto(std::string& out, std::string_view key, std::string_view defValue) const;
    // The text of key as given; throws "找不到语言" or "找不到key".
    std::string TryGetValue(const std::string& key) const;
    void Warning(std::string_view key, std::string_view defValue, Lang lang) const;

    // Puts the current language's texts in place of the text keys inside every
    // file of a configuration, before the files are parsed. Texts going into a
    // csv file are quoted, so a comma in them stays inside the cell.
    void LoadAndSet(GameConfigBase& curr);

    // The font of the first lang2FontMap row for the current language, else DefaultFont.
    std::shared_ptr<engine::Font> GetFont4Lang() const;

    void Awake() override;
    // The development shortcuts: C for Chinese, E for English.
    void Update() override;
    void OnDestroy() override;

private:
    static inline LocalizationManager* _instance = nullptr;
    // Content texts back to their keys, every language; the first key wins.
    std::unordered_map<std::string, std::string, LangTable::KeyHash, std::equal_to<>> keyOfText_;
    // Every text as GetValue hands it out, back to its key.
    std::unordered_map<std::string, std::string> keyOfShownText_;
    bool loaded_ = false;  // the loading routine has ended
};

}  // namespace rf
