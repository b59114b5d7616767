/*
 * Prints through Printer into PDF files and reads them back, so that positions, widths, page size
 * and dashes are checked on the finished page and not by what Printer reports. PdfPage joins a PDF
 * device with a Printer set to A4 landscape in centimetres. A test draws on it, calls endDoc() and
 * lets it go out of scope before reading the file. Two tests look at the document's life instead:
 * settings alone must not begin one, and a device that cannot write must throw on printing.
 */
#include "pdf_printer.h"
#include "pdf_words.h"
#include "platform/printer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A PDF printer set up the way the slip's print routine sets a real one up.
class PdfPage
{
public:
    explicit PdfPage(const QString &path)
        : m_device(path)
    {
        m_printer = std::make_unique<Printer>(m_device);
        m_printer->setPaperSize(Printer::A4);
        m_printer->setOrientation(Printer::Landscape);
        m_printer->setScaleMode(Printer::ScaleCentimetres);
        m_printer->setFontName(QStringLiteral("Arial"));
        m_printer->setDrawWidth(1);
    }

    Printer &operator*() { return *m_printer; }
    Printer *operator->() { return m_printer.get(); }

private:
    // Declared before m_printer, which is built on it: members are destroyed in reverse order, so
    // the printer goes while its device still exists.
    PdfPrinter m_device;
    std::unique_ptr<Printer> m_printer;
};

class tst_Printer : public QObject
{
    Q_OBJECT

private slots:
    void textIsPlacedByTheTopLeftOfItsLine_data();
    void textIsPlacedByTheTopLeftOfItsLine();
    void textWidthMatchesThePage_data();
    void textWidthMatchesThePage();
    void onePageA4Landscape();
    void dashedLineShowsGaps_data();
    void dashedLineShowsGaps();
    void settingsAloneBeginNoDocument();
    void failingDeviceThrows();

private:
    // Shared by the tests and deleted with this object. File names have to differ between rows,
    // which is why they carry the data tag or the style.
    QTemporaryDir m_dir;
};

void tst_Printer::textIsPlacedByTheTopLeftOfItsLine_data()
{
    QTest::addColumn<float>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    for (float points : {5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 11.0f}) {
        for (bool bold : {false, true}) {
            // Position grows with size, so each size is tried at another place: 5 pt at (8, 5.15)
            // cm, 11 pt at (14, 11.15) cm.
            const QByteArray name = QByteArray::number(points) + (bold ? " pt bold" : " pt normal");
            QTest::newRow(name.constData()) << points << bold << 3.0f + points << 0.15f + points;
        }
    }
    QTest::newRow("near the sheet's corner") << 9.0f << true << 0.0f << 0.1f;
    QTest::newRow("far right, low") << 11.0f << false << 27.0f << 19.5f;
}

void tst_Printer::textIsPlacedByTheTopLeftOfItsLine()
{
    QFETCH(float, points);
    QFETCH(bool, bold);
    QFETCH(float, x);
    QFETCH(float, y);

    const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    {
        // The braces destroy the page, and with it the device, before the file is read.
        PdfPage page(path);
        page->setFontSize(points);
        page->setFontBold(bold);
        page->setForeColor(0);
        page->setCurrentX(x);
        page->setCurrentY(y);
        page->print(QStringLiteral("Versamento"));
        page->endDoc();
    }
    const PdfWords read = readPdfWords(path);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const QList<PdfWord> words = read.all(QStringLiteral("Versamento"));
    QCOMPARE(words.size(), 1);
    const QRectF box = words.front().box;
    // The box is in points and the position in centimetres, hence the division. The limit is 0.2
    // mm.
    QVERIFY2(qAbs(box.left() / PointsPerCentimetre - x) <= 0.02,
             qPrintable(QStringLiteral("left %1 cm").arg(box.left() / PointsPerCentimetre)));
    QVERIFY2(qAbs(box.top() / PointsPerCentimetre - y) <= 0.02,
             qPrintable(QStringLiteral("top %1 cm").arg(box.top() / PointsPerCentimetre)));
}

void tst_Printer::textWidthMatchesThePage_data()
{
    QTest::addColumn<float>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("word");

    // The samples hold no spaces, as the page is read back word by word and a text with a space
    // would not come back as one box.
    QTest::newRow("amount, 9 pt bold") << 9.0f << true << "--1234567,89";
    QTest::newRow("caption, 6 pt normal") << 6.0f << false << "IMPORTANTE:";
    QTest::newRow("causale, 8 pt bold") << 8.0f << true << "Quotaassociativa2027";
    QTest::newRow("code line, 11 pt bold") << 11.0f << true << "00000418+46>";
}

void tst_Printer::textWidthMatchesThePage()
{
    QFETCH(float, points);
    QFETCH(bool, bold);
    QFETCH(QString, word);

    const QString path = m_dir.filePath(QStringLiteral("width-%1.pdf").arg(QTest::currentDataTag()));
    float measured = 0;
    {
        PdfPage page(path);
        page->setFontSize(points);
        page->setFontBold(bold);
        // Measured after size and weight are set and before printing, so that both widths belong
        // to the same font.
        measured = page->textWidth(word);
        page->setCurrentX(2);
        page->setCurrentY(2);
        page->print(word);
        page->endDoc();
    }
    const PdfWords read = readPdfWords(path);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const QList<PdfWord> words = read.all(word);
    QCOMPARE(words.size(), 1);
    const double onPage = words.front().box.width() / PointsPerCentimetre;
    // Without this, a measured width and a page width that were both nearly zero would agree and
    // pass.
    QVERIFY2(measured > 0.1, "a word has a width");
    QVERIFY2(qAbs(onPage - measured) <= 0.02,
             qPrintable(QStringLiteral("measured %1 cm, on the page %2 cm").arg(measured).arg(onPage)));
}

