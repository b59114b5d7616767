#include "printer.h"

#include "runtime.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <cups/cups.h>

namespace {

constexpr double centimetresPerInch = 2.54;
// Qt's print engines size a font in whole device pixels. At 720 dpi a point
// is ten pixels, so every size of the layouts, in whole or tenth points,
// prints exact; at 1200 dpi 8 pt would print as 7.98 pt.
constexpr int resolution = 720;

// Qt's CUPS back end submits the job inside QPainter::end() and drops the
// spooler's answer; libcups keeps it as the last error of this thread.
bool spoolerRefusedLastJob()
{
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

Printer::Printer(QPrinter &device)
    : m_device(device)
{
    m_device.setResolution(resolution);
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPointSizeF(m_fontSize);
    m_font.setBold(false);
    // Measure and draw with the outline metrics the PDF will carry.
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_font.setStyleStrategy(QFont::PreferOutline);
}

Printer::~Printer()
{
    // Devices fail when the document begins or when it is handed over, never
    // half-way through the drawing; a document still open here was left by an
    // exception of our own, and is aborted where the device can abort.
    if (m_painter.isActive()) {
        m_device.abort();
        m_painter.end();
    }
}

void Printer::setPaperSize(PaperSize)
{
    m_device.setPageSize(QPageSize(QPageSize::A4));
    m_device.setFullPage(true);
}

void Printer::setOrientation(Orientation)
{
    // Landscape is the only orientation the layouts use. A real CUPS queue
    // refuses a whole zero-margin page layout and then prints portrait;
    // orientation and full page are set separately.
    m_device.setPageOrientation(QPageLayout::Landscape);
    m_device.setFullPage(true);
}

void Printer::setScaleMode(ScaleMode)
{
    // Centimetres are the only scale the layouts use.
}

void Printer::setFontName(const QString &name)
{
    m_font.setFamily(name);
}

void Printer::setFontSize(float points)
{
    m_fontSize = points;
    m_font.setPointSizeF(points);
}

void Printer::setFontBold(bool bold)
{
    m_font.setBold(bold);
}

void Printer::setForeColor(int paletteNumber)
{
    m_foreColor = paletteNumber;
}

void Printer::setDrawWidth(int width)
{
    m_drawWidth = width;
}

void Printer::setDrawStyle(DrawStyle style)
{
    m_drawStyle = style;
}

void Printer::setCurrentX(Centimetres x)
{
    m_currentX = x;
}

void Printer::setCurrentY(Centimetres y)
{
    m_currentY = y;
}

double Printer::pageWidth() const
{
    return m_device.pageLayout().fullRect(QPageLayout::Millimeter).width() / 10.0;
}

double Printer::pageHeight() const
{
    return m_device.pageLayout().fullRect(QPageLayout::Millimeter).height() / 10.0;
}

double Printer::dotsPerCentimetre() const
{
    return m_device.resolution() / centimetresPerInch;
}

QPointF Printer::toDevice(double x, double y) const
{
    const double scale = dotsPerCentimetre();
    return QPointF(x * scale, y * scale);
}

QPainter &Printer::painter()
{
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_device))
            throw PrinterError("the printer could not begin the document");
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    return m_painter;
}

QPen Printer::pen(int paletteNumber) const
{
    // Width 1 is the thinnest line the device draws: a cosmetic pen.
    QPen pen(Runtime::paletteColor(paletteNumber));
    pen.setCosmetic(true);
    pen.setWidth(m_drawWidth <= 1 ? 0 : m_drawWidth);
    if (m_drawStyle == Dashed) {
        // Qt's dash pattern counts in line widths, which for the thinnest
        // line are device dots: too fine to show on paper. Dashes of 2 mm
        // with 1 mm gaps read as a cutting line.
        const qreal dotsPerMillimetre = dotsPerCentimetre() / 10.0;
        const qreal unit = std::max<qreal>(1.0, pen.widthF());
        pen.setDashPattern({2.0 * dotsPerMillimetre / unit, 1.0 * dotsPerMillimetre / unit});
    }
    return pen;
}

void Printer::print(const QString &text)
{
    QPainter &p = painter();
    p.setFont(m_font);
    p.setPen(Runtime::paletteColor(m_foreColor));
    const QFontMetricsF metrics(m_font, &m_device);
    const QPointF topLeft = toDevice(m_currentX, m_currentY);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void Printer::printAt(Centimetres x, Centimetres y, const QString &text)
{
    setCurrentX(x);
    setCurrentY(y);
    print(text);
}

Centimetres Printer::textWidth(const QString &text) const
{
    const QFontMetricsF metrics(m_font, &m_device);
    return Centimetres(metrics.horizontalAdvance(text) / dotsPerCentimetre());
}

void Printer::line(Centimetres x1, Centimetres y1, Centimetres x2, Centimetres y2, int paletteNumber)
{
    QPainter &p = painter();
    p.setPen(pen(paletteNumber));
    p.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void Printer::filledBox(Centimetres x1, Centimetres y1, Centimetres x2, Centimetres y2,
                        int paletteNumber)
{
    QPainter &p = painter();
    p.fillRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized(),
               Runtime::paletteColor(paletteNumber));
}

void Printer::paintPicture(const QImage &picture, double x, double y, double width, double height)
{
    QPainter &p = painter();
    p.drawImage(QRectF(toDevice(x, y), toDevice(x + width, y + height)), picture);
}

void Printer::endDoc()
{
    if (!m_painter.isActive())
        return;
    const bool native = m_device.outputFormat() == QPrinter::NativeFormat;
    if (!m_painter.end() || m_device.printerState() == QPrinter::Error)
        throw PrinterError("the printer could not finish the document");
    if (native && spoolerRefusedLastJob())
        throw PrinterError(cupsLastErrorString());
}
