// tutorial_test.cpp: paging through the tutorial, its odd moves at both ends, and its memory.
#include "shell/tutorial_pages.h"

#include <gtest/gtest.h>

#include "shell/screens.h"
#include "support/fixture.h"

namespace dolmir {
namespace {

using testing::Fixture;

// True for an empty list. It is not the opposite of noneShown: a screen with some controls shown
// and some hidden fails both, so a half-finished switch between screens is caught.
bool allShown(const MemoryWindow& w, std::span<const Ctl> cs) {
    for (Ctl c : cs) {
        if (!w.visible(c))
            return false;
    }
    return true;
}
bool noneShown(const MemoryWindow& w, std::span<const Ctl> cs) {
    for (Ctl c : cs) {
        if (w.visible(c))
            return false;
    }
    return true;
}

TEST(Tutorial, FirstVisitShowsTheFourLineIntroduction) {
    Fixture f;
    f.click(Ctl::Button3);
    EXPECT_TRUE(allShown(f.w, kTutorialScreen));
    EXPECT_TRUE(noneShown(f.w, kMainMenuWithWinner));
    // The line breaks matter: this first text is set in four lines, while coming back to page 0
    // with Nazad gives the same words as one paragraph.
    EXPECT_EQ(f.w.caption(Ctl::Memo2),
              "Обучение. Обучение поможет вам \nразобраться \nв игре Dolmir. Для простоты "
              "изучения всё \nобучение разделено. Желаю удачи!\n");
    EXPECT_EQ(f.s.stranica, 0);
}

TEST(Tutorial, ForwardThroughAllPagesLeavesOnTheNinthClickAndReopensOnPageOne) {
    Fixture f;
    f.click(Ctl::Button3);
    // stranica is also the index into kTutorialPageTexts. Entry 0 is the introduction, so the
    // first forward click lands on entry 1 and the eighth on entry 8.
    for (int page = 1; page <= 8; ++page) {
        f.click(Ctl::Dalse);
        EXPECT_EQ(f.s.stranica, page);
        EXPECT_EQ(f.w.caption(Ctl::Memo2), kTutorialPageTexts[static_cast<size_t>(page)]);
        EXPECT_TRUE(allShown(f.w, kTutorialScreen));
    }
    f.click(Ctl::Dalse);
    EXPECT_TRUE(allShown(f.w, kMainMenu));
    EXPECT_TRUE(noneShown(f.w, kTutorialScreen));
    EXPECT_FALSE(f.w.visible(Ctl::Label5));
    // The forward move still ran after leaving: the hidden tutorial sits on page 1.
    EXPECT_EQ(f.s.stranica, 1);
    // The page is remembered across visits, so reopening shows page 1 and not the introduction.
    f.click(Ctl::Button3);
    EXPECT_EQ(f.w.caption(Ctl::Memo2), kTutorialPageTexts[1]);
}

TEST(Tutorial, BackJumpsToTheParagraphIntroductionThenLeaves) {
    Fixture f;
    f.click(Ctl::Button3);
    // Five clicks reach page 5. One Nazad then goes straight to 0, not to 4, and only a second
    // one, pressed on page 0, leaves for the menu.
    for (int i = 0; i < 5; ++i) f.click(Ctl::Dalse);
    f.click(Ctl::Nazad);
    EXPECT_EQ(f.s.stranica, 0);
    EXPECT_EQ(f.w.caption(Ctl::Memo2),
              "Обучение. Обучение поможет вам разобраться в игре Dolmir. Для простоты изучения "
              "всё обучение разделено. Желаю удачи!");
    EXPECT_TRUE(allShown(f.w, kTutorialScreen));
    f.click(Ctl::Nazad);
    EXPECT_TRUE(allShown(f.w, kMainMenu));
    EXPECT_TRUE(noneShown(f.w, kTutorialScreen));
    f.click(Ctl::Button3);
    // Leaving backwards does not move the page, unlike leaving forwards, which ends on page 1.
    EXPECT_EQ(f.s.stranica, 0);
    EXPECT_EQ(f.w.caption(Ctl::Memo2), kTutorialPageTexts[0]);
}

TEST(Tutorial, PageTextsKeepTheirOwnSpelling) {
    // Page 7 ends without a full stop; НР and МР are Cyrillic throughout.
    const std::string page7 = kTutorialPageTexts[7];
    EXPECT_TRUE(page7.ends_with("ногам"));
    for (const char* page : kTutorialPageTexts) {
        const std::string text = page;
        // The searched letters are Latin. Their Cyrillic lookalikes are other bytes in UTF-8, so a
        // match means a Latin pair got into the text.
        EXPECT_EQ(text.find("HP"), std::string::npos) << text;
        EXPECT_EQ(text.find("MP"), std::string::npos) << text;
    }
    // The spelling is pinned as it stands; correcting the word in the page text fails this test.
    EXPECT_NE(std::string(kTutorialPageTexts[8]).find("использоваить"), std::string::npos);
}

}  // namespace
}  // namespace dolmir
