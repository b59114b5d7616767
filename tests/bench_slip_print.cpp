/*
 * Times PrintSlipOn on a filled two-frame slip and, as a lower bound, a loop that only issues
 * QPainter calls. Both tests take the same data rows, one with a short causale and one with a very
 * long one, and print into one temporary folder. For the floor, twoFrameDrawing turns the drawing
 * lists into positioned items before the timing starts, so the gap between the two results shows
 * what the print routine adds to the painting itself.
 */
#include "pdf_printer.h"
#include "sample_slip.h"

#include "platform/printer.h"
#include "platform/runtime.h"
#include "printing/causale_wrap.h"
#include "printing/drawing_list.h"
#include "printing/slip_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

// One print of a filled two-frame slip to a PDF printer, beside its floor:
// the same drawText, drawLine and drawImage calls, worked out beforehand, on
// a bare QPainter over the same kind of device.

namespace {

struct DrawnText
{
    // A copy, so the item keeps its font when a later row changes the size.
    QFont font;
    QColor color;
    QPointF baseline; // device pixels
    QString text;
};
struct DrawnLine
{
    QPen pen;
    QLineF line;
};
struct DrawnBox
{
    QRectF box;
};
struct DrawnImage
{
    QRectF target;
};
using Drawing = std::variant<DrawnText, DrawnLine, DrawnBox, DrawnImage>;

// What the two-frame slip draws, in device pixels, as its drawing lists and
// the causale rule make it.
QList<Drawing> twoFrameDrawing(QPrinter &device, const SlipFields &fields)
{
    // The lists count in centimetres: at 1200 dots per inch, 1200 / 2.54 makes 1 cm about 472.4
    // pixels.
    const double scale = device.resolution() / 2.54;
    Printer measure(device);
    measure.setFontName(QStringLiteral("Arial"));
    QFont font(QStringLiteral("Arial"));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);

    QList<Drawing> drawing;
    const auto text = [&](double x, double y, const QString &content) {
        // A place gives the top of the text while drawText wants the baseline, so the current
        // font's ascent is added. The row's font must be set before this runs.
        const double ascent = QFontMetricsF(font, &device).ascent();
        drawing.append(DrawnText{font, Runtime::paletteColor(0), QPointF(x * scale, y * scale + ascent), content});
    };
    for (const auto list : {TwoFrameFrameAndReceipt(), TwoFrameCreditAndCutLines()}) {
        for (const DrawingRow &row : list) {
            const Place &at = row.at;
            const QString content = ComposedText(row.content, fields);
            // A row without a size keeps the font of the row before, even from one list to the
            // next, so the rows must be walked in order. The painted font and the measuring one
            // change together, or right-aligned text would miss its edge.
            if (row.font.size > 0) {
                font.setPointSizeF(row.font.size);
                font.setBold(row.font.bold);
                measure.setFontSize(row.font.size);
                measure.setFontBold(row.font.bold);
            }
            switch (row.item) {
            case DrawItem::Line:
            case DrawItem::DashedLine: {
                QPen pen(Qt::black, 0, row.item == DrawItem::DashedLine ? Qt::DashLine : Qt::SolidLine);
                pen.setCosmetic(true);
                drawing.append(DrawnLine{pen, QLineF(at.x * scale, at.y * scale, at.x2 * scale, at.y2 * scale)});
                break;
            }
            case DrawItem::FilledBox:
                drawing.append(DrawnBox{QRectF(QPointF(at.x, at.y) * scale, QPointF(at.x2, at.y2) * scale)});
                break;
            case DrawItem::Logo:
                drawing.append(DrawnImage{QRectF(at.x * scale, at.y * scale, 0.7 * scale, 0.7 * scale)});
                break;
            case DrawItem::Text:
                text(at.x, at.y, content);
                break;
            case DrawItem::RightAlignedText:
                // The place is the right edge here; the width is taken off before scaling, so it
                // counts in centimetres too.
                text(at.x - measure.textWidth(content), at.y, content);
                break;
            case DrawItem::WrappedCausale: {
                CausaleBreaker breaker(measure);
                QStringView rest = content;
                // Lines lie 0.3 cm apart and stop short of 21 cm, the height of a landscape A4
                // page; the rest of a long causale is dropped. From at.y = 20.2 that leaves lines
                // at 20.5 and 20.8.
                for (double y = at.y + 0.3; !rest.isEmpty() && y < 21; y += 0.3) {
                    const qsizetype length = breaker.lineLength(rest, float(at.x2));
                    text(at.x, y, rest.first(length).toString());
                    rest = Runtime::trimBlanks(rest.sliced(length));
                }
                break;
            }
            }
        }
    }
    return drawing;
}

} // namespace

class bench_SlipPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printTwoFrameSlip_data();
    void printTwoFrameSlip();
    void bareQPainterFloor_data();
    void bareQPainterFloor();

private:
    QTemporaryDir m_folder;
    QImage m_logo;
};

void bench_SlipPrint::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_logo = QImage(QStringLiteral(":/assets/euro_logo.png"));
    QVERIFY(!m_logo.isNull());
}

void bench_SlipPrint::printTwoFrameSlip_data()
{
    QTest::addColumn<qsizetype>("causaleLength");
    QTest::newRow("filled slip") << qsizetype(60);
    QTest::newRow("100000-character causale") << qsizetype(100000);
}

void bench_SlipPrint::printTwoFrameSlip()
{
    QFETCH(qsizetype, causaleLength);
    const SlipFields fields = filledSlip(longCausale(causaleLength));
    // Made outside the timed block; each pass writes the same file anew.
    PdfPrinter device(m_folder.filePath(QStringLiteral("slip.pdf")));

    QBENCHMARK {
        PrintSlipOn(device, SlipType::TwoFrameSlip, fields, m_logo);
    }
}

void bench_SlipPrint::bareQPainterFloor_data()
{
    printTwoFrameSlip_data();
}

void bench_SlipPrint::bareQPainterFloor()
{
    QFETCH(qsizetype, causaleLength);
    const SlipFields fields = filledSlip(longCausale(causaleLength));
    PdfPrinter device(m_folder.filePath(QStringLiteral("floor.pdf")));
    // The layout must be set before a painter opens the device. Full page moves the origin from
    // the margins to the paper's corner.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setFullPage(true);
    const QList<Drawing> drawing =
        twoFrameDrawing(device, fields);
    // A drawing cut short would give a floor too fast to mean anything.
    QVERIFY(drawing.size() > 60);

    // Opening and ending the document are timed too, since PrintSlipOn also does both.
    QBENCHMARK {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Drawing &item : drawing) {
            if (const auto *text = std::get_if<DrawnText>(&item)) {
                painter.setFont(text->font);
                painter.setPen(text->color);
                painter.drawText(text->baseline, text->text);
            } else if (const auto *line = std::get_if<DrawnLine>(&item)) {
                painter.setPen(line->pen);
                painter.drawLine(line->line);
            } else if (const auto *box = std::get_if<DrawnBox>(&item)) {
                painter.fillRect(box->box, Qt::black);
            } else {
                // The one kind left: std::get would throw if a further alternative were added
                // without a branch above.
                painter.drawImage(std::get<DrawnImage>(item).target, m_logo);
            }
        }
        painter.end();
    }
}

QTEST_MAIN(bench_SlipPrint)
#include "bench_slip_print.moc"
