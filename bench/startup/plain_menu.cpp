// plain_menu.cpp: the cost of the main menu itself: the same texts, fonts, buttons and pictures
// in the same places, in plain Qt widgets with nothing of the game, up to the first paint.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "first_paint.h"

namespace {
// Builds a fixed 800x600 window out of labels, pictures and five buttons at absolute places, then
// runs until the first paint ends the program. The helpers each make one child and hand it to the
// window, which owns it and deletes it, so nothing here is freed by hand. All children exist
// before show(), so that first paint covers the whole menu.
QFont font(const char* family, int px, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    // A size in pixels keeps the text the same height whatever the screen's dots per inch.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void label(QWidget* window, const char* text, QRect place, const QFont& f, const char* color) {
    auto* l = new QLabel(QString::fromUtf8(text), window);
    l->setGeometry(place);
    l->setFont(f);
    // palette() gives a read-only reference, so the colour is changed in a copy and set back.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(QLatin1String(color)));
    l->setPalette(p);
}

// The file name is relative, so the pictures are looked for in the current folder. One that cannot
// be read leaves its label blank, and the window still paints.
void picture(QWidget* window, const char* file, QRect place) {
    auto* l = new QLabel(window);
    l->setGeometry(place);
    l->setPixmap(QPixmap(QString::fromLatin1(file), "BMP"));
}
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 600);
    window.setFont(font("Liberation Sans", 11, false, false));
    label(&window, "Tarvik present...", {288, 40, 231, 27},
          font("Liberation Serif", 24, false, true), "black");
    label(&window, "Dolmir", {240, 96, 319, 109}, font("Liberation Serif", 96, true, true),
          "#ab1432");
    label(&window, "Tarvik Games, 2006-2026", {608, 568, 184, 16},
          font("Liberation Sans", 13, false, false), "black");
    label(&window, "Версия 1.02", {728, 552, 61, 13}, font("Liberation Sans", 11, false, false),
          "black");
    const char* menu[] = {"Новая игра", "Авторы", "Обучение", "Версии", "Выход"};
    const QFont buttons = font("Liberation Serif", 19, false, true);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(menu[i]), &window);
        // Buttons are 57 high but 56 apart, so neighbours share one row of pixels: the tops are
        // 240, 296, 352, 408 and 464.
        b->setGeometry(304, 240 + 56 * i, 185, 57);
        b->setFont(buttons);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        b->setPalette(p);
    }
    picture(&window, "mag.bmp", {544, 200, 250, 350});
    picture(&window, "Var.bmp", {8, 200, 250, 350});
    // Installed before show(), so that the filter is in place when the first paint comes.
    dolmir::QuitAfterFirstPaint quit(&window);
    window.show();
    return app.exec();
}
