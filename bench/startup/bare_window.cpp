// bare_window.cpp: the floor for start-up and memory: a bare Qt window with one label.
#include <QLabel>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 600);
    QLabel label(QStringLiteral("Tarvik present..."), &window);
    dolmir::QuitAfterFirstPaint quit(&window);
    window.show();
    return app.exec();
}
