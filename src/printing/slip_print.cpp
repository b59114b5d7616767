/*
 * Turns the chosen layout into one document: the page is set up in centimetres, the unit of the
 * tables' coordinates, both lists of the layout are drawn on the same printer, and the document
 * ends after the second.
 */
#include "slip_print.h"

#include "drawing_list.h"
#include "platform/printer.h"

#include <QPrinter>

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
    // Landscape makes the A4 page 29.7 cm wide, the x to which the two-frame layout's rules and
    // dashed edges run.
    printer.setOrientation(Printer::Landscape);
    printer.setScaleMode(Printer::ScaleCentimetres);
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
