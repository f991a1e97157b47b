// draw_assets.cpp: draws the main menu's two pictures, at their size and at twice it for screens
// of two device pixels a pixel, and the window icon into assets/.
// Run from the project root: build/dolmir-draw-assets assets
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Paints two scenes and an icon from plain shapes in memory, and main saves them, the scenes at
// two scales. Each scene goes from back to front, since a later shape covers an earlier one: this
// sky first, then the ground, the figure and what it holds. The shapes share one painter, whose
// pen and brush stay set until changed; the sky leaves it without a pen, and drawMage's ground,
// robe and face rely on that to have no outline.
void nightSky(QPainter& p, const QRect& r, quint32 seed) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(18, 20, 58));
    sky.setColorAt(1, QColor(70, 40, 90));
    p.fillRect(r, sky);
    QRandomGenerator stars(seed);  // fixed seed: the same picture on every run
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // The draws come in a fixed order, x, y, then opacity: swapping them moves the stars even
        // with the same seed. In a scene 350 high, y stays within 0..232.
        const int x = stars.bounded(r.width());
        const int y = stars.bounded(r.height() * 2 / 3);
        p.setBrush(QColor(255, 255, 220, 120 + stars.bounded(135)));
        p.drawEllipse(QPoint(x, y), 1, 1);
    }
}

// A main menu picture of 250 x 350 drawn `scale` times as large, the same drawing at any scale.
QImage canvas(int scale) {
    // The pixels start out undefined; the sky has to fill the whole canvas.
    return QImage(250 * scale, 350 * scale, QImage::Format_RGB888);
}

void begin(QPainter& p, int scale) {
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are those of the 250 x 350 picture, whatever the scale.
    p.scale(scale, scale);
}

