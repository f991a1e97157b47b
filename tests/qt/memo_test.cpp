// memo_test.cpp: the battle log as players see it: the text as written, wrapped as one running
// paragraph would be, copied as written, and an entry as cheap in a long log as in a short one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "qt/to_battle.h"
#include "shell/tutorial_pages.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

// Entries of every shape the log holds: hits and misses, a long unbroken name that must wrap
// anywhere, a name of stacked combining marks, a tab.
std::vector<std::string> entries() {
    std::string marks = "a";
    for (int i = 0; i < 40; ++i) marks += "\xcc\x81";  // U+0301
    return {
        "Player1 ударил(а) в челюсть и нанес(ла) 48 едениц урона сжег(ла)9 маны противника ",
        "Player2ударил(а) в грудь но не попал(а) ",
        std::string(700, 'W') + "ударил(а) по ногам но не попал(а) ",
        std::string(2500, 'W') +
            " ударил(а) в грудь и нанес(ла) 7 едениц урона сжег(ла)0 маны противника ",
        marks + " ударил(а) по рукам и нанес(ла) 20 едениц урона сжег(ла)3 маны противника ",
        "Ёжик\tв тумане ударил(а) в живот но не попал(а) ",
    };
}

QPlainTextEdit* memoOf(TestWindow& w) {
    return static_cast<QPlainTextEdit*>(w.form.widget(Ctl::Memo1));
}

struct Line {
    QString text;
    qreal width;
};

// Every line the memo shows, top to bottom.
std::vector<Line> shownLines(QPlainTextEdit* memo) {
    auto* layout = static_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
    std::vector<Line> lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        layout->ensureBlockLayout(b);
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            lines.push_back({b.text().mid(l.textStart(), l.textLength()), l.naturalTextWidth()});
        }
    }
    return lines;
}

// The width the memo wraps its lines at.
qreal wrapWidth(QPlainTextEdit* memo) {
    auto* layout = static_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
    const QTextBlock first = memo->document()->begin();
    layout->ensureBlockLayout(first);
    return first.layout()->lineAt(0).width();
}

// The lines the text shows when each of its paragraphs is laid out whole at the memo's width.
std::vector<Line> linesOfWholeParagraphs(QPlainTextEdit* memo, const std::string& text) {
    const qreal width = wrapWidth(memo);
    std::vector<Line> lines;
    for (const QString& paragraph : QString::fromStdString(text).split(QLatin1Char('\n'))) {
        QTextLayout whole(paragraph, memo->document()->defaultFont());
        whole.setTextOption(memo->document()->defaultTextOption());
        whole.beginLayout();
        for (QTextLine l = whole.createLine(); l.isValid(); l = whole.createLine())
            l.setLineWidth(width);
        whole.endLayout();
        for (int i = 0; i < whole.lineCount(); ++i) {
            const QTextLine l = whole.lineAt(i);
            lines.push_back({paragraph.mid(l.textStart(), l.textLength()), l.naturalTextWidth()});
        }
    }
    return lines;
}

void expectShownAsWholeParagraphs(TestWindow& w, const char* when) {
    QPlainTextEdit* memo = memoOf(w);
    // The line count the scroll bar is worked out from, before anything more is laid out.
    const int counted = memo->document()->lineCount();
    const std::vector<Line> shown = shownLines(memo);
    EXPECT_EQ(static_cast<size_t>(counted), shown.size()) << when;
    const std::vector<Line> whole = linesOfWholeParagraphs(memo, w.form.text(Ctl::Memo1));
    ASSERT_EQ(shown.size(), whole.size()) << when;
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].text, whole[i].text) << when << ", line " << i;
        // Nothing here is one unbreakable piece wider than the memo.
        ASSERT_LE(shown[i].width, wrapWidth(memo)) << when << ", line " << i;
    }
}

TEST(QtMemo, ShowsTheLogWrappedAsOneRunningParagraph) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    const std::vector<std::string> kinds = entries();
    // Appended first while the log is hidden, then on show.
    for (int i = 0; i < 40; ++i) w.form.appendText(Ctl::Memo1, kinds[i % kinds.size()]);
    w.form.setVisible(Ctl::Memo1, true);
    expectShownAsWholeParagraphs(w, "when first shown");
    for (int i = 40; i < 400; ++i) {
        w.form.appendText(Ctl::Memo1, kinds[i % kinds.size()]);
        if (i % 90 == 0)
            expectShownAsWholeParagraphs(w, "while it grows");
    }
    QApplication::processEvents();
    expectShownAsWholeParagraphs(w, "after 400 entries");
    // A text set whole is shown the same way.
    w.form.setText(Ctl::Memo1, w.form.text(Ctl::Memo1) + "\nи ещё одна строка");
    expectShownAsWholeParagraphs(w, "after setting the text");
}

