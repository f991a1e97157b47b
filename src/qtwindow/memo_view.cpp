// memo_view.cpp: the memo's text, one block for each line it shows, and copying without the
// cuts between them.
#include "qtwindow/memo_view.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "qtwindow/game_text.h"
#include "qtwindow/shown_text.h"

namespace dolmir {

namespace {

// The user state of a block that goes on with the line-wrapped paragraph of the block before.
constexpr int kCutBlock = 1;
constexpr int kParagraph = -1;
// Lines at least this wide were laid out with no wrapping width.
constexpr qreal kUnwrapped = 1e7;
// Code units a long text goes in by. Qt's wrapping looks ahead to the end of an unbroken run
// of letters, so a long run laid out whole costs its length for every line it fills.
constexpr qsizetype kPieceUnits = 1000;

QString shown(const std::string& s) {
    return withShortClusters(gameText(s));
}

QString paragraphsOfDesignerLines(QString lines) {
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines.replace(QStringLiteral(" \n"), QStringLiteral(" "));
}

}  // namespace

MemoView::MemoView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);  // nothing to undo, and a long log would keep every append
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A long unbroken name wraps anywhere rather than running past the edge.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Every block left to right, as the whole paragraph is: a block cut before a right-to-left
    // name must not turn round.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
}

QPlainTextDocumentLayout* MemoView::lines() const {
    return static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
}

void MemoView::setText(const std::string& text) {
    text_ = text;
    setPlainText(designerLines_ ? paragraphsOfDesignerLines(shown(text)) : shown(text));
    cutWidth_ = wrapWidth();
    if (cutWidth_ <= 0)
        return;  // the first resize cuts it
    {
        const QSignalBlocker quiet(lines());
        cutFrom(0);
    }
    showChanges();
}

void MemoView::append(const std::string& text) {
    // A reader who has scrolled back keeps the place; one at the end sees each new entry.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    text_ += text;
    const QString added = shown(text);
    {
        // The view is told once, at the end, rather than at every step.
        const QSignalBlocker quiet(lines());
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, added);
        for (qsizetype from = 0; from < added.size();) {
            qsizetype to = added.size();
            if (from + kPieceUnits < to) {
                clusters.setPosition(from + kPieceUnits);
                const qsizetype next =
                    clusters.isAtBoundary() ? clusters.position() : clusters.toNextBoundary();
                to = next < 0 ? added.size() : next;
            }
            appendPiece(QStringView(added).mid(from, to - from));
            from = to;
        }
    }
    showChanges();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void MemoView::appendPiece(QStringView piece) {
    const bool wrapped = wrapWidth() > 0;  // lays the last block out, so the insertion below
                                           // lays it out only once more
    const int lastBefore = document()->blockCount() - 1;
    const int state = document()->lastBlock().userState();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(piece.toString());
    // Breaks in the text begin paragraphs of their own.
    QTextBlock b = document()->findBlockByNumber(lastBefore);
    b.setUserState(state);
    for (b = b.next(); b.isValid(); b = b.next()) b.setUserState(kParagraph);
    if (wrapped)
        cutFrom(lastBefore);
}

void MemoView::showChanges() {
    emit lines()->documentSizeChanged(lines()->documentSize());
    lines()->requestUpdate();
}

qreal MemoView::wrapWidth() const {
    if (!sized_)
        return 0;  // its lines are not laid out before it has its size
    // The width the lines are laid out to, read off a laid-out line.
    const QTextBlock last = document()->lastBlock();
    lines()->ensureBlockLayout(last);
    const QTextLayout* laidOut = last.layout();
    if (laidOut->lineCount() == 0 || laidOut->lineAt(0).width() >= kUnwrapped)
        return 0;
    return laidOut->lineAt(0).width();
}

void MemoView::cutFrom(int blockNumber) {
    for (int n = blockNumber; n < document()->blockCount();) {
        const QTextBlock b = document()->findBlockByNumber(n);
        lines()->ensureBlockLayout(b);
        n += cut(b);
    }
    lines()->ensureBlockLayout(document()->lastBlock());  // where the next append goes
}

int MemoView::cut(const QTextBlock& block) {
    // Cut where the wrapping ended a line, never after a forced line break: a block that ended
    // with one would show an empty line after it. So a piece holds one line, or more where
    // forced breaks end them.
    const QTextLayout* laidOut = block.layout();
    const QString text = block.text();
    std::vector<int> cuts;
    std::vector<int> linesPerPiece{1};
    for (int i = 1; i < laidOut->lineCount(); ++i) {
        const int start = laidOut->lineAt(i).textStart();
        if (text.at(start - 1) == QChar::LineSeparator) {
            ++linesPerPiece.back();
        } else {
            cuts.push_back(start);
            linesPerPiece.push_back(1);
        }
    }
    if (cuts.empty())
        return 1;
    // One edit puts in every cut.
    QString pieces;
    pieces.reserve(text.size() - cuts.front() + static_cast<qsizetype>(cuts.size()));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const int to = i + 1 < cuts.size() ? cuts[i + 1] : static_cast<int>(text.size());
        pieces += QLatin1Char('\n');
        pieces += QStringView(text).mid(cuts[i], to - cuts[i]);
    }
    const int position = block.position();
    const int state = block.userState();
    QTextCursor rest(document());
    rest.setPosition(position + cuts.front());
    rest.setPosition(position + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    rest.insertText(pieces);
    // The pieces are laid out when they come into view; until then their line counts, which
    // the scroll bar is worked out from, are known from the cuts.
    QTextBlock piece = document()->findBlock(position);
    for (size_t i = 0; i < linesPerPiece.size() && piece.isValid(); ++i, piece = piece.next()) {
        piece.setUserState(i == 0 ? state : kCutBlock);
        piece.setLineCount(linesPerPiece[i]);
    }
    return static_cast<int>(linesPerPiece.size());
}

void MemoView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    sized_ = true;
    // Cuts made at another width would end lines early: lay the text out afresh.
    if (wrapWidth() != cutWidth_)
        setText(text_);
}

QMimeData* MemoView::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QString copied;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to;
         b = b.next()) {
        if (b.position() > from && b.userState() != kCutBlock)
            copied += QLatin1Char('\n');
        const int start = std::max(from, b.position()) - b.position();
        const int end = std::min(to, b.position() + b.length() - 1) - b.position();
        if (end > start)
            copied += b.text().mid(start, end - start);
    }
    auto* data = new QMimeData;
    data->setText(copied);
    return data;
}

}  // namespace dolmir
