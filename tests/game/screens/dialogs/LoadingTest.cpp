// The loading screen: shown from the start; when start-up stops on an error
// the error shows on it, and once it is closed it stops listening to the log.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Loading.h"
#include "support/ScreenFixture.h"

namespace {

using engine::LogType;

class LoadingTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override { screen = rf::BuildUI_Loading(canvas); }
    rf::UICtrl_Loading* loading() { return screen->GetComponent<rf::UICtrl_Loading>(); }
    std::string ErrorText() { return loading()->txtError->text(); }
    bool BoxShown() { return loading()->errorBox->activeSelf(); }
    engine::GameObject* screen = nullptr;
};

TEST_F(LoadingTest, ShownFromTheStartWithoutAnError) {
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(ErrorText(), "");
    EXPECT_FALSE(BoxShown());
    Exec("UI://UI_Loading/Open");
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(LoadingTest, ErrorsOfTheLogShowTheirFirstLine) {
    struct Entry {
        LogType type;
        const char* text;
    };
    struct Case {
        std::vector<Entry> log;
        std::string shown;
    };
    const Case cases[] = {
        {{{LogType::Log, "ExecUri:UI://UI_Loading/Open"}, {LogType::Warning, "no skin picture x"}}, ""},
        {{{LogType::Error, "PlayerDB.MD5校验失败"}}, "PlayerDB.MD5校验失败"},
        {{{LogType::Exception, "表格 hero 第3行: lv 不是数字"}}, "表格 hero 第3行: lv 不是数字"},
        {{{LogType::Assert, "断言失败"}}, "断言失败"},
        // The error reporter logs an exception again with its stack: shown once.
        {{{LogType::Exception, "PlayerDB.MD5校验失败"},
          {LogType::Error, "PlayerDB.MD5校验失败\nat PlayerDB::Load"}},
         "PlayerDB.MD5校验失败"},
        {{{LogType::Error, "一"}, {LogType::Error, "二"}}, "一\n二"},
        // Only the latest three are kept on screen.
        {{{LogType::Error, "一"}, {LogType::Error, "二"}, {LogType::Error, "三"}, {LogType::Error, "四"}},
         "二\n三\n四"},
    };
    for (const Case& c : cases) {
        rftest::ScreenFixture::TearDown();
        rftest::ScreenFixture::SetUp();
        for (const Entry& e : c.log) engine::Debug::Write(e.type, e.text, "stack");
        EXPECT_EQ(ErrorText(), c.shown);
        EXPECT_EQ(BoxShown(), !c.shown.empty());
        EXPECT_EQ(loading()->loadingHint->activeSelf(), c.shown.empty());
    }
}

TEST_F(LoadingTest, ASaveFailingItsDigestCheckShowsItsError) {
    rf::PlayerData::curr->AddItem(rf::ItemID::Gold, 10);
    ASSERT_TRUE(rf::PlayerData::curr->Save());
    // The record lives under scene "PlayerData", key "GameSave"; a wrong digest makes it a hand-edited save.
    engine::PlayerPrefs::SetString(rf::PlayerDB::DigestKey("PlayerData", "GameSave"), "0000");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    rf::PlayerData::ResetForTests();
    // What the start-up does with the error: it stops and logs it.
    try {
        rf::PlayerData::Load("Editor");
        FAIL() << "the tampered save loaded";
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    EXPECT_EQ(ErrorText(), "PlayerDB.MD5校验失败");
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(LoadingTest, ClosedItNoLongerListens) {
    Exec("UI://UI_Loading/Close");
    EXPECT_FALSE(screen->activeSelf());
    engine::Debug::LogError("后来的错误");
    EXPECT_EQ(ErrorText(), "");
    // Opened again it listens again.
    Exec("UI://UI_Loading/Open");
    engine::Debug::LogError("再次打开后的错误");
    EXPECT_EQ(ErrorText(), "再次打开后的错误");
}

// A store that cannot be used: the box names file and reason, the ways on
// show (the last good record only when there is one), a log line does not
// replace the text, and a way taken hides the box again.
TEST_F(LoadingTest, AStoreProblemShowsItsWaysOn) {
    using Kind = rf::StoreProblem::Kind;
    struct Case {
        Kind kind;
        bool canRestore;
        const char* reasonPart;
    } cases[] = {
        {Kind::ReadOnly, false, "只读"}, {Kind::Digest, true, "校验"}, {Kind::NotAStore, false, "不是存档"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        rf::UICtrl_Loading* l = loading();
        std::vector<std::string> taken;
        l->onRetry = [&] { taken.push_back("retry"); };
        l->onPlayUnsaved = [&] { taken.push_back("unsaved"); };
        l->onNewSave = [&] { taken.push_back("new"); };
        l->onRestore = [&] { taken.push_back("restore"); };
        l->ShowStoreProblem({c.kind, "/data/prefs.sqlite", "the technical reason", c.canRestore});
        EXPECT_TRUE(BoxShown());
        EXPECT_NE(ErrorText().find("/data/prefs.sqlite"), std::string::npos);
        EXPECT_NE(ErrorText().find(c.reasonPart), std::string::npos) << ErrorText();
        EXPECT_NE(ErrorText().find("the technical reason"), std::string::npos);
        EXPECT_TRUE(l->storeButtons->activeSelf());
        EXPECT_EQ(l->btnRestore->activeSelf(), c.canRestore);
        engine::Debug::LogError("PlayerPrefs: cannot save");
        EXPECT_NE(ErrorText().find("/data/prefs.sqlite"), std::string::npos) << "the problem stays shown";

        l->OnClickNewSave();
        EXPECT_EQ(taken, std::vector<std::string>{"new"});
        EXPECT_FALSE(BoxShown());
        EXPECT_TRUE(l->loadingHint->activeSelf());
        l->OnClickRetry();  // nothing shows: no way to take
        EXPECT_EQ(taken.size(), 1u);
    }
}

TEST_F(LoadingTest, Screenshot) {
    Frames(20);
    ASSERT_FALSE(Screenshot("loading").empty());
    engine::Debug::LogException(engine::Exception("PlayerDB.MD5校验失败"));
    Frames(1);
    ASSERT_FALSE(Screenshot("loading_error").empty());
    loading()->ShowStoreProblem({rf::StoreProblem::Kind::Digest,
                                 "/home/player/.local/share/ringforge/prefs.sqlite", "PlayerDB.MD5校验失败",
                                 true});
    Frames(1);
    ASSERT_FALSE(Screenshot("loading_store").empty());
}

}  // namespace
