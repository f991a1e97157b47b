// memo_view.h: a read-only memo that shows its text word-wrapped and takes appends at a cost
// that does not grow with the text.
#pragma once

#include <QPlainTextEdit>
#include <string>

class QPlainTextDocumentLayout;
class QTextBlock;

namespace dolmir {

// Qt lays a paragraph out whole on every change to it, so a log that is one running paragraph
// would make each entry slower than the last. The memo therefore holds a paragraph as one block
// for each line it shows, cut exactly where the wrapping ended the line: a cut line lays out as
// it did in the paragraph, so what is shown is the text as written, wrapped, and an append lays
// out only the last line and what it adds. (A grapheme cluster longer than any script's own is
// drawn cut short; see shown_text.h.)
class MemoView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit MemoView(QWidget* parent);

    // The text exactly as the game wrote it.
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void append(const std::string& text);
    // Shows a text set whole as the lines of a form designer's memo: each line that ends in a
    // space was wrapped there from the paragraph it belongs to, and the last line's break only
    // ends it. Such a text shows as its paragraphs, wrapped at this memo's width as any other.
    void showDesignerLinesAsParagraphs() { designerLines_ = true; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // A copied selection holds the text as written, without the memo's cuts.
    QMimeData* createMimeDataFromSelection() const override;

  private:
    void appendPiece(QStringView piece);
    // Cuts every block from the given one on into the lines it shows.
    void cutFrom(int blockNumber);
    // Cuts a laid-out block into its lines; returns the number of pieces.
    int cut(const QTextBlock& block);
    // Tells the view what changed while the layout's signals were held back.
    void showChanges();
    // The width lines are wrapped at, or 0 before the memo has its size.
    qreal wrapWidth() const;
    QPlainTextDocumentLayout* lines() const;

    std::string text_;
    qreal cutWidth_ = 0;  // the wrapping width the cuts were made at
    bool sized_ = false;  // whether it has had its size
    bool designerLines_ = false;
};

}  // namespace dolmir
