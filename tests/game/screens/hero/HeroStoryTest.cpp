// The story list: chapters in reading order, readable once unlocked, the
// paragraph rule, what an opening for another or an unknown hero does, and
// the pages turned by their buttons, the wheel and a drag.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace heroscreens {
namespace {

// These tests open the story screen by address and compare the rows it lists with the chapters of
// the fixture heroes. SetStoryIdx sets how far a hero's story has come, OpenStory builds the rows
// from that, and Shown reads the labels back. The index has to be set before the opening that
// should show it. The page test also injects pointer input and runs frames before it looks at
// positions.
class HeroStoryTest : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        LoadFixtureHeroes();
    }
    // Takes the same address that the story button on a roster card sends, so the parameter is
    // read on the way in as well.
    void OpenStory(const std::string& id) { Exec("UI://UI_HeroStory/Open?heroId=" + id); }
    // Reads the labels and not the row models, so a comparison covers the text on display, the
    // order of the rows and their number at once.
    std::vector<std::pair<std::string, std::string>> Shown() {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& r : story->listData) out.emplace_back(r->txtTitle->text(), r->txtContent->text());
        return out;
    }
};

using RowTexts = std::vector<std::pair<std::string, std::string>>;

// The colour markup is part of the expected title, and every paragraph begins with six spaces.
const std::pair<std::string, std::string> kOne{"<color=yellow>第一章</color>",
                                               "      一段\n      二段\n      三段"};
const std::pair<std::string, std::string> kTwo{"<color=yellow>第二章</color>", "      二"};
const std::pair<std::string, std::string> kThree{"<color=yellow>第三章</color>", "      三\n      尾"};
// A locked chapter hides its title as well as its content.
const std::pair<std::string, std::string> kHidden{"???", "???"};

TEST_F(HeroStoryTest, ChaptersInReadingOrderUpToTheLastUnlocked) {
    struct Case {
        int32_t storyIdx;
        RowTexts rows;
    };
    // The index names the last unlocked chapter, counted from 0. With 1, rows 0 and 1 are readable
    // and row 2 is hidden; -1 opens nothing, and 7 lies past the end and opens all three.
    const Case cases[] = {
        {-1, {kHidden, kHidden, kHidden}}, {0, {kOne, kHidden, kHidden}}, {1, {kOne, kTwo, kHidden}},
        {2, {kOne, kTwo, kThree}},         {7, {kOne, kTwo, kThree}},
    };
    for (const Case& c : cases) {
        SetStoryIdx("easy", c.storyIdx);
        // The screen is not closed between cases, so each opening must replace the texts of the
        // one before.
        OpenStory("easy");
        ASSERT_TRUE(story->IsShow());
        EXPECT_EQ(Shown(), c.rows) << c.storyIdx;
        // Fatal on purpose, because the loop below indexes three rows.
        ASSERT_EQ(story->listData.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            rf::UIItem_HeroStory* row = story->listData[i].get();
            // The model's flag and the lock picture must be exact opposites on each row.
            EXPECT_EQ(row->model.unlocked, c.storyIdx >= i) << c.storyIdx << " row " << i;
            EXPECT_EQ(row->imgLock->activeSelf(), c.storyIdx < i) << c.storyIdx << " row " << i;
        }
        EXPECT_EQ(story->listData[0]->gameObject()->name(), "UIItem_HeroStory");
    }
}

TEST_F(HeroStoryTest, AChapterOpensByItsSortNotItsPlaceInTheList) {
    struct Case {
        int32_t storyIdx;
        RowTexts rows;  // slay's chapters are sorted 2 and 5
    };
    const RowTexts::value_type first{"<color=yellow>屠一</color>", "      t1"};
    const RowTexts::value_type second{"<color=yellow>屠二</color>", "      t2"};
    // A chapter opens once the index reaches its sort less one: sort 2 at index 1, sort 5 at index
    // 4. Going by place in the list, index 0 would already open the first.
    const Case cases[] = {
        {0, {kHidden, kHidden}}, {1, {first, kHidden}}, {3, {first, kHidden}}, {4, {first, second}},
    };
    for (const Case& c : cases) {
        SetStoryIdx("slay", c.storyIdx);
        OpenStory("slay");
        EXPECT_EQ(Shown(), c.rows) << c.storyIdx;
    }
}

TEST_F(HeroStoryTest, ParagraphRule) {
    struct Case {
        const char *in, *out;
    };
    // A break in the source text is a backslash followed by the letter n, two characters. White
    // space is trimmed from both ends first, then each break becomes a newline and a fresh indent.
    // Other backslashes stay, and an empty text still yields the indent.
    const Case cases[] = {
        {"一句", "      一句"},
        {"  \t前后空白 \r\n", "      前后空白"},
        {"甲\\n乙", "      甲\n      乙"},
        {"甲\\n\\n乙", "      甲\n      \n      乙"},
        {"甲\\n 乙", "      甲\n       乙"},  // only the ends are trimmed
        {"甲\\n", "      甲\n      "},        // a trailing break is no white space
        {"反斜杠\\m不算", "      反斜杠\\m不算"},
        {"\\", "      \\"},
        {"", "      "},
    };
    for (const Case& c : cases) EXPECT_EQ(rf::UIItem_HeroStory::Paragraphs(c.in), c.out) << c.in;
}

