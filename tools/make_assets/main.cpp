/*
 * Draws a fixed set of icons and pictures with QPainter and writes them as PNG files into the
 * directory named on the command line. main() walks a table that pairs each file name with a
 * drawing function; each function starts from canvas(), paints its layers from back to front and
 * returns the finished image. Icons made in several sizes take the size as a parameter and derive
 * their measures from it, while the others use fixed pixel coordinates. Signs such as the euro go
 * through fittedText(), which needs the application object that main() creates first.
 */
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>
#include <utility>

namespace {

const QColor slipRed(0xd2, 0x23, 0x2a);
const QColor slipRedDark(0x9e, 0x1b, 0x22);
const QColor textGrey(0x9c, 0x9c, 0x9c);
const QColor gold(0xd9, 0xae, 0x3f);

// QImage leaves its pixels uninitialised, so the fill is needed in both cases. The transparent
// format is premultiplied, which the mask in aboutBackground() relies on when it writes pixels
// directly.
QImage canvas(int w, int h, bool transparent)
{
    QImage img(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(transparent ? Qt::transparent : Qt::white);
    return img;
}

// Glyphs go in as outlines scaled to a box, so their placement does not
// depend on font metrics (ascent, side bearings) at tiny pixel sizes.
QPainterPath fittedText(const QString &text, const QString &family, QFont::Weight weight,
                        const QRectF &box)
{
    QFont font(family);
    // A large size for an accurate outline; it cancels out in the scaling below.
    font.setPixelSize(400);
    font.setWeight(weight);
    // Qt silently substitutes a missing family. Drawing goes on with the substitute, so the
    // warning is the one sign that the pictures will look different.
    if (QFontInfo(font).family() != family)
        QTextStream(stderr) << "warning: " << family << " not found, using "
                            << QFontInfo(font).family() << "\n";
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const double k = std::min(box.width() / b.width(), box.height() / b.height());
    // QTransform applies the last call first: the outline's centre moves to the origin, is scaled
    // there, and then moves to the centre of the box.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Drawn on a 32-unit grid; at 32, 64 and 128 px every edge lands on a whole pixel.
QImage appIcon(int s)
{
    QImage img = canvas(s, s, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = s / 32.0;
    // Lines thicken slower than the icon grows, so big sizes look finer rather than bolder.
    const double t = std::ceil(s / 48.0);
    const auto box = [u](double x, double y, double w, double h) {
        return QRectF(x * u, y * u, w * u, h * u);
    };
    const auto bar = [&](double x, double y, double w, const QColor &c) {
        p.fillRect(QRectF(x * u, y * u, w * u, t), c);
    };

    // The slip ends at 31 units across and 26 down, which leaves room on the 32-unit grid for the
    // shadow, shifted by one unit.
    const QRectF slip = box(1, 6, 30, 20);
    p.fillRect(slip.translated(u, u), QColor(0, 0, 0, 50));
    p.fillRect(slip, slipRedDark);
    // Insetting by t leaves the dark red beneath showing as a border of that thickness.
    const QRectF paper = slip.adjusted(t, t, -t, -t);
    p.fillRect(paper, Qt::white);
    // The header band runs from the paper's top edge down to 11 units, where the dividing line
    // below starts.
    p.fillRect(QRectF(paper.topLeft(), QPointF(paper.right(), 11 * u)), slipRed);

    // Larger icons show the tear-off perforation and header lettering;
    // at 32 px they would only blur into grey.
    if (s >= 64) {
        // Each step is a dash of 2t and a gap of t, and a dash is drawn only if its gap also fits.
        // At 64 px the dashes start at y = 24, 30, 36 and 42; the next, at 48, would end its gap
        // at 54, past the paper's edge at 50.
        for (double y = 11 * u + t; y + 3 * t <= paper.bottom(); y += 3 * t)
            p.fillRect(QRectF(11 * u, y, t, 2 * t), slipRed);
        bar(3, 8.5, 5, QColor(255, 255, 255, 220));
        bar(13, 8.5, 9, QColor(255, 255, 255, 220));
    } else {
        p.fillRect(QRectF(11 * u, 11 * u, t, paper.bottom() - 11 * u), slipRed);
    }
    if (s >= 128)
        p.fillPath(fittedText(QStringLiteral("€"), "Liberation Sans", QFont::Bold, box(26, 7.6, 3, 2.8)),
                   Qt::white);

    // Lines of text as x, y and width in grid units: short ones left of the divider at 11, long
    // ones right of it. The row at 22 has no bar on the right, because the amount box stands
    // there.
    for (const auto &[x, y, w] : {std::tuple{3, 13, 7}, {3, 16, 5}, {3, 19, 7}, {3, 22, 4},
                                  {13, 13, 16}, {13, 16, 11}, {13, 19, 14}})
        bar(x, y, w, textGrey);

    // Filled grey, then white again inset by t, which leaves an outline. At 128 px the box is 32
    // px wide and three dividers split it into four cells of 8 px.
    const QRectF amount = box(21, 21, 8, 3);
    p.fillRect(amount, textGrey);
    p.fillRect(amount.adjusted(t, t, -t, -t), Qt::white);
    if (s >= 128)
        for (int i = 1; i < 4; ++i)
            p.fillRect(QRectF(amount.left() + i * amount.width() / 4, amount.top(), t, amount.height()),
                       textGrey);
    return img;
}

QImage euroLogo()
{
    QImage img = canvas(84, 84, false);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(fittedText(QStringLiteral("€"), "Liberation Sans", QFont::Bold, QRectF(8, 8, 68, 68)),
               Qt::white);
    return img;
}

// Shaded disc used as the background of aboutIcon() and helpIcon(), which paint their sign on the
// image it returns. The circle is inset by one pixel, so its outline, half a pixel of which lies
// outside the circle, is not cut off at the image edge.
QImage discIcon(int s, const QColor &base)
{
    QImage img = canvas(s, s, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, s);
    shade.setColorAt(0, base.lighter(140));
    shade.setColorAt(1, base.darker(110));
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    return img;
}

// Built from rectangles on a 32-unit grid with even coordinates, so the stem
// stays a crisp two pixels wide even at 16 px where a font glyph smears.
QImage aboutIcon(int s)
{
    QImage img = discIcon(s, QColor(0x1c, 0x3f, 0x8c));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At 16 px u is 0.5, so the stem of 4 units becomes 2 px and even coordinates fall on whole
    // pixels. The dot is round and smoothed anyway, so it need not keep to the even grid; it ends
    // at 12.4 units, clear of the stem at 14.
    const double u = s / 32.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16 * u, 9.6 * u), 2.8 * u, 2.8 * u);
    p.fillRect(QRectF(14 * u, 14 * u, 4 * u, 12 * u), Qt::white);
    p.fillRect(QRectF(12 * u, 14 * u, 2 * u, 2 * u), Qt::white);
    p.fillRect(QRectF(12 * u, 24 * u, 8 * u, 2 * u), Qt::white);
    return img;
}

QImage helpIcon(int s)
{
    QImage img = discIcon(s, QColor(0x23, 0x8b, 0x2e));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The box spans the full width but 60 percent of the height, so the height limits a narrow
    // sign like this one. At 32 px the question mark is 19.2 px tall.
    const double h = 0.60 * s;
    p.fillPath(fittedText(QStringLiteral("?"), "Liberation Sans", QFont::Bold, QRectF(0, (s - h) / 2, s, h)),
               Qt::white);
    return img;
}

QImage closeIcon(int s)
{
    QImage img = canvas(s, s, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double m = s / 16.0;
    QLinearGradient shade(0, 0, 0, s);
    shade.setColorAt(0, QColor(0xf0, 0x4a, 0x3e));
    shade.setColorAt(1, QColor(0xc4, 0x1a, 0x16));
    p.setPen(QPen(QColor(0x8a, 0x10, 0x0c), 1));
    p.setBrush(shade);
    // The half pixel puts the one-pixel outline exactly on a pixel row or column, so it stays
    // sharp. At 32 px m is 2 and the frame runs from 1.5 to 30.5; at 16 px m is 1 and it runs from
    // 0.5 to 15.5.
    p.drawRoundedRect(QRectF(m - 0.5, m - 0.5, s - 2 * m + 1, s - 2 * m + 1), 1.5 * m, 1.5 * m);
    p.setPen(QPen(Qt::black, 0.14 * s, Qt::SolidLine, Qt::RoundCap));
    // The arms of the cross run between 31 and 69 percent of the size; the round caps add half the
    // pen width beyond each end.
    const double a = 0.31 * s, b = s - a;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
    return img;
}

// Fixed at 32 px, with rectangles on whole pixels so that smoothing does not blur them. A small
// window stands above an arrow that points down to a bar.
QImage minimiseIcon()
{
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x4a, 0x4a, 0x4a);

    // The grey block is covered by the title strip and the body below except for one pixel on each
    // side, which remains as the frame.
    p.fillRect(QRect(8, 3, 16, 13), outline);
    QLinearGradient body(0, 7, 0, 15);
    body.setColorAt(0, QColor(0xe4, 0xe4, 0xe4));
    body.setColorAt(1, QColor(0xbc, 0xbc, 0xbc));
    p.fillRect(QRect(9, 7, 14, 8), body);
    p.fillRect(QRect(9, 4, 14, 3), QColor(0x44, 0x5a, 0x78));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x55, 0xa0));
    p.drawPolygon(QPolygonF({QPointF(11, 18), QPointF(21, 18), QPointF(16, 24)}));

    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRoundedRect(QRectF(3, 26, 26, 4), 1, 1);
    p.fillRect(QRect(4, 26, 24, 1), QColor(0x7c, 0x7c, 0x7c));
    return img;
}

