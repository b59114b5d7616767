#include "slip_print.h"

#include "platform/printer.h"
#include "slip/code_line.h"

#include <QPrinter>

#include <algorithm>

namespace {

constexpr int Black = 0;
constexpr double LogoSide = 0.7;
constexpr double CausaleLineStep = 0.3;

void useFont(Printer &printer, const PrintFont &font)
{
    if (printer.fontSize() != font.size)
        printer.setFontSize(font.size);
    if (printer.fontBold() != font.bold)
        printer.setFontBold(font.bold);
    if (printer.foreColor() != font.color)
        printer.setForeColor(font.color);
}

void useDrawStyle(Printer &printer, Printer::DrawStyle style)
{
    if (printer.drawStyle() != style)
        printer.setDrawStyle(style);
}

void printAt(Printer &printer, float x, float y, const QString &text)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

QStringView trimmedBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

std::optional<SlipType> ChosenSlipType(bool preMarkedChosen, bool twoFrameChosen)
{
    if (preMarkedChosen)
        return SlipType::PreMarkedSlip;
    if (twoFrameChosen)
        return SlipType::TwoFrameSlip;
    return std::nullopt;
}

void PrintSlipOn(QPrinter &device, std::optional<SlipType> layout, const SlipFields &fields,
                 const QImage &logo)
{
    Printer printer(device);
    printer.setPaperSize(Printer::A4);
    printer.setOrientation(Printer::Landscape);
    printer.setScaleMode(Printer::Centimetres);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setDrawWidth(1);

    if (!layout)
        return;
    if (*layout == SlipType::PreMarkedSlip) {
        DrawList(printer, PreMarkedFrameAndReceipt(), fields, logo);
        DrawList(printer, PreMarkedCreditAndCutLines(), fields, logo);
    } else {
        DrawList(printer, TwoFrameFrameAndReceipt(), fields, logo);
        DrawList(printer, TwoFrameCreditAndCutLines(), fields, logo);
    }
    printer.endDoc();
}

QString ComposedText(const SlipText &text, const SlipFields &field)
{
    switch (text.kind) {
    case SlipText::Literal:
        return QStringView(text.literal).toString();
    case SlipText::Field:
        return field[text.field];
    case SlipText::DashesAndAmount:
        return QStringLiteral("--") + field[SlipField::Amount];
    case SlipText::DashesAndAmountInWords:
        return QStringLiteral("--") + field[SlipField::AmountInWords];
    case SlipText::PostcodeAndCity:
        return field[SlipField::PayerPostcode] + QStringLiteral("   ") + field[SlipField::PayerCity];
    case SlipText::DocumentTypeLine:
        return QStringLiteral("TD    ") + field[SlipField::DocumentType];
    case SlipText::DocTypeGroup:
        return DocTypeGroup(field[SlipField::DocumentType]);
    case SlipText::AmountGroup:
        return AmountGroup(field[SlipField::Amount]);
    case SlipText::AccountGroup:
        return AccountGroup(field[SlipField::AccountNumber]);
    }
    Q_UNREACHABLE();
    return {};
}

void DrawList(Printer &printer, std::span<const DrawingRow> rows, const SlipFields &fields,
              const QImage &logo)
{
    for (const DrawingRow &row : rows) {
        const Place &at = row.at;
        const auto content = [&] { return ComposedText(row.content, fields); };
        switch (row.item) {
        case DrawItem::Line:
        case DrawItem::DashedLine:
            useDrawStyle(printer, row.item == DrawItem::DashedLine ? Printer::Dashed : Printer::Solid);
            printer.line(float(at.x), float(at.y), float(at.x2), float(at.y2), Black);
            break;
        case DrawItem::FilledBox:
            printer.filledBox(float(at.x), float(at.y), float(at.x2), float(at.y2), Black);
            break;
        case DrawItem::Logo:
            printer.paintPicture(logo, float(at.x), float(at.y), LogoSide, LogoSide);
            break;
        case DrawItem::Text:
            useFont(printer, row.font);
            printAt(printer, float(at.x), float(at.y), content());
            break;
        case DrawItem::RightAlignedText:
            useFont(printer, row.font);
            PrintRightAligned(printer, float(at.x), float(at.y), content);
            break;
        case DrawItem::WrappedCausale:
            useFont(printer, row.font);
            CausaleWrap(printer, content, at.x, at.y, float(at.x2));
            break;
        }
    }
}

void PrintRightAligned(Printer &printer, float right, float top,
                       const std::function<QString()> &text)
{
    const float width = printer.textWidth(text());
    printAt(printer, right - width, top, text());
}

void CausaleWrap(Printer &printer, const std::function<QString()> &causale, double x0,
                 double y0, float width)
{
    if (causale().isEmpty())
        return;
    const QString text = causale();
    const double pageHeight = printer.pageHeight();
    CausaleBreaker breaker(printer);
    // A view into the text: the rest of a long causale is never copied.
    QStringView rest = text;
    double y = y0;
    while (!rest.isEmpty()) {
        y += CausaleLineStep;
        const float top = float(y);
        if (top >= pageHeight)
            return; // nothing of this line or of any later one would show
        const qsizetype length = breaker.lineLength(rest, width);
        printAt(printer, float(x0), top, rest.first(length).toString());
        rest = trimmedBlanks(rest.sliced(length));
    }
}

CausaleBreaker::CausaleBreaker(const Printer &printer)
    : m_printer(printer)
{
}

float CausaleBreaker::characterWidth(QChar c)
{
    auto known = m_characterWidths.constFind(c.unicode());
    if (known == m_characterWidths.constEnd())
        known = m_characterWidths.insert(c.unicode(), m_printer.textWidth(QString(c)));
    return *known;
}

bool CausaleBreaker::reaches(QStringView text, qsizetype length, float width) const
{
    if (length == 0)
        return false;
    // Half a surrogate pair measures as a replacement glyph, wider than the
    // whole character: measure whole characters only.
    if (length < text.size() && text[length - 1].isHighSurrogate() && text[length].isLowSurrogate())
        ++length;
    return m_printer.textWidth(text.first(length).toString()) >= width;
}

qsizetype CausaleBreaker::lineLength(QStringView text, float width)
{
    const qsizetype size = text.size();
    qsizetype guess = size;
    float estimate = 0;
    for (qsizetype i = 0; i < size; ++i) {
        estimate += characterWidth(text[i]);
        if (estimate >= width) {
            guess = i + 1;
            break;
        }
    }

    // Kerning makes the estimate miss by a character or so: gallop out from
    // the guess until the cut lies between a prefix that stays narrower
    // (below) and one that reaches the width (above), then bisect.
    qsizetype below = 0;
    qsizetype above = 0;
    if (reaches(text, guess, width)) {
        above = guess;
        below = guess - 1;
        for (qsizetype step = 2; reaches(text, below, width); step *= 2) {
            above = below;
            below = std::max<qsizetype>(0, above - step);
        }
    } else {
        if (guess == size)
            return size;
        below = guess;
        above = guess + 1;
        for (qsizetype step = 2; !reaches(text, above, width); step *= 2) {
            if (above == size)
                return size;
            below = above;
            above = std::min(size, below + step);
        }
    }
    while (above - below > 1) {
        const qsizetype middle = below + (above - below) / 2;
        (reaches(text, middle, width) ? above : below) = middle;
    }

    // Never leave half a character on each line.
    if (above < size && text[above - 1].isHighSurrogate() && text[above].isLowSurrogate())
        ++above;
    return above;
}
