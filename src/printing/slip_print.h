#pragma once

// Printing the slip: the print sequence (set-up, the chosen layout, end of
// the document) on any QPrinter, so that the real default printer and the
// PDF printers of the tests go through the same code.
//
// The texts the page carries are composed from a snapshot of the slip's
// fields, taken at the click: nothing can change the fields while a print
// runs, so reading a field when its row is drawn or reading it from the
// snapshot gives the same page.

#include "slip/slip_field.h"

#include <optional>

class QImage;
class QPrinter;

enum class SlipType { TwoFrameSlip, PreMarkedSlip };

// The layout the toolbar's choice names: the pre-marked slip is tested
// first; with neither chosen nothing is printed.
std::optional<SlipType> ChosenSlipType(bool preMarkedChosen, bool twoFrameChosen);

// Sets the printer up, draws the layout (with none, nothing: no document is
// begun), and ends the document. Throws PrinterError when the device fails.
void PrintSlipOn(QPrinter &device, std::optional<SlipType> layout, const SlipFields &fields,
                 const QImage &logo);