// The order of drawing makes the depth: the sheet behind comes first, the printer body hides its
// lower edge, and the printed page goes on top last.
QImage printIcon()
{
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paperEdge(0x80, 0x80, 0x80);

    p.fillRect(QRect(9, 2, 14, 9), paperEdge);
    p.fillRect(QRect(10, 3, 12, 8), Qt::white);

    QLinearGradient body(0, 9, 0, 23);
    body.setColorAt(0, QColor(0xc4, 0xc4, 0xc4));
    body.setColorAt(1, QColor(0x78, 0x78, 0x78));
    p.setPen(QPen(QColor(0x4c, 0x4c, 0x4c), 1));
    p.setBrush(body);
    // Half-pixel coordinates again, so that the one-pixel outline covers whole pixels.
    p.drawRoundedRect(QRectF(2.5, 9.5, 27, 13), 2.5, 2.5);
    p.fillRect(QRect(4, 10, 24, 1), QColor(0xe0, 0xe0, 0xe0));
    p.fillRect(QRect(6, 17, 20, 2), QColor(0x30, 0x30, 0x30));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xd0, 0x50));
    p.drawEllipse(QPointF(25.5, 13.5), 1.3, 1.3);

    // The page starts at 18, inside the dark slot that spans 17 to 19, so one row of the slot
    // stays visible above it and the page seems to come out of it.
    p.fillRect(QRect(8, 18, 16, 13), paperEdge);
    p.fillRect(QRect(9, 18, 14, 12), Qt::white);
    for (const auto &[y, w] : {std::pair{21, 10}, {24, 10}, {27, 6}})
        p.fillRect(QRect(11, y, w, 1), QColor(0xa8, 0xa8, 0xa8));
    return img;
}