TEST(QtMemo, CopiesTheLogAsWritten) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    w.form.setVisible(Ctl::Memo1, true);
    const std::vector<std::string> kinds = entries();
    for (int i = 0; i < 100; ++i) w.form.appendText(Ctl::Memo1, kinds[i % kinds.size()]);
    QPlainTextEdit* memo = memoOf(w);
    memo->selectAll();
    memo->copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), w.form.text(Ctl::Memo1));
}

// The median cost of one entry, with its layout and repaint, after the log holds `before`
// entries.
double medianEntryMs(TestWindow& w, int before) {
    const std::string entry = entries()[0];
    std::string log = std::string(27, ' ') + "История боя\n";
    for (int i = 0; i < before; ++i) log += entry;
    w.form.setText(Ctl::Memo1, log);
    QApplication::processEvents();
    std::vector<double> ms;
    for (int i = 0; i < 41; ++i) {
        QElapsedTimer t;
        t.start();
        w.form.appendText(Ctl::Memo1, entry);
        QApplication::processEvents();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

TEST(QtMemo, AnEntryCostsAsMuchInALongLogAsInAShortOne) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    w.form.setVisible(Ctl::Memo1, true);
    const double early = medianEntryMs(w, 1'000);
    const double late = medianEntryMs(w, 20'000);
    EXPECT_LT(late, 3 * early) << "at 1,000 entries " << early << " ms, at 20,000 " << late;
}

// The texts of the lines a memo shows.
std::vector<QString> shownTexts(QPlainTextEdit* memo) {
    std::vector<QString> texts;
    for (const Line& l : shownLines(memo)) texts.push_back(l.text);
    return texts;
}

TEST(QtMemo, TheTutorialLaysItsFirstPageOutAlikeEveryTimeItIsShown) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget t;
    auto* memo = static_cast<QPlainTextEdit*>(t.form().widget(Ctl::Memo2));
    playScript(t, "click Button3\n");
    const std::vector<QString> first = shownTexts(memo);
    EXPECT_EQ(t.shownText(Ctl::Memo2), kTutorialIntroLines) << "the game's text stays as written";
    playScript(t, "click Dalse\nclick Nazad\n");
    EXPECT_EQ(shownTexts(memo), first) << "back on the first page";
    playScript(t, "click Nazad\nclick Button3\n");
    EXPECT_EQ(shownTexts(memo), first) << "the tutorial opened again";
}

// The log's line at the top of its view.
QString topLine(QPlainTextEdit* memo) {
    QTextCursor top = memo->cursorForPosition(QPoint(4, 4));
    top.select(QTextCursor::LineUnderCursor);
    return top.selectedText() + QStringLiteral(" @") + QString::number(top.selectionStart());
}

TEST(QtMemo, TheLogKeepsTheReadersPlaceAndFollowsItsEndOnlyFromTheEnd) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget t;
    playScript(t, kToBattle);
    auto* memo = static_cast<QPlainTextEdit*>(t.form().widget(Ctl::Memo1));
    QScrollBar* bar = memo->verticalScrollBar();
    // A log that runs 60 lines past its view, every act a miss.
    for (int i = 0; i < 1000 && bar->maximum() < 60; ++i)
        playScript(t, "rolls 100\nclick Golova\n");
    ASSERT_GE(bar->maximum(), 60);
    ASSERT_EQ(bar->value(), bar->maximum());
    for (const int back : {0, bar->maximum() / 2, bar->maximum() - 1}) {
        bar->setValue(back);
        const QString top = topLine(memo);
        const int lengthBefore = bar->maximum();
        playScript(t, repeatLine("rolls 100\nclick Golova", 6));
        EXPECT_GT(bar->maximum(), lengthBefore);
        EXPECT_EQ(bar->value(), back) << "scrolled back to " << back;
        EXPECT_EQ(topLine(memo), top) << "scrolled back to " << back;
    }
    bar->setValue(bar->maximum());
    const int lengthBefore = bar->maximum();
    playScript(t, repeatLine("rolls 100\nclick Golova", 6));
    EXPECT_GT(bar->maximum(), lengthBefore);
    EXPECT_EQ(bar->value(), bar->maximum()) << "at the end the log follows its newest entry";
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect(end)));
}

}  // namespace
}  // namespace dolmir
