#include "form2.h"

#include "platform/app_info.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace {

void reportPrintFailure(const QString &text)
{
    showMessageBox(text, MessageStyle::Critical, App::EXEName());
}

} // namespace

void Form2::PrintSlip(const FieldText &field)
{
    // Asked afresh each time: printers come and go while the program runs.
    // QPrinter alone would silently fall back on the first queue there is.
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        reportPrintFailure(QStringLiteral("Il bollettino non è stato stampato: "
                                          "non è impostata alcuna stampante predefinita."));
        return;
    }

    QPrinter device(defaultPrinter, QPrinter::HighResolution);
    device.setDocName(App::Title());
    try {
        PrintSlipOn(device, Option1(0)->isChecked(), Option1(1)->isChecked(), field,
                    Picture1()->picture());
    } catch (const PrinterError &) {
        // The device failed to begin, or the spooler refused the job: nothing
        // is queued.
        reportPrintFailure(QStringLiteral("Il bollettino non è stato stampato: "
                                          "la stampante non ha accettato il lavoro di stampa."));
    }
}