QImage drawMage(int scale) {
    QImage img = canvas(scale);
    QPainter p(&img);
    begin(p, scale);
    nightSky(p, QRect(0, 0, 250, 350), 7);
    p.setBrush(QColor(40, 34, 30));
    p.drawRect(0, 300, 250, 50);  // ground
    // robe
    QPainterPath robe;
    robe.moveTo(125, 120);
    robe.lineTo(60, 320);
    robe.lineTo(190, 320);
    robe.closeSubpath();
    // Both ends have y 0, so the colour changes only from left to right, across the robe's hem
    // from 60 to 190.
    QLinearGradient cloth(60, 0, 190, 0);
    cloth.setColorAt(0, QColor(150, 20, 20));
    cloth.setColorAt(1, QColor(230, 80, 30));
    p.setBrush(cloth);
    p.drawPath(robe);
    // face and beard
    p.setBrush(QColor(236, 200, 160));
    p.drawEllipse(QPoint(125, 118), 20, 22);
    QPainterPath beard;
    beard.moveTo(107, 125);
    // The curve is only pulled towards y 200: its lowest point is halfway, at (125 + 200) / 2 =
    // 162.5.
    beard.quadTo(125, 200, 143, 125);
    p.setBrush(QColor(225, 225, 225));
    p.drawPath(beard);
    // hat
    QPainterPath hat;
    hat.moveTo(90, 102);
    hat.lineTo(160, 102);
    hat.lineTo(118, 20);
    hat.closeSubpath();
    p.setBrush(QColor(120, 15, 15));
    p.drawPath(hat);
    // staff with a fire orb
    p.setPen(QPen(QColor(110, 70, 30), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(200, 90, 196, 320);
    // Without this the orb would get the staff's thick brown outline.
    p.setPen(Qt::NoPen);
    QRadialGradient fire(QPointF(201, 78), 26);
    fire.setColorAt(0, QColor(255, 250, 190));
    fire.setColorAt(0.5, QColor(255, 150, 20));
    // Opacity 0 at the rim lets the glow fade into the sky.
    fire.setColorAt(1, QColor(255, 60, 0, 0));
    p.setBrush(fire);
    p.drawEllipse(QPointF(201, 78), 26, 26);
    return img;
}

QImage drawWarrior(int scale) {
    QImage img = canvas(scale);
    QPainter p(&img);
    begin(p, scale);
    nightSky(p, QRect(0, 0, 250, 350), 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 34, 30));
    p.drawRect(0, 300, 250, 50);
    // legs, body and arms
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(98, 220, 20, 85);
    p.drawRect(132, 220, 20, 85);
    p.setBrush(QColor(205, 160, 120));
    p.drawRoundedRect(88, 120, 74, 105, 18, 18);
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(88, 200, 74, 24);  // belt and kilt
    // This skin colour also serves the head below.
    p.setBrush(QColor(205, 160, 120));
    p.drawRoundedRect(56, 128, 32, 16, 8, 8);
    p.drawRoundedRect(162, 128, 40, 16, 8, 8);
    // head with a horned helmet
    p.drawEllipse(QPoint(125, 98), 21, 23);
    p.setBrush(QColor(150, 150, 160));
    // Angles are in sixteenths of a degree, counterclockwise from the right: 180 * 16 is the upper
    // half, a dome with its flat edge at y 92.
    p.drawChord(QRect(102, 72, 46, 40), 0, 180 * 16);
    QPainterPath horns;
    horns.moveTo(104, 90);
    horns.quadTo(84, 80, 88, 56);
    horns.quadTo(96, 78, 110, 84);
    // A second moveTo starts the other horn in the same path. It mirrors the first about x 125:
    // each pair of x values adds up to 250, as 104 and 146.
    horns.moveTo(146, 90);
    horns.quadTo(166, 80, 162, 56);
    horns.quadTo(154, 78, 140, 84);
    p.setBrush(QColor(235, 230, 210));
    p.drawPath(horns);
    // sword raised in the right hand
    p.setBrush(QColor(200, 205, 215));
    QPainterPath blade;
    blade.moveTo(196, 130);
    blade.lineTo(204, 130);
    blade.lineTo(204, 30);
    blade.lineTo(200, 18);
    blade.lineTo(196, 30);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setBrush(QColor(170, 130, 40));
    // Drawn after the blade to cover its lower end, and centred on the same x, 200.
    p.drawRect(186, 128, 28, 6);
    // round shield on the left arm
    QRadialGradient shield(QPointF(62, 168), 40);
    shield.setColorAt(0, QColor(200, 170, 90));
    shield.setColorAt(1, QColor(120, 70, 30));
    p.setBrush(shield);
    p.drawEllipse(QPointF(62, 168), 40, 40);
    p.setBrush(QColor(220, 220, 220));
    p.drawEllipse(QPointF(62, 168), 7, 7);
    return img;
}

QImage drawIcon() {
    QImage img(64, 64, QImage::Format_ARGB32);
    // Clears the undefined pixels, so that the corners around the shield stay see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(8, 6);
    shield.lineTo(56, 6);
    shield.lineTo(56, 30);
    shield.quadTo(56, 52, 32, 60);
    shield.quadTo(8, 52, 8, 30);
    shield.closeSubpath();
    p.setPen(QPen(QColor(60, 10, 20), 3));
    p.setBrush(QColor(171, 20, 50));
    p.drawPath(shield);
    p.setPen(QPen(QColor(230, 230, 240), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(18, 16, 46, 48);
    p.setPen(QPen(QColor(250, 200, 60), 5, Qt::SolidLine, Qt::RoundCap));
    // Drawn last, so the gold stroke lies over the silver one where they cross.
    p.drawLine(46, 16, 18, 48);
    return img;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    // The && stops at the first failed save: later pictures are not drawn, while files already
    // written stay. Saving does not create the folder, so a missing one ends here too. The @2x
    // names are the ones Qt looks for on screens of double density.
    const bool ok = drawMage(1).save(dir + "/mag.bmp", "BMP") &&
                    drawMage(2).save(dir + "/mag@2x.bmp", "BMP") &&
                    drawWarrior(1).save(dir + "/Var.bmp", "BMP") &&
                    drawWarrior(2).save(dir + "/Var@2x.bmp", "BMP") &&
                    drawIcon().save(dir + "/dolmir.png", "PNG");
    if (!ok)
        std::fprintf(stderr, "could not write the pictures into %s\n", qPrintable(dir));
    return ok ? 0 : 1;
}