void tst_Printer::onePageA4Landscape()
{
    const QString path = m_dir.filePath(QStringLiteral("page.pdf"));
    {
        PdfPage page(path);
        QCOMPARE(page->pageWidth(), 29.7);
        QCOMPARE(page->pageHeight(), 21.0);
        // Lines that run right to the sheet's edges, a box, text and a picture together must still
        // leave one page.
        page->line(0, 10.1f, 29.7f, 10.1f, 0);
        page->setDrawStyle(Printer::Dashed);
        page->line(0, 0, 29.7f, 0, 0);
        page->filledBox(0.05f, 0.05f, 24.65f, 0.55f, 0);
        page->setForeColor(15);
        page->setCurrentX(0.2f);
        page->setCurrentY(0.2f);
        page->print(QStringLiteral("Bianco"));
        page->paintPicture(QImage(QStringLiteral(":/assets/euro_logo.png")), 0.2, 0.75, 0.7, 0.7);
        page->setForeColor(0);
        page->setCurrentY(15);
        page->print(QStringLiteral("Fine"));
        page->endDoc();
    }
    const PdfInfo info = readPdfInfo(path);
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QCOMPARE(info.pages, 1);
    // 29.7 cm / 2.54 x 72 is 841.9 points and 21 cm is 595.3, rounded to 842 and 595.
    QCOMPARE(qRound(info.pageSize.width()), 842);
    QCOMPARE(qRound(info.pageSize.height()), 595);
}

void tst_Printer::dashedLineShowsGaps_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("solid") << int(Printer::Solid) << false;
    QTest::newRow("dashed") << int(Printer::Dashed) << true;
}

// A cutting line must read as dashed on paper, not only in the file.
void tst_Printer::dashedLineShowsGaps()
{
    QFETCH(int, style);
    QFETCH(bool, gaps);

    const QString path = m_dir.filePath(QStringLiteral("line-%1.pdf").arg(style));
    {
        PdfPage page(path);
        page->setDrawStyle(Printer::DrawStyle(style));
        page->line(1, 5, 11, 5, 0);
        page->endDoc();
    }
    constexpr int dpi = 150;
    QString error;
    const QImage image = renderPdfPage(path, dpi, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));

    // Scan a band around y 5 cm from x 1 to 11 cm: a column is inked when any
    // pixel of the band is dark.
    const int top = qRound(4.95 / 2.54 * dpi);
    // At 150 dpi the band covers rows 292 to 298, which leaves room for the line's thickness and
    // for rounding.
    const int bottom = qRound(5.05 / 2.54 * dpi);
    // Starts and ends 1 mm inside the line, so its ends do not count as gaps. Columns 65 to 644
    // are scanned, 580 in all.
    const int left = qRound(1.1 / 2.54 * dpi);
    const int right = qRound(10.9 / 2.54 * dpi);
    int inked = 0;
    int runs = 0;
    bool previous = false;
    for (int x = left; x <= right; ++x) {
        bool dark = false;
        for (int y = top; y <= bottom && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 128;
        inked += dark;
        // A run begins where a dark column follows a light one. As previous starts out false, a
        // line that is dark from the first column on counts as one run.
        runs += dark && !previous;
        previous = dark;
    }
    const int columns = right - left + 1;
    if (gaps) {
        QVERIFY2(runs >= 20, qPrintable(QStringLiteral("%1 dashes in 9.8 cm").arg(runs)));
        // Counting runs alone would accept hairline gaps, so at least a fifth must also be blank:
        // fewer than 464 of 580 columns inked.
        QVERIFY2(inked < columns * 0.8, qPrintable(QStringLiteral("%1 of %2 inked").arg(inked).arg(columns)));
    } else {
        QCOMPARE(runs, 1);
        // A single run could still end early; the full count shows that the solid line has no
        // blank column.
        QCOMPARE(inked, columns);
    }
}

void tst_Printer::settingsAloneBeginNoDocument()
{
    const QString path = m_dir.filePath(QStringLiteral("nothing.pdf"));
    {
        PdfPage page(path);
        page->setFontSize(9);
        page->setFontBold(true);
        page->setCurrentX(1);
        (void)page->textWidth(QStringLiteral("misura"));
        // Measuring text needs the font but must not open the document. endDoc() with nothing open
        // must then leave no file behind.
        QVERIFY(!page->documentOpen());
        page->endDoc();
    }
    QVERIFY2(!QFile::exists(path), "no drawing, no document");
}

void tst_Printer::failingDeviceThrows()
{
    // Construction and the settings stand outside the exception check, so they must not throw: the
    // error is due at the first print, and no document may be open after it.
    PdfPage page(QStringLiteral("/nonexistent-folder/slip.pdf"));
    page->setCurrentX(1);
    page->setCurrentY(1);
    QVERIFY_THROWS_EXCEPTION(PrinterError, page->print(QStringLiteral("Versamento")));
    QVERIFY(!page->documentOpen());
}

QTEST_MAIN(tst_Printer)
#include "tst_printer.moc"
