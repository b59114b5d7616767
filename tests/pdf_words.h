#pragma once

// Reads back what a PDF shows, through poppler's command-line tools: the words
// of its first page with their boxes (pdftotext -bbox), the page count and
// size (pdfinfo), and the page rendered to an image (pdftoppm). Each reader
// reports an error instead of returning quietly empty: a machine without
// fonts writes PDFs that hold no text at all, and a test must not pass on them.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

inline constexpr double PointsPerCentimetre = 72.0 / 2.54;

struct PdfWord
{
    QString text;
    QRectF box; // points from the page's top-left corner; top = the line's top
};

struct PdfWords
{
    QList<PdfWord> words;
    QString error;

    // The words whose text is exactly `text`, in reading order.
    QList<PdfWord> all(const QString &text) const;
};

struct PdfInfo
{
    int pages = 0;
    QSizeF pageSize; // points
    QString error;
};

// The words of the first page; an error when the tool fails or the page holds
// no word.
PdfWords readPdfWords(const QString &pdfPath);

PdfInfo readPdfInfo(const QString &pdfPath);

// The first page rendered at `dpi`, or only the `crop` rectangle of it (in
// pixels at that resolution); a null image and an error when it fails.
QImage renderPdfPage(const QString &pdfPath, int dpi, QString *error, const QRect &crop = {});

// The number of text runs (BT ... ET) in the PDF's content streams, the ones
// drawn off the page included, which no reader above can see; -1 and an error
// when the file cannot be read.
int countPdfTextRuns(const QString &pdfPath, QString *error);

// The font size, in points on the page, of every text that the content
// streams of the PDF's pages show, in the order they show them: the size
// that Tf sets, scaled by the text matrix and the transformation in effect.
// An error when the file cannot be read or shows no text.
QList<double> readPdfFontSizes(const QString &pdfPath, QString *error);