TEST_F(HeroStoryTest, EachOpeningShowsTheAddressedHero) {
    SetStoryIdx("easy", 2);
    OpenStory("easy");
    // Makes sure three rows are there, so that the next opening has to shrink the list to one.
    ASSERT_EQ(story->listData.size(), 3u);
    SetStoryIdx("one", 0);
    OpenStory("one");
    EXPECT_EQ(story->heroId, "one");
    EXPECT_EQ(Shown(), (RowTexts{{"<color=yellow>独章</color>", "      o"}}));
}

TEST_F(HeroStoryTest, AnUnknownHeroKeepsTheChaptersShownBefore) {
    SetStoryIdx("easy", 0);
    OpenStory("easy");
    // The addresses of the rows are kept to show that the same objects stay, not new ones with
    // equal texts.
    std::vector<rf::UIItem_HeroStory*> before;
    for (auto& r : story->listData) before.push_back(r.get());
    OpenStory("nobody");
    EXPECT_TRUE(story->IsShow());
    // The hero id does change, although the rows still belong to the hero shown before.
    EXPECT_EQ(story->heroId, "nobody");
    ASSERT_EQ(story->listData.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(story->listData[i].get(), before[i]);
    EXPECT_EQ(Shown(), (RowTexts{kOne, kHidden, kHidden}));
}

TEST_F(HeroStoryTest, CloseButtonHidesTheList) {
    OpenStory("easy");
    ASSERT_TRUE(story->IsShow());
    Tap(Find(story->gameObject(), "btnClose"));
    EXPECT_FALSE(story->IsShow());
}

// The screen point at the middle of an object's rectangle.
glm::vec2 Middle(engine::GameObject* go) {
    // The rectangle is in the object's own space, so its middle does not depend on the pivot: from
    // x = -50 with width 100 it is 0.
    engine::Rect r = go->GetComponent<engine::RectTransform>()->rect();
    return glm::vec2(go->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
}

TEST_F(HeroStoryTest, PagesTurnByTheirButtonsTheWheelAndADragAndRestOnAPage) {
    SetStoryIdx("easy", 2);
    OpenStory("easy");
    // Positions are measured only after the opened screen has run a few frames.
    Frames(2);
    engine::GameObject* view = Find(story->gameObject(), "ScrollView");
    const float middle = Middle(view).x;
    auto page = [&] { return story->CurrentItem(); };
    // A page counts as resting when its middle is within half a pixel of the middle of the view.
    auto pageInMiddle = [&](int i) {
        return std::fabs(Middle(story->listData[static_cast<size_t>(i)]->gameObject()).x - middle) < 0.5f;
    };
    auto* prev = Find(story->gameObject(), "btnPrev")->GetComponent<engine::Button>();
    auto* next = Find(story->gameObject(), "btnNext")->GetComponent<engine::Button>();
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(pageInMiddle(0));
    EXPECT_EQ(story->txtPage->text(), "1 / 3");
    EXPECT_FALSE(prev->interactable());
    EXPECT_TRUE(next->interactable());

    Tap(next->gameObject());
    // Gives the page time to travel and come to rest before it is measured.
    Frames(60);
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(pageInMiddle(1));
    EXPECT_EQ(story->txtPage->text(), "2 / 3");
    EXPECT_TRUE(prev->interactable());

    // One notch of the wheel over the page: the last page, and no further.
    glm::vec2 onPage = Middle(story->listData[1]->gameObject());
    // The first round goes from page index 1 to 2; the second asks for more and must stay at 2.
    for (int i = 0; i < 2; ++i) {
        engine::Input::InjectMouseMove(onPage.x, onPage.y);
        engine::Input::InjectMouseWheel(0, -1);
        Frames(60);
    }
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(pageInMiddle(2));
    EXPECT_FALSE(next->interactable());

    // A slow drag to the right by a little over half a page: back one page.
    engine::Input::InjectMouseMove(onPage.x, onPage.y);
    engine::Input::InjectMouseDown(onPage.x, onPage.y);
    Frames(1);
    // Twenty-four steps of 10 make 240 pixels, one step per frame.
    for (int i = 1; i <= 24; ++i) {
        engine::Input::InjectMouseMove(onPage.x + 10.0f * i, onPage.y);
        Frames(1);
    }
    // The pointer holds still before the release, so the length of the drag decides and not its
    // speed.
    Frames(20);
    engine::Input::InjectMouseUp(onPage.x + 240, onPage.y);
    Frames(60);
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(pageInMiddle(1));

    // Each opening starts at the first page.
    Exec("UI://UI_HeroStory/Close");
    // The screen was closed on page index 1, so a 0 below means the page was reset.
    OpenStory("easy");
    Frames(2);
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(pageInMiddle(0));
}

}  // namespace
}  // namespace heroscreens