// Soft step from 0 at edge0 to 1 at edge1, flat at both ends and constant outside them. Halfway
// gives 0.5, a quarter of the way about 0.16. The two edges must differ, as their distance is a
// divisor.
double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The pattern is drawn on a transparent layer of its own, so that the mask can fade it without
// touching the gradient beneath. The layer is laid over the gradient at the end.
QImage aboutBackground()
{
    const int w = 936, h = 468;
    QImage img = canvas(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0, QColor(0xfd, 0xfc, 0xf8));
    base.setColorAt(0.55, QColor(0xf1, 0xf4, 0xf8));
    base.setColorAt(1, QColor(0xf7, 0xf8, 0xf9));
    p.fillRect(img.rect(), base);

    // The block ends this painter before another one opens on the same image further down; an
    // image can have just one active painter at a time.
    QImage pattern = canvas(w, h, true);
    {
        QPainter q(&pattern);
        q.setRenderHint(QPainter::Antialiasing);

        // Banknote-style guilloche: many phase-shifted sine waves.
        q.setPen(QPen(QColor(70, 110, 170, 26), 1));
        // 22 steps of 0.285 make 6.27, almost a full turn of 6.28, so the waves are spread evenly
        // over one period. The smaller sine shifts the other way, which makes the lines cross.
        for (int k = 0; k < 22; ++k) {
            QPainterPath wave;
            // The width of 936 is a multiple of 3, so the last point falls exactly on the right
            // edge.
            for (int x = 0; x <= w; x += 3) {
                // Height of the main wave, which swells and narrows between 16 and 60 px along the
                // width.
                const double env = 38 + 22 * std::sin(x * 0.006 + 1.3);
                const double y = 0.47 * h + env * std::sin(x * 0.017 + k * 0.285)
                               + 10 * std::sin(x * 0.041 - k * 0.5);
                x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
            }
            q.drawPath(wave);
        }

        // From here on coordinates are relative to the centre of the faint slip, which is tilted
        // slightly anticlockwise.
        q.translate(650, 215);
        q.rotate(-4);
        const QRectF slip(-230, -125, 460, 250);
        q.setPen(QPen(QColor(158, 27, 34, 48), 2));
        q.setBrush(QColor(255, 255, 255, 70));
        q.drawRect(slip);
        q.fillRect(QRectF(slip.left(), slip.top(), slip.width(), 40), QColor(210, 35, 42, 22));
        q.setPen(QPen(QColor(210, 35, 42, 50), 2, Qt::DashLine));
        const double split = slip.left() + 0.34 * slip.width();
        q.drawLine(QPointF(split, slip.top() + 40), QPointF(split, slip.bottom()));
        q.setPen(QPen(QColor(90, 100, 120, 40), 1.5));
        // With the slip's top at -125 this gives four ruled rows, at -25, 9, 43 and 77,
        // interrupted around the dashed divider.
        for (double y = slip.top() + 100; y < slip.bottom() - 20; y += 34) {
            q.drawLine(QPointF(slip.left() + 18, y), QPointF(split - 18, y));
            q.drawLine(QPointF(split + 18, y), QPointF(slip.right() - 18, y));
        }
        // Eight boxes of 20 px at a distance of 22, counted back from the right margin: the first
        // starts at x = 36, the last at 190.
        for (int i = 0; i < 8; ++i)
            q.drawRect(QRectF(slip.right() - 18 - (8 - i) * 22, slip.top() + 56, 20, 24));
        q.fillPath(fittedText(QStringLiteral("€"), "Liberation Sans", QFont::Bold,
                              QRectF(slip.right() - 150, slip.top() + 92, 130, 140)),
                   QColor(210, 35, 42, 20));
    }

    // Fade the pattern out where the credits text stands: top-left block and bottom strip.
    QImage mask = canvas(w, h, true);
    // The alpha of each mask pixel says how much of the pattern survives there. The two factors
    // are multiplied, so either can blank a pixel: bottom falls from 1 to 0 between 70 and 79
    // percent of the height.
    for (int y = 0; y < h; ++y) {
        // Both transparent formats used here store one 32-bit value per pixel, so a row can be
        // written as an array of QRgb.
        auto *line = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double bottom = 1 - smoothstep(0.70 * h, 0.79 * h, y);
            // The larger ramp wins, so the pattern vanishes only where a point is both far left
            // and near the top. At (100, 50) both ramps are 0 and nothing is left; at (700, 50)
            // the horizontal one is 1 and the pattern stays whole.
            const double topLeft = std::max(smoothstep(0.40 * w, 0.50 * w, x),
                                            smoothstep(0.15 * h, 0.25 * h, y));
            line[x] = qPremultiply(qRgba(0, 0, 0, int(255 * bottom * topLeft)));
        }
    }
    {
        QPainter q(&pattern);
        // Multiplies the pattern by the alpha of the mask. The mask's colour plays no part, so
        // black serves as well as any other.
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        q.drawImage(0, 0, mask);
    }
    p.drawImage(0, 0, pattern);
    return img;
}

