/*
 * Turns a table of drawing rows into calls on a Printer, in table order, so a later row paints
 * over an earlier one. DrawList picks the call for each row and ComposedText makes its text from
 * the slip's fields. Font, colour and line style stay on the Printer from row to row, and useFont
 * and useDrawStyle set only what differs. The document is left open, so that more can be drawn
 * before endDoc().
 */
#include "drawing_list.h"

#include "causale_wrap.h"
#include "slip/code_line.h"

namespace {

constexpr double LogoSide = 0.7;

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

} // namespace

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
        // Composed only when a text row asks for it; it refers to the current row, so it must not
        // outlive this pass of the loop.
        const auto content = [&] { return ComposedText(row.content, fields); };
        switch (row.item) {
        case DrawItem::Line:
        case DrawItem::DashedLine:
            // Solid is set explicitly too, or a line after a dashed one would stay dashed.
            useDrawStyle(printer, row.item == DrawItem::DashedLine ? Printer::Dashed : Printer::Solid);
            printer.line(at.x, at.y, at.x2, at.y2, Palette::Black);
            break;
        case DrawItem::FilledBox:
            printer.filledBox(at.x, at.y, at.x2, at.y2, Palette::Black);
            break;
        case DrawItem::Logo:
            printer.paintPicture(logo, at.x, at.y, LogoSide, LogoSide);
            break;
        case DrawItem::Text:
            useFont(printer, row.font);
            printer.printAt(at.x, at.y, content());
            break;
        case DrawItem::RightAlignedText:
            // The font comes first because the width is measured in whatever font the printer
            // holds.
            useFont(printer, row.font);
            PrintRightAligned(printer, at.x, at.y, content);
            break;
        case DrawItem::WrappedCausale:
            useFont(printer, row.font);
            // Here x2 is the column's width, not a right edge as it is for lines and boxes.
            CausaleWrap(printer, content, at.x, at.y, at.x2);
            break;
        }
    }
}

void PrintRightAligned(Printer &printer, Centimetres right, Centimetres top,
                       const std::function<QString()> &text)
{
    // The text is asked for twice and must come out the same, or the right edge shifts. With the
    // edge at 10 and a width of 2.5, printing starts at 7.5.
    const Centimetres width = printer.textWidth(text());
    printer.printAt(right - width, top, text());
}
