// Key lookup, the current language and its announcement.
#include <stdexcept>

#include "LocalizationFixture.h"

namespace loctest {
namespace {

using rf::Lang;

// Tests start with one loaded table of two keys. UI_Start is plain, while the cells of KEY_Lines
// hold a backslash and an n, which tells lookups that expand line breaks from those that keep the
// cell as written.
class LookupTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The doubled backslash puts two characters, a backslash and an n, into the cell, so the
        // row stays on one physical line of the csv.
        Write("Language/Main.csv", Crlf({
                                       "key,note,Chinese,English",
                                       "UI_Start,,开始,Start",
                                       "KEY_Lines,,第一行\\n第二行,first\\nsecond",
                                   }));
        WriteList({"Language/Main.csv"});
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // on a half-loaded manager.
        ASSERT_TRUE(InitAndLoad());
    }
    // Turns the exception into its text, so that a test can compare which error came. The closing
    // "(no error)" matches none of the expected messages, so a lookup that does not throw fails
    // the comparison too.
    std::string TryMessage(const std::string& key) {
        try {
            mgr->TryGetValue(key);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(LookupTest, GetValueTrimsTheKeyAndFallsBackToTheDefault) {
    EXPECT_EQ(mgr->GetValue("UI_Start", "def"), "开始");
    EXPECT_EQ(mgr->GetValue("  UI_Start\t", "def"), "开始");
    EXPECT_EQ(mgr->GetValue("UI_Nothing", "  def  "), "  def  ") << "the default comes back untouched";
    EXPECT_EQ(mgr->GetValue("KEY_Lines", ""), "第一行\n第二行");
}

// The per-catch labels write into one kept buffer: whatever it held before,
// it then holds the new text alone, in the language of the moment.
TEST_F(LookupTest, AKeptBufferWrittenAgainHoldsOnlyTheNewText) {
    using M = rf::LocalizationManager;
    // Longer than each text written below, so a write that overlaid the buffer without cutting it
    // would leave a tail of # characters.
    const std::string before(64, '#');
    std::string out = before;
    M::TextInto(out, " UI_Start ", "def");
    EXPECT_EQ(out, "开始");
    M::TextInto(out, "KEY_Lines", "");
    EXPECT_EQ(out, "第一行\n第二行") << "line breaks expanded as GetValue does";
    M::TextInto(out, "UI_Nothing", "默认");
    EXPECT_EQ(out, "默认");
    out = before;
    // The default of a missing key is itself a template: {0} takes "7" and {1} takes "300".
    M::TextInto(out, "UI_Nothing", "{0}/{1}", {"7", "300"});
    EXPECT_EQ(out, "7/300");
    out = before;
    // Here the text itself is looked up, not a key. In Chinese it comes out as it went in, with
    // the backslash and n unexpanded.
    M::ContentInto(out, "第一行\\n第二行");
    EXPECT_EQ(out, "第一行\\n第二行");
    M::ContentInto(out, "no table knows this");
    EXPECT_EQ(out, "no table knows this");

    mgr->SetLanguage(Lang::English);
    out = before;
    M::TextInto(out, "UI_Start", "def");
    EXPECT_EQ(out, "Start");
    // The Chinese cell now leads to the English cell of the same row.
    M::ContentInto(out, "第一行\\n第二行");
    EXPECT_EQ(out, "first\\nsecond") << "a content text follows the language, kept as the tables write it";
    M::ContentInto(out, "KEY_Lines");
    EXPECT_EQ(out, "first\\nsecond") << "a key still in a configuration";
    EXPECT_EQ(M::Content("第一行\\n第二行"), out) << "the copying lookup gives the same";
}

TEST_F(LookupTest, TryGetValueIsStrict) {
    EXPECT_EQ(mgr->TryGetValue("UI_Start"), "开始");
    EXPECT_EQ(mgr->TryGetValue("KEY_Lines"), "第一行\n第二行");
    EXPECT_EQ(TryMessage(" UI_Start"), "找不到key") << "no trimming here";
    EXPECT_EQ(TryMessage("UI_Nothing"), "找不到key");
    // French must be listed as supported first, or the request would end in another language and
    // the missing table would never be reached.
    mgr->SystemLanguages.push_back(Lang::French);
    mgr->SetLanguage(Lang::French);
    // The key exists in the other languages, so the message names the language as missing and not
    // the key.
    EXPECT_EQ(TryMessage("UI_Start"), "找不到语言");
    EXPECT_EQ(mgr->GetValue("UI_Start", "def"), "def") << "a language without a table gives the default";
}

TEST_F(LookupTest, AMissingKeyIsReportedOnlyInTheEditor) {
    rftest::LogCapture log;
    mgr->GetValue("UI_Nothing", "d");
    EXPECT_FALSE(log.Contains("GetValue(noKey)"));
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    // The padded key is logged in its trimmed form, followed by the returned default and the
    // current language.
    mgr->GetValue(" UI_Nothing ", "d");
    EXPECT_TRUE(log.Contains("GetValue(noKey): key=UI_Nothing v=d(Chinese)"));
}

TEST_F(LookupTest, SwitchingLanguageChangesTheValueAtOnceAndIsAnnounced) {
    // Delivers what loading has queued, so that after the clear the list holds only the
    // announcements made below.
    h->Frame();
    listener.heard.clear();
    mgr->SetLanguage(Lang::English);
    EXPECT_EQ(mgr->CurrLanguage, Lang::English);
    EXPECT_EQ(mgr->GetValue("UI_Start", "?"), "Start");
    EXPECT_TRUE(listener.heard.empty()) << "the bus delivers in its frame, never inside the call";
    h->Frame();
    EXPECT_EQ(listener.heard, (std::vector<Lang>{Lang::English}));

    mgr->SetLanguage(Lang::Chinese);
    EXPECT_EQ(mgr->GetValue("UI_Start", "?"), "开始");
    mgr->SetLanguage();  // re-announces the current language
    h->Frame();
    // Two announcements of the same language within one frame both arrive; they are not merged
    // into one.
    EXPECT_EQ(listener.heard, (std::vector<Lang>{Lang::English, Lang::Chinese, Lang::Chinese}));
}

TEST_F(LookupTest, InitAnnouncesTheLanguageAndSetLanguageWithoutArgumentWaitsForIt) {
    // The fixture's manager announced Chinese when Init ran.
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.front(), Lang::Chinese);
    auto* fresh = h->scene().CreateObject("Second")->AddComponent<rf::LocalizationManager>();
    // Anything queued by creating the second manager is delivered and dropped before the silent
    // call is tested.
    h->Frame();
    listener.heard.clear();
    fresh->SetLanguage();
    h->Frame();
    EXPECT_TRUE(listener.heard.empty()) << "not inited yet";
    // Must be cleared before Init, which reads it to decide whether to set up the language.
    fresh->isUse = false;
    fresh->Init(nullptr);
    EXPECT_FALSE(fresh->inited) << "switched off: no language handling";
    fresh->SetLanguage(Lang::English);
    EXPECT_EQ(fresh->CurrLanguage, Lang::Chinese);
}

// The language a request ends in, by device region and platform.
struct RegionCase {
    // Becomes the end of the test's name, so it must be unique and made of characters googletest
    // accepts there.
    const char* name;
    Lang requested;
    // The host's answer to getRegion; it is not used when the host fails or the editor is running.
    const char* region;
    bool editor;
    bool hostFails;
    Lang expected;
    bool warned;
};

// Derives from the base fixture and not from LookupTest, so no manager exists until the test has
// prepared the host and the platform.
class RegionRule : public LocalizationTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionRule, DecidesTheLanguage) {
    const RegionCase& c = GetParam();
    host->answers = {{"getRegion", c.region}};
    host->failCalls = c.hostFails;
    engine::Application::SetPlatform(c.editor ? engine::RuntimePlatform::LinuxEditor
                                              : engine::RuntimePlatform::LinuxPlayer);
    MakeManager();
    // Capturing begins after creation, so a warning logged while the manager was made does not
    // count for the request.
    rftest::LogCapture log;
    mgr->SetLanguage(c.requested);
    EXPECT_EQ(mgr->CurrLanguage, c.expected);
    EXPECT_EQ(log.Contains("不支持语言："), c.warned);
    h->Frame();
    ASSERT_FALSE(listener.heard.empty());
    // The last announcement is compared, which leaves room for one made earlier.
    EXPECT_EQ(listener.heard.back(), c.expected);
}

// The region is decided before support is checked: French with "CN" gives Chinese without a
// warning, while French with "FR" is refused, warned about and replaced by English. The match is
// exact, so "cn" leaves English alone.
INSTANTIATE_TEST_SUITE_P(
    Requests, RegionRule,
    ::testing::Values(
        RegionCase{"SimplifiedIsChinese", Lang::ChineseSimplified, "US", false, false, Lang::Chinese, false},
        RegionCase{"TraditionalIsNotMapped", Lang::ChineseTraditional, "US", false, false, Lang::English,
                   true},
        RegionCase{"UnsupportedGetsTheDefault", Lang::French, "FR", false, false, Lang::English, true},
        RegionCase{"EnglishStaysEnglish", Lang::English, "US", false, false, Lang::English, false},
        RegionCase{"MainlandAlwaysGetsChinese", Lang::English, "CN", false, false, Lang::Chinese, false},
        RegionCase{"MainlandEvenForUnsupported", Lang::French, "CN", false, false, Lang::Chinese, false},
        RegionCase{"RegionIsCaseSensitive", Lang::English, "cn", false, false, Lang::English, false},
        RegionCase{"TheEditorAsksNoHost", Lang::English, "CN", true, false, Lang::English, false},
        RegionCase{"AFailingHostCountsAsNoRegion", Lang::English, "CN", false, true, Lang::English, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, CreationTakesTheDeviceLanguageExceptInTheEditor) {
    rftest::LogCapture log;
    // Set before the manager is made, because creation reads the device language.
    rf::DeviceLanguage::SetOverride(Lang::English);
    MakeManager();
    EXPECT_EQ(rf::LocalizationManager::Instance(), mgr);
    EXPECT_EQ(mgr->CurrLanguage, Lang::English);
    EXPECT_TRUE(log.Contains("LocalizationManager,当前系统语言：English"));

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    auto* inEditor = h->scene().CreateObject("Editor")->AddComponent<rf::LocalizationManager>();
    EXPECT_EQ(inEditor->CurrLanguage, Lang::Chinese) << "the scene's setting stays";
    // The newest manager takes over Instance while the first one still lives.
    EXPECT_EQ(rf::LocalizationManager::Instance(), inEditor);
    h->scene().Destroy(inEditor->gameObject());
    h->Frame();
    // Destruction is complete after the frame. Instance then becomes null and does not go back to
    // the first manager.
    EXPECT_EQ(rf::LocalizationManager::Instance(), nullptr);
}

}  // namespace
}  // namespace loctest