QPolygonF star(const QPointF &c, double radius)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 0.42 * radius : radius;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

// Sheet with half-round bites along its edges: circles centred on the edge are subtracted, so
// their outer halves fall off the paper. hole is a radius, so pitch has to exceed twice its value
// for teeth to remain between the bites.
QPainterPath perforatedRect(const QRectF &r, double hole, double pitch)
{
    QPainterPath paper;
    paper.addRect(r);
    QPainterPath holes;
    const auto edge = [&](QPointF from, QPointF to) {
        const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
        // The pitch is adjusted so that a whole number of steps fits the edge. With pitch 13 an
        // edge of 195 gives exactly 15 steps, and one of 241 gives 19 steps of about 12.7. At
        // least one step is kept, since n is a divisor below.
        const int n = std::max(1, int(std::lround(len / pitch)));
        for (int i = 0; i <= n; ++i)
            holes.addEllipse(from + (to - from) * (double(i) / n), hole, hole);
    };
    edge(r.topLeft(), r.topRight());
    edge(r.bottomLeft(), r.bottomRight());
    edge(r.topLeft(), r.bottomLeft());
    edge(r.topRight(), r.bottomRight());
    return paper.subtracted(holes);
}

// Postage stamp with a euro sign in a round medallion, painted from the outside in. Nearly all
// positions derive from the paper rectangle and its centre, so a changed size moves the parts
// along, but the medallion's radius is fixed and has to fit inside the inner frame.
QImage aboutBlink()
{
    const int w = 215, h = 261;
    QImage img = canvas(w, h, false);
    img.fill(QColor(0xf3, 0xf5, 0xf7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF paper(10, 10, w - 20, h - 20);
    const QPainterPath stamp = perforatedRect(paper, 5, 13);
    p.fillPath(stamp.translated(2, 3), QColor(0, 0, 0, 40));
    p.fillPath(stamp, QColor(0xfd, 0xf9, 0xee));
    p.strokePath(stamp, QPen(QColor(0, 0, 0, 45), 1));

    // The bites reach 5 px into the paper and the red field begins at 13, which leaves an unbroken
    // cream margin between them.
    const QRectF field = paper.adjusted(13, 13, -13, -13);
    QLinearGradient red(field.topLeft(), field.bottomRight());
    red.setColorAt(0, QColor(0xd0, 0x22, 0x2c));
    red.setColorAt(1, QColor(0x8c, 0x0e, 0x1a));
    p.fillRect(field, red);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 3));
    p.drawRect(field.adjusted(7, 7, -7, -7));
    p.setPen(QPen(gold, 1));
    p.drawRect(field.adjusted(12, 12, -12, -12));

    const QPointF c = field.center();
    // The outer ring has a radius of 68, and the inner frame lies 72.5 px from the centre at its
    // sides, so the two do not touch.
    const double r = 62;
    QRadialGradient glow(c, r);
    glow.setColorAt(0, QColor(0xe6, 0x3a, 0x3e));
    glow.setColorAt(1, QColor(0xa8, 0x14, 0x20));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r, r);

    // Rosette of thin gold ellipses, the classic engraved-stamp texture.
    p.setPen(QPen(QColor(0xf0, 0xc8, 0x5a, 70), 1));
    p.setBrush(Qt::NoBrush);
    // An ellipse looks the same after half a turn, so 18 steps of 10 degrees complete the rosette.
    // Saving and restoring the painter keeps each rotation from adding to the one before.
    for (int i = 0; i < 18; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 10);
        p.drawEllipse(QPointF(0, 0), r - 4, 26);
        p.restore();
    }
    p.setPen(QPen(gold, 4));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(gold, 1));
    p.drawEllipse(c, r + 6, r + 6);

    const QPainterPath euro =
        fittedText(QStringLiteral("€"), "Liberation Sans", QFont::Bold, QRectF(c.x() - 40, c.y() - 42, 80, 84));
    QLinearGradient shine(0, c.y() - 42, 0, c.y() + 42);
    shine.setColorAt(0, QColor(0xfb, 0xe6, 0x96));
    shine.setColorAt(0.5, gold);
    shine.setColorAt(1, QColor(0xb0, 0x82, 0x1e));
    // Shadow, shaded sign, then outline. The brush is still empty from the rosette, so drawPath()
    // adds the outline without painting over the shading.
    p.fillPath(euro.translated(1.5, 2), QColor(0x50, 0x08, 0x0c, 120));
    p.fillPath(euro, shine);
    p.setPen(QPen(QColor(0x7a, 0x56, 0x0c), 1));
    p.drawPath(euro);

    const QRectF inner = field.adjusted(12, 12, -12, -12);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    for (const QPointF &corner : {inner.topLeft() + QPointF(12, 12), inner.topRight() + QPointF(-12, 12),
                                  inner.bottomLeft() + QPointF(12, -12),
                                  inner.bottomRight() + QPointF(-12, -12)}) {
        p.drawPolygon(QPolygonF({corner + QPointF(0, -6), corner + QPointF(6, 0),
                                 corner + QPointF(0, 6), corner + QPointF(-6, 0)}));
    }
    // Offsets of -40 to 40 px centre the row of five on the medallion, between the corner
    // diamonds, once along the top and once along the bottom.
    for (int i = 0; i < 5; ++i) {
        const double x = c.x() + (i - 2) * 20;
        p.drawPolygon(star(QPointF(x, inner.top() + 13), 5));
        p.drawPolygon(star(QPointF(x, inner.bottom() - 13), 5));
    }
    return img;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need the application object, so it has to exist before a picture with text is drawn.
    QGuiApplication app(argc, argv);
    // Exit code 2 stands for wrong usage, 1 for a directory or file that could not be written, 0
    // for a complete set.
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_assets OUTPUT_DIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        QTextStream(stderr) << "cannot create " << out.path() << "\n";
        return 1;
    }

    // Entries hold functions and not images, so each picture is drawn when its turn comes. The
    // lambdas fix the size for icons that take one. The toolbar test loads pictures by some of
    // these names from :/assets/ and expects them to be 32 by 32.
    const std::pair<const char *, std::function<QImage()>> pictures[] = {
        {"quintavo.png", [] { return appIcon(32); }},
        {"quintavo-64.png", [] { return appIcon(64); }},
        {"quintavo-128.png", [] { return appIcon(128); }},
        {"euro_logo.png", euroLogo},
        {"minimise.png", minimiseIcon},
        {"about.png", [] { return aboutIcon(32); }},
        {"about-16.png", [] { return aboutIcon(16); }},
        {"close.png", [] { return closeIcon(32); }},
        {"close-16.png", [] { return closeIcon(16); }},
        {"help.png", [] { return helpIcon(32); }},
        {"help-16.png", [] { return helpIcon(16); }},
        {"print.png", printIcon},
        {"about_background.png", aboutBackground},
        {"about_blink.png", aboutBlink},
    };
    for (const auto &[name, draw] : pictures) {
        const QString path = out.filePath(QString::fromLatin1(name));
        // The first failure ends the run; files written before it stay in the directory.
        if (!draw().save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
