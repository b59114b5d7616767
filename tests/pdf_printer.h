#pragma once

// The printer that the printing tests print to: a PDF file at high
// resolution, as the slip's print routine sees a real printer.

#include <QPrinter>
#include <QString>

class PdfPrinter : public QPrinter
{
public:
    // Without a path the file is named later; an empty name would turn the
    // printer back into a native one.
    explicit PdfPrinter(const QString &path = {})
        : QPrinter(QPrinter::HighResolution)
    {
        setOutputFormat(QPrinter::PdfFormat);
        if (!path.isEmpty())
            setOutputFileName(path);
    }
};
