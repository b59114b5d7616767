#pragma once

// Printing the slip: the print sequence (set-up, the chosen layout, end of
// the document) on any QPrinter, so that the real default printer and the
// PDF printers of the tests go through the same code.

#include "slip_window/slip_field.h"

#include <QImage>
#include <QString>

#include <functional>

class QPrinter;

enum class SlipType { TwoFrameSlip, PreMarkedSlip };

// Reads a field of the slip window as it stands at the moment of the call.
using FieldText = std::function<QString(SlipField)>;

// Sets the printer up, draws the pre-marked slip if it is chosen, else the
// two-frame slip if that is chosen (else nothing: no document is begun), and
// ends the document. Throws PrinterError when the device fails.
void PrintSlipOn(QPrinter &device, bool preMarkedChosen, bool twoFrameChosen,
                 const FieldText &field, const QImage &logo);
