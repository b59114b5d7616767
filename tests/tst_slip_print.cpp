/*
 * Prints payment slips to PDF files, reads the files back and checks where words, logos and edges
 * landed, in which font size, and where the causale was broken into lines. A slip goes through
 * print() into a numbered file in a temporary folder; the readers turn that file into words with
 * boxes in points, counts of text runs, font sizes or pixels, and the slots compare these with
 * places in centimetres. Expected text widths come from m_ruler, which measures on a PdfPrinter of
 * its own. The logo that print() uses is loaded in initTestCase, before the other slots run.
 */
#include "pdf_printer.h"
#include "pdf_words.h"
#include "sample_slip.h"

#include "platform/printer.h"
#include "platform/runtime.h"
#include "printing/causale_wrap.h"
#include "printing/drawing_list.h"
#include "printing/slip_print.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// About 0.57 pt. It absorbs rounding in the PDF and its reader, yet stays far below the 0.3 cm
// between causale lines, so a word one line too high or too low cannot match.
constexpr double Tolerance = 0.02; // cm
constexpr double PageHeight = 21.0; // cm, A4 landscape
// The distance between causale lines, in cm. The first line already stands one step below the y0
// given to the wrap: y0 = 3.4 puts it at 3.7, the next at 4.0.
constexpr double CausaleStep = 0.3;

QString blanks(int count)
{
    return QString(count, u' ');
}

double cm(double points)
{
    return points / PointsPerCentimetre;
}

bool near(double a, double b)
{
    return qAbs(a - b) <= Tolerance;
}

// The causale prints in 8 pt: its words' boxes are taller than the 5 to 7 pt
// captions' and shorter than the 9 pt fields'.
bool inCausaleSize(const PdfWord &word)
{
    // These heights are in points, unlike the centimetres used for places. The filter lets the
    // causale tests drop captions and other fields that share the causale's column.
    return word.box.height() > 8.5 && word.box.height() < 9.5;
}

// Measures as the printed slip does: Arial in points, widths in cm.
class Ruler
{
public:
    // Sets the font on the one printer behind all measurements and hands out a reference to it. A
    // later call with another size or weight changes what an earlier reference measures, so a
    // caller that keeps it must stay with one font meanwhile. The causale tests do so: their
    // measurements in between are in 8 pt bold too.
    Printer &in(float size, bool bold)
    {
        m_printer.setFontName(QStringLiteral("Arial"));
        m_printer.setFontSize(size);
        m_printer.setFontBold(bold);
        return m_printer;
    }

    double width(const QString &text, float size, bool bold) { return in(size, bold).textWidth(text); }

    // The distance from a line's top to its baseline. The metrics are taken on the device, so they
    // come in its dots: dividing by the resolution gives inches, times 2.54 gives cm. At 1200 dots
    // per inch, 120 dots would be 0.254 cm.
    double ascent(float size, bool bold)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(size);
        font.setBold(bold);
        return QFontMetricsF(font, &m_device).ascent() / m_device.resolution() * 2.54;
    }

private:
    // Must stay declared before m_printer, which is built on it: members are initialised in the
    // order of declaration and destroyed in reverse.
    PdfPrinter m_device;
    Printer m_printer{m_device};
};

// The causale lines exactly as the rule scans them: every prefix from one
// character on, the remainder trimmed after each cut.
QStringList scannedLines(const QString &causale, float width, Printer &measure, int maxLines = -1)
{
    QStringList lines;
    QString rest = causale;
    // A size is never negative, so the default -1 sets no limit. With a limit the scan stops
    // early, which matters for a causale of 100000 characters, where measuring each prefix of the
    // whole text would take long.
    while (!rest.isEmpty() && lines.size() != maxLines) {
        // If no prefix reaches the width, the whole remainder is the last line. The scan starts at
        // one character, so even a character wider than the line is taken and the remainder
        // shrinks on each pass; a start at zero could loop for ever.
        qsizetype cut = rest.size();
        for (qsizetype i = 1; i <= rest.size(); ++i) {
            if (measure.textWidth(rest.left(i)) >= width) {
                cut = i;
                break;
            }
        }
        lines.append(rest.left(cut));
        // Trimming comes after the cut and not before the first line, so leading blanks of the
        // causale stay while blanks at a break go. A remainder of blanks becomes empty here and
        // ends the loop without a further line.
        rest = Runtime::trimBlanks(rest.mid(cut));
    }
    return lines;
}

// The number of causale lines whose top is on the page, or whose baseline
// is, the last lines' tops being given by `below` the top of the line.
int linesOnThePage(double y0, double below = 0)
{
    int lines = 0;
    // Counts the lines whose top, moved down by `below`, lies above the sheet's lower edge. From
    // y0 = 3.4 that is 58 lines, the last at 20.8; from 4.25 it is 55. From 5.7 the 51st top would
    // fall on 21.0 itself, and the small margin keeps rounding from letting it in, so 50 remain.
    while (y0 + CausaleStep * (lines + 1) + below < PageHeight - 1e-6)
        ++lines;
    return lines;
}

// Builds the text of failure messages. Three decimals show how far a word missed the 0.02 cm
// tolerance.
QString describe(const QList<PdfWord> &words)
{
    QStringList parts;
    for (const PdfWord &word : words) {
        parts.append(QStringLiteral("%1@(%2,%3)").arg(word.text).arg(cm(word.box.left()), 0, 'f', 3)
                         .arg(cm(word.box.top()), 0, 'f', 3));
    }
    return parts.join(u' ');
}

} // namespace

// QtTest calls the private slots in their declared order, initTestCase first. The helpers below
// them are plain private methods, so it does not take them for tests.
class tst_SlipPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pdfReaderFailsOnAPageWithoutText();
    void textRowsAtTheirPlaces_data();
    void textRowsAtTheirPlaces();
    void amountEndsAtItsRightEdge_data();
    void amountEndsAtItsRightEdge();
    void untouchedSlip_data();
    void untouchedSlip();
    void preMarkedPrintsNoAmountInWords();
    void preMarkedCreditBrand();

    void causaleWrap_data();
    void causaleWrap();
    void causaleBreakMatchesTheScan_data();
    void causaleBreakMatchesTheScan();
    void causaleInTheLayouts_data();
    void causaleInTheLayouts();
    void longCausaleStopsAtThePageBottom_data();
    void longCausaleStopsAtThePageBottom();

    void causaleBreaksAtTheTrueSize();
    void fontSizesOnThePageAreExact_data();
    void fontSizesOnThePageAreExact();

    void onePageA4Landscape_data();
    void onePageA4Landscape();
    void layoutChoice_data();
    void layoutChoice();
    void repeatedPrintsAreIdentical();
    void failingDeviceThrows();

    void bandTextIsWhiteOnBlack();
    void logosAtTheirPlaces_data();
    void logosAtTheirPlaces();
    void edgesAreDashed_data();
    void edgesAreDashed();

private:
    QString print(SlipType layout, const SlipFields &fields, const QString &name);
    PdfWords printedWords(SlipType layout, const SlipFields &fields);
    QString wrapToPdf(const QString &causale, double x0, double y0, float width);
    void compareLines(const QList<PdfWord> &words, const QStringList &lines, double x0, double y0,
                      double xMax);

    // Removed with all its PDF files when the test object goes.
    QTemporaryDir m_folder;
    QImage m_logo;
    Ruler m_ruler;
    // Numbers the files, so that prints with the same name part do not overwrite each other within
    // a run.
    int m_files = 0;
};

QString tst_SlipPrint::print(SlipType layout, const SlipFields &fields, const QString &name)
{
    const QString path = m_folder.filePath(QStringLiteral("%1-%2.pdf").arg(++m_files).arg(name));
    // The device lives only for this call: it is destroyed on return, before the caller can open
    // the file.
    PdfPrinter device(path);
    PrintSlipOn(device, layout, fields, m_logo);
    return path;
}

PdfWords tst_SlipPrint::printedWords(SlipType layout, const SlipFields &fields)
{
    // A failed reading comes back as a text in the result's error. The slots check it before they
    // look at the words, as an empty word list alone could pass for a slip that correctly lacks a
    // text.
    return readPdfWords(print(layout, fields, QStringLiteral("slip")));
}

// Wraps the causale alone, in the font of all four uses, after a marker text
// that keeps the page from being empty.
QString tst_SlipPrint::wrapToPdf(const QString &causale, double x0, double y0, float width)
{
    const QString path = m_folder.filePath(QStringLiteral("%1-wrap.pdf").arg(++m_files));
    PdfPrinter device(path);
    Printer printer(device);
    printer.setPaperSize(Printer::A4);
    printer.setOrientation(Printer::Landscape);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(8);
    // The marker stands at x = 20, right of the limit of 15 that causaleWrap passes to
    // compareLines, so it never counts as a causale word. It does count as one text run.
    printer.setCurrentX(20);
    printer.setCurrentY(18);
    printer.print(QStringLiteral("marker"));
    // Set after the marker and before the wrap, because the font current at the wrap decides its
    // breaks. The expected lines are measured in the same 8 pt bold.
    printer.setFontBold(true);
    CausaleWrap(printer, [&] { return causale; }, x0, y0, width);
    // Ends the document before the path is handed to a reader.
    printer.endDoc();
    return path;
}

// Every line at x0 with its top at y0 + 0.3 k, each of its words where the
// line's text puts it; and no other word in the column.
void tst_SlipPrint::compareLines(const QList<PdfWord> &words, const QStringList &lines, double x0,
                                 double y0, double xMax)
{
    // The words that start in the column, from x0 up to but not including xMax, and lie below y0.
    // There is no lower limit, so a caller whose column has other text further down must filter
    // the words beforehand.
    QList<PdfWord> column;
    for (const PdfWord &word : words) {
        if (cm(word.box.left()) >= x0 - Tolerance && cm(word.box.left()) < xMax
            && cm(word.box.top()) > y0 + Tolerance)
            column.append(word);
    }
    qsizetype expectedWords = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString &line = lines[k];
        const double top = y0 + CausaleStep * double(k + 1);
        qsizetype from = 0;
        // Splits the line at its blanks, since blanks leave no word on the page. A run of blanks
        // is skipped as a whole, and a line of blanks ends the loop with nothing expected.
        while (from < line.size()) {
            while (from < line.size() && line[from] == u' ')
                ++from;
            if (from == line.size())
                break;
            qsizetype to = line.indexOf(u' ', from);
            if (to < 0)
                to = line.size();
            const QString text = line.mid(from, to - from);
            // The prefix is measured with its blanks, so these still count in the place of the
            // next word: in "Tassa   rifiuti" the second word is expected at x0 plus the width of
            // "Tassa" and three blanks.
            const double x = x0 + m_ruler.width(line.left(from), 8, true);
            const bool found = std::any_of(column.cbegin(), column.cend(), [&](const PdfWord &word) {
                return word.text == text && near(cm(word.box.left()), x) && near(cm(word.box.top()), top);
            });
            QVERIFY2(found, qPrintable(QStringLiteral("line %1 \"%2\": no \"%3\" at (%4, %5); column: %6")
                                           .arg(k + 1).arg(line, text).arg(x).arg(top)
                                           .arg(describe(column))));
            ++expectedWords;
            from = to;
        }
    }
    // The search above finds missing words; equal counts also rule out extra ones. A failed check
    // returns from this helper alone and not from the slot, so a slot that goes on afterwards has
    // to ask QTest::currentTestFailed().
    QCOMPARE(column.size(), expectedWords);
}

void tst_SlipPrint::initTestCase()
{
    // When a check in initTestCase fails, QtTest runs none of the test slots. They can therefore
    // rely on the folder and the logo without checking them again.
    QVERIFY(m_folder.isValid());
    m_logo = QImage(QStringLiteral(":/assets/euro_logo.png"));
    QVERIFY(!m_logo.isNull());
}

// Guards the tests that look for the absence of a word, such as preMarkedPrintsNoAmountInWords. If
// the reader returned an empty list without an error for a page it could not read, they would pass
// without having seen anything. A drawn line gives a valid page that has no text, and a missing
// file must give an error too.
void tst_SlipPrint::pdfReaderFailsOnAPageWithoutText()
{
    const QString path = m_folder.filePath(QStringLiteral("no-text.pdf"));
    PdfPrinter device(path);
    QPainter painter(&device);
    painter.drawLine(0, 0, 1000, 1000);
    // Ending the painter finishes the PDF; until then the file is not complete.
    painter.end();

    const PdfWords pdf = readPdfWords(path);
    QVERIFY(pdf.words.isEmpty());
    QVERIFY2(pdf.error.contains(QStringLiteral("no text")), qPrintable(pdf.error));
    QVERIFY(!readPdfWords(m_folder.filePath(QStringLiteral("missing.pdf"))).error.isEmpty());
}

void tst_SlipPrint::textRowsAtTheirPlaces_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<float>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("before"); // what the row prints before the word

    // Adds one table row. The word is decoded as UTF-8, which the accented "è" needs. `before` is
    // left empty for a word that opens its row, and the expected place is then x itself.
    const auto row = [](const char *name, SlipType layout, const char *word, double x, double y,
                        float size, bool bold, const QString &before = {}) {
        QTest::newRow(name) << layout << QString::fromUtf8(word) << x << y << size << bold << before;
    };
    constexpr SlipType P = SlipType::PreMarkedSlip;
    constexpr SlipType T = SlipType::TwoFrameSlip;
    constexpr bool B = true;
    constexpr bool N = false;

    row("pre receipt title", P, "CONTI", 0.2, 0.2, 6, B);
    // The place of a word inside a row follows from the text before it. This one is expected at
    // 0.2 plus the width of the title and 21 blanks in 6 pt bold, so a lost or collapsed blank
    // moves it out of tolerance.
    row("pre receipt title brand after 21 blanks", P, "BancoPOSTA", 0.2, 0.2, 6, B,
        QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di Versamento") + blanks(21));
    row("pre credit title", P, "CONTI", 9.2, 0.15, 9, B);
    row("pre credit title end", P, "Accredito", 9.2, 0.15, 9, B,
        QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di "));
    row("pre receipt di Euro", P, "di", 1.1, 1.1, 8, N);
    row("pre receipt sul C/C n.", P, "sul", 0.2, 1.6, 8, N);
    row("pre receipt intestato a:", P, "intestato", 0.2, 2, 8, N);
    row("pre receipt Eseguito da:", P, "Eseguito", 0.2, 3.25, 8, N);
    row("pre receipt causale:", P, "causale:", 0.2, 4.5, 8, N);
    row("pre receipt stamp", P, "BOLLO", 4, 7.8, 6, N);
    // Field values stand on both parts of the sheet, so the same word comes back in other rows:
    // "12345" here at x = 1.5 and on the credit part at x = 12. The place tells them apart, not
    // the text.
    row("pre receipt account", P, "12345", 1.5, 1.55, 9, B);
    row("pre receipt holder 1", P, "Comune", 2.1, 2, 9, B);
    row("pre receipt holder 2", P, "Ufficio", 2.1, 2.3, 9, B);
    row("pre receipt holder 3", P, "Piazza", 2.1, 2.6, 9, B);
    row("pre receipt payer name", P, "Rossi", 2.1, 3.25, 9, B);
    row("pre receipt payer address", P, "Via", 2.1, 3.55, 9, B);
    row("pre receipt postcode", P, "00184", 2.1, 3.85, 9, B);
    row("pre receipt city after 3 blanks", P, "Roma", 2.1, 3.85, 9, B, QStringLiteral("00184") + blanks(3));

    row("pre credit sul C/C n.", P, "sul", 10.5, 1.1, 8, N);
    row("pre credit di Euro", P, "di", 18.9, 1.1, 8, N);
    row("pre credit intestato a:", P, "intestato", 9.2, 2.3, 8, N);
    row("pre credit Eseguito da:", P, "Eseguito", 15, 3.9, 8, N);
    row("pre credit causale:", P, "causale:", 15, 5.7, 8, N);
    row("pre credit stamp", P, "BOLLO", 10, 7.8, 6, N);
    row("pre credit warning", P, "Importante", 15, 7.8, 7, B);
    row("pre credit warning end after double blanks", P, "sottostante!", 15, 7.8, 7, B,
        QStringLiteral("Importante  non  scrivere  nella  zona  "));
    row("pre credit codice bancoposta", P, "codice", 11, 8.05, 6, N);
    row("pre credit importo in euro", P, "importo", 17.3, 8.05, 6, N);
    row("pre credit numero conto", P, "numero", 20.8, 8.05, 6, N);
    row("pre credit td", P, "td", 23.5, 8.05, 6, N);
    row("pre credit account", P, "12345", 12, 1.05, 9, B);
    row("pre credit holder 1", P, "Comune", 9.2, 2.6, 9, B);
    row("pre credit holder 2", P, "Ufficio", 9.2, 2.9, 9, B);
    row("pre credit holder 3", P, "Piazza", 9.2, 3.2, 9, B);
    row("pre credit payer name", P, "Rossi", 15.6, 4.2, 9, B);
    row("pre credit payer address", P, "Via", 15.6, 4.5, 9, B);
    row("pre credit postcode", P, "00184", 15.6, 4.8, 9, B);
    row("pre credit city after 3 blanks", P, "Roma", 15.6, 4.8, 9, B, QStringLiteral("00184") + blanks(3));
    row("pre credit TD", P, "TD", 9.2, 1.7, 11, B);
    row("pre credit document type after 4 blanks", P, "123", 9.2, 1.7, 11, B, QStringLiteral("TD") + blanks(4));
    row("pre code line document type", P, "123>", 23.2, 9.1, 11, B);
    // In the code line the integer part is padded to eight digits and a plus stands for the comma:
    // 418,46 becomes 00000418+46>. The account is padded to eight digits as well, so 12345 becomes
    // 00012345<.
    row("pre code line amount", P, "00000418+46>", 16.8, 9.1, 11, B);
    row("pre code line account", P, "00012345<", 20.5, 9.1, 11, B);
    row("pre cutting instruction", P, "TAGLIARE", 3, 11, 11, N);
    // The instruction is printed twice in one row of text, 15 blanks apart, so its second copy is
    // found by its distance from the first.
    row("pre cutting instruction after 15 blanks", P, "TAGLIARE", 3, 11, 11, N,
        QStringLiteral("TAGLIARE LUNGO LA LINEA TRATTEGGIATA") + blanks(15));

    row("two receipt title", T, "CONTI", 0.2, 0.1, 7, N);
    row("two receipt title end", T, "Versamento", 0.2, 0.1, 7, N,
        QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di "));
    row("two credit title", T, "CONTI", 13.1, 0.1, 7, N);
    row("two credit title end", T, "Accredito", 13.1, 0.1, 7, N,
        QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di "));
    // Here the two halves of the brand are looked up as separate words. On the pre-marked credit
    // part they touch and are read as one, which preMarkedCreditBrand checks.
    row("two receipt Banco", T, "Banco", 10.45, 0.1, 7, N);
    row("two receipt Posta", T, "Posta", 11.2, 0.1, 7, B);
    row("two credit Banco", T, "Banco", 26.25, 0.1, 7, N);
    row("two credit Posta", T, "Posta", 27, 0.1, 7, B);
    row("two receipt sul C/C n.", T, "sul", 1, 1.1, 8, N);
    row("two receipt di Euro", T, "di", 6.3, 1.1, 8, N);
    row("two receipt IMPORTO IN LETTERE", T, "IMPORTO", 0.2, 1.7, 6, N);
    row("two receipt INTESTATO A", T, "INTESTATO", 0.2, 2, 6, N);
    row("two receipt CAUSALE", T, "CAUSALE", 0.2, 3.4, 6, N);
    row("two receipt ESEGUITO DA", T, "ESEGUITO", 0.2, 4.8, 6, N);
    row("two receipt stamp", T, "BOLLO", 8.2, 7.8, 5, N);
    row("two receipt AVVERTENZE", T, "AVVERTENZE", 2.7, 6.5, 5, N);
    row("two receipt instructions 1", T, "Il", 0, 6.7, 5, N);
    row("two receipt instructions 1 end", T, "non", 0, 6.7, 5, N,
        QStringLiteral("Il bollettino deve essere compilato in ogni sua parte (con inchiostro nero o blu) e "));
    row("two receipt instructions 2", T, "deve", 0, 6.9, 5, N);
    row("two receipt instructions 3", T, "La", 0, 7.1, 5, N);
    row("two receipt instructions 3 accent", T, "è", 0, 7.1, 5, N, QStringLiteral("La causale "));
    row("two receipt instructions 3 after double blank", T, "delle", 0, 7.1, 5, N,
        QStringLiteral("La causale \u00e8 obbligatoria per i versamenti a favore  "));
    row("two receipt instructions 4", T, "Le", 0, 7.3, 5, N);
    row("two receipt instructions 4 after double blanks", T, "parti", 0, 7.3, 5, N,
        QStringLiteral("Le informazioni  richieste vanno riportate  in modo identico  in ciascuna delle "));
    row("two receipt instructions 5", T, "cui", 0, 7.5, 5, N);
    row("two receipt account", T, "12345", 2.7, 1.05, 9, B);
    // The amount in words has no blanks, so the dashes, the words and the cents form a single word
    // that can be matched whole.
    row("two receipt amount in words", T, "--quattrocentodiciotto/46", 3, 1.6, 9, B);
    row("two receipt holder 1", T, "Comune", 1, 2.3, 9, B);
    row("two receipt holder 2", T, "Ufficio", 1, 2.6, 9, B);
    row("two receipt holder 3", T, "Piazza", 1, 2.9, 9, B);
    row("two receipt payer name", T, "Rossi", 1, 5.1, 9, B);
    row("two receipt payer address", T, "Via", 1, 5.4, 9, B);
    row("two receipt postcode", T, "00184", 1, 5.7, 9, B);
    row("two receipt city after 3 blanks", T, "Roma", 1, 5.7, 9, B, QStringLiteral("00184") + blanks(3));

    row("two credit sul C/C n.", T, "sul", 14.1, 1.1, 8, N);
    row("two credit di Euro", T, "di", 22.6, 1.1, 8, N);
    row("two credit IMPORTO IN LETTERE", T, "IMPORTO", 15.5, 1.7, 6, N);
    row("two credit INTESTATO A", T, "INTESTATO", 13.1, 2, 6, N);
    row("two credit CAUSALE", T, "CAUSALE", 13.1, 3.4, 6, N);
    row("two credit ESEGUITO DA", T, "ESEGUITO", 18, 4.8, 6, N);
    row("two credit stamp", T, "BOLLO", 13.9, 7.8, 5, N);
    row("two credit warning", T, "IMPORTANTE:", 19.7, 7.8, 6, B);
    row("two credit warning end after double blanks", T, "SOTTOSTANTE", 19.7, 7.8, 6, B,
        QStringLiteral("IMPORTANTE:  NON  SCRIVERE  NELLA  ZONA  "));
    row("two credit codice bancoposta", T, "codice", 14.4, 8.05, 6, N);
    row("two credit importo in euro", T, "importo", 22.1, 8.05, 6, N);
    row("two credit numero conto", T, "numero", 24.6, 8.05, 6, N);
    row("two credit tipo documento", T, "tipo", 26.6, 8.05, 6, N);
    row("two credit account", T, "12345", 16, 1.05, 9, B);
    row("two credit amount in words", T, "--quattrocentodiciotto/46", 18.2, 1.6, 9, B);
    row("two credit holder 1", T, "Comune", 14, 2.3, 9, B);
    row("two credit holder 2", T, "Ufficio", 14, 2.6, 9, B);
    row("two credit holder 3", T, "Piazza", 14, 2.9, 9, B);
    row("two credit payer name", T, "Rossi", 18.9, 5.1, 9, B);
    row("two credit payer address", T, "Via", 18.9, 5.4, 9, B);
    row("two credit postcode", T, "00184", 18.9, 5.7, 9, B);
    row("two credit city after 3 blanks", T, "Roma", 18.9, 5.7, 9, B, QStringLiteral("00184") + blanks(3));
    row("two credit TD", T, "TD", 13.1, 1.55, 11, B);
    row("two credit document type after 4 blanks", T, "123", 13.1, 1.55, 11, B, QStringLiteral("TD") + blanks(4));
    row("two code line document type", T, "123>", 27, 9.1, 11, B);
    row("two code line amount", T, "00000418+46>", 21.5, 9.1, 11, B);
    row("two code line account", T, "00012345<", 24.4, 9.1, 11, B);
    row("two cutting instruction", T, "TAGLIARE", 3, 11, 11, N);
    row("two cutting instruction after 15 blanks", T, "TAGLIARE", 3, 11, 11, N,
        QStringLiteral("TAGLIARE LUNGO LA LINEA TRATTEGGIATA") + blanks(15));
    // The two-frame slip has this second instruction line below the first, again with its text
    // repeated after blanks.
    row("two margin instruction", T, "DA", 3, 11.5, 11, N);
    row("two margin instruction after 21 blanks", T, "DA", 3, 11.5, 11, N,
        QStringLiteral("DA UN MARGINE ALL'ALTRO DEL FOGLIO") + blanks(21));
}

// The word stands where the row puts it, and its width is the word's width in
// the row's font, which tells the size and, for most words, the weight.
void tst_SlipPrint::textRowsAtTheirPlaces()
{
    QFETCH(SlipType, layout);
    QFETCH(QString, word);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(float, size);
    QFETCH(bool, bold);
    QFETCH(QString, before);

    // Static, so that it outlives the call: the slot runs once for each row, but each layout is
    // printed and read once. A reading error is kept along with the words and fails every row of
    // its layout.
    static QHash<int, PdfWords> printed;
    if (!printed.contains(int(layout)))
        printed.insert(int(layout), printedWords(layout, filledSlip()));
    const PdfWords &pdf = printed[int(layout)];
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    // For "Roma" on the pre-marked receipt this is 2.1 plus the width of "00184" and three blanks,
    // in 9 pt bold.
    const double left = x + m_ruler.width(before, size, bold);
    // Equal words from anywhere on the page are gathered first, so that a failure can list where
    // the word was found instead.
    QList<PdfWord> same;
    for (const PdfWord &candidate : pdf.words) {
        if (candidate.text == word)
            same.append(candidate);
    }
    const auto found = std::find_if(same.cbegin(), same.cend(), [&](const PdfWord &candidate) {
        return near(cm(candidate.box.left()), left) && near(cm(candidate.box.top()), y);
    });
    QVERIFY2(found != same.cend(), qPrintable(QStringLiteral("no \"%1\" at (%2, %3); found %4")
                                                  .arg(word).arg(left).arg(y).arg(describe(same))));
    QVERIFY2(near(cm(found->box.width()), m_ruler.width(word, size, bold)),
             qPrintable(QStringLiteral("\"%1\" is %2 cm wide, %3 cm in %4 pt%5")
                            .arg(word).arg(cm(found->box.width())).arg(m_ruler.width(word, size, bold))
                            .arg(size).arg(bold ? QStringLiteral(" bold") : QString())));
}

void tst_SlipPrint::amountEndsAtItsRightEdge_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QList<double>>("rightEdges");

    // In ascending order, as the ends found on the page are sorted before they are compared one by
    // one.
    const QList<double> preMarked = {4, 23};
    const QList<double> twoFrame = {11.5, 28};
    // The long amount grows leftwards over "di Euro" on every part.
    const QString longAmount = QStringLiteral("1234567890123,45");
    QTest::newRow("pre-marked, empty") << SlipType::PreMarkedSlip << QString() << preMarked;
    QTest::newRow("pre-marked, 418,46") << SlipType::PreMarkedSlip << QStringLiteral("418,46") << preMarked;
    QTest::newRow("pre-marked, long") << SlipType::PreMarkedSlip << longAmount << preMarked;
    QTest::newRow("two-frame, empty") << SlipType::TwoFrameSlip << QString() << twoFrame;
    QTest::newRow("two-frame, 418,46") << SlipType::TwoFrameSlip << QStringLiteral("418,46") << twoFrame;
    QTest::newRow("two-frame, long") << SlipType::TwoFrameSlip << longAmount << twoFrame;
}

void tst_SlipPrint::amountEndsAtItsRightEdge()
{
    QFETCH(SlipType, layout);
    QFETCH(QString, amount);
    QFETCH(QList<double>, rightEdges);

    SlipFields fields = filledSlip();
    fields[SlipField::Amount] = amount;
    const PdfWords pdf = printedWords(layout, fields);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    // The dashes and the amount are printed without a gap and read as one word. With an empty
    // amount the dashes alone remain and must still end at the same edge.
    const QString printed = QStringLiteral("--") + amount;
    QList<double> ends;
    QList<PdfWord> onTheLine;
    for (const PdfWord &word : pdf.words) {
        // The height keeps out the amount in words at 1.6 in the two-frame slip, which is also
        // just "--" when the amount is empty.
        if (word.text == printed && near(cm(word.box.top()), 1.05)) {
            ends.append(cm(word.box.right()));
            onTheLine.append(word);
        }
    }
    std::sort(ends.begin(), ends.end());
    // Equal sizes must be sure before the loop indexes both lists. They also show that neither
    // part lacks its amount or prints it twice.
    QVERIFY2(ends.size() == rightEdges.size(), qPrintable(describe(onTheLine)));
    for (qsizetype i = 0; i < ends.size(); ++i)
        QVERIFY2(near(ends[i], rightEdges[i]), qPrintable(describe(onTheLine)));
}

void tst_SlipPrint::untouchedSlip_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<int>("dashesAlone");
    QTest::addColumn<QPointF>("documentType"); // where "TD    123" starts
    QTest::addColumn<QList<QPointF>>("codeLine"); // 123>, 00000000+>, 00000000<
    QTest::addColumn<QList<QPointF>>("causaleLines"); // where a first line would stand

    // Two dashes are the amount on the two parts. The two-frame slip has four, because it adds the
    // amount in words on both. The causale places are one step below the wrap's y0: 4.25 gives
    // 4.55, 5.7 gives 6.0 and 3.4 gives 3.7.
    QTest::newRow("pre-marked") << SlipType::PreMarkedSlip << 2 << QPointF(9.2, 1.7)
                                << QList<QPointF>{{23.2, 9.1}, {16.8, 9.1}, {20.5, 9.1}}
                                << QList<QPointF>{{2.1, 4.55}, {15.6, 6.0}};
    QTest::newRow("two-frame") << SlipType::TwoFrameSlip << 4 << QPointF(13.1, 1.55)
                               << QList<QPointF>{{27, 9.1}, {21.5, 9.1}, {24.4, 9.1}}
                               << QList<QPointF>{{1, 3.7}, {14, 3.7}};
}

void tst_SlipPrint::untouchedSlip()
{
    QFETCH(SlipType, layout);
    QFETCH(int, dashesAlone);
    QFETCH(QPointF, documentType);
    QFETCH(QList<QPointF>, codeLine);
    QFETCH(QList<QPointF>, causaleLines);

    const PdfWords pdf = printedWords(layout, startingSlip());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const auto wordAt = [&](const QString &text, QPointF place) {
        return std::any_of(pdf.words.cbegin(), pdf.words.cend(), [&](const PdfWord &word) {
            return word.text == text && near(cm(word.box.left()), place.x())
                && near(cm(word.box.top()), place.y());
        });
    };

    // The amount, and in the two-frame slip the amount in words, are "--" alone.
    const auto dashes = std::count_if(pdf.words.cbegin(), pdf.words.cend(),
                                      [](const PdfWord &word) { return word.text == u"--"; });
    QCOMPARE(int(dashes), dashesAlone);

    QVERIFY(wordAt(QStringLiteral("TD"), documentType));
    // The type follows "TD" and four blanks in the same 11 pt bold row, so its place is the row's
    // start plus this width.
    const double afterBlanks = m_ruler.width(QStringLiteral("TD    "), 11, true);
    QVERIFY(wordAt(QStringLiteral("123"), documentType + QPointF(afterBlanks, 0)));

    QVERIFY(wordAt(QStringLiteral("123>"), codeLine[0]));
    // With no amount the integer part is eight zeros and nothing follows the plus; no cents are
    // made up.
    QVERIFY(wordAt(QStringLiteral("00000000+>"), codeLine[1]));
    QVERIFY(wordAt(QStringLiteral("00000000<"), codeLine[2]));

    for (const QPointF place : causaleLines) {
        // Compares places and not texts, so whatever stands where the first causale line would be
        // makes the test fail.
        const bool any = std::any_of(pdf.words.cbegin(), pdf.words.cend(), [&](const PdfWord &word) {
            return near(cm(word.box.left()), place.x()) && near(cm(word.box.top()), place.y());
        });
        QVERIFY2(!any, "a causale line was printed for an empty causale");
    }
}

void tst_SlipPrint::preMarkedPrintsNoAmountInWords()
{
    const PdfWords pdf = printedWords(SlipType::PreMarkedSlip, filledSlip());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    // The word on the page would start with dashes and end with the cents, so a part of it is
    // searched for. The filled slip's 418 begins with "quattrocento", which would show up if the
    // layout printed it.
    for (const PdfWord &word : pdf.words)
        QVERIFY2(!word.text.contains(QStringLiteral("quattrocento")), qPrintable(word.text));
}

// "Banco" is 0.8 cm wide in 8 pt, so "POSTA" at 0.8 cm after it joins it in
// one word on the page, which ends where "POSTA" in bold ends.
void tst_SlipPrint::preMarkedCreditBrand()
{
    const PdfWords pdf = printedWords(SlipType::PreMarkedSlip, filledSlip());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const QList<PdfWord> brands = pdf.all(QStringLiteral("BancoPOSTA"));
    // The receipt title has a "BancoPOSTA" too, so the credit part's brand is picked by its place.
    const auto credit = std::find_if(brands.cbegin(), brands.cend(), [](const PdfWord &word) {
        return near(cm(word.box.left()), 22.65) && near(cm(word.box.top()), 0.15);
    });
    QVERIFY2(credit != brands.cend(), qPrintable(describe(brands)));
    // 23.45 is where "POSTA" starts, 0.8 right of 22.65. The right end thus checks the second
    // half's place and weight, which the start of the joined word cannot tell.
    QVERIFY(near(cm(credit->box.right()), 23.45 + m_ruler.width(QStringLiteral("POSTA"), 8, true)));
}

void tst_SlipPrint::causaleWrap_data()
{
    QTest::addColumn<QString>("causale");
    // A width taken from a text lets a row hit the limit exactly, whatever the installed font's
    // measures are; a number in cm could not promise that.
    QTest::addColumn<QString>("widthOf"); // W is this text's width, if given
    QTest::addColumn<double>("width");    // else W in cm
    QTest::addColumn<QStringList>("lines");

    const QString word = QStringLiteral("abcdefghij");
    QTest::newRow("empty") << QString() << QString() << 10.0 << QStringList();
    QTest::newRow("narrower than W") << QStringLiteral("Tassa rifiuti 2024") << QString() << 10.0
                                     << QStringList{QStringLiteral("Tassa rifiuti 2024")};
    // The limit counts as reached when the width equals it. The cut then falls after the last
    // character and leaves no remainder, so no empty second line may follow.
    QTest::newRow("reaches W at its last character")
        << QStringLiteral("Tassa rifiuti") << QStringLiteral("Tassa rifiuti") << 0.0
        << QStringList{QStringLiteral("Tassa rifiuti")};
    QTest::newRow("the character reaching W ends the line")
        << QStringLiteral("Tassa rifiuti 2024") << QStringLiteral("Tassa rifiuti") << 0.0
        << QStringList{QStringLiteral("Tassa rifiuti"), QStringLiteral("2024")};
    // The break looks at widths alone and does not move back to a blank: "Tassa rif" reaches the
    // limit, and "iuti" goes to the next line.
    QTest::newRow("cut inside a word") << QStringLiteral("Tassa rifiuti") << QStringLiteral("Tassa rif")
                                       << 0.0 << QStringList{QStringLiteral("Tassa rif"), QStringLiteral("iuti")};
    // The limit is the width of the ten letters, so each repeat fills one line and the remaining
    // "abc" makes a fifth.
    QTest::newRow("one long word") << word.repeated(4) + QStringLiteral("abc") << word << 0.0
                                   << QStringList{word, word, word, word, QStringLiteral("abc")};
    QTest::newRow("blanks at a cut dropped")
        << QStringLiteral("Tassa rifiuti     2024   ") << QStringLiteral("Tassa rifiuti") << 0.0
        << QStringList{QStringLiteral("Tassa rifiuti"), QStringLiteral("2024")};
    QTest::newRow("a remainder of blanks prints nothing")
        << QStringLiteral("Tassa rifiuti      ") << QStringLiteral("Tassa rifiuti") << 0.0
        << QStringList{QStringLiteral("Tassa rifiuti")};
    // The first line is not trimmed, so three blanks are a causale of one line. It shows no word
    // and is caught only by the count of text runs.
    QTest::newRow("blanks alone are a causale") << QStringLiteral("   ") << QString() << 10.0
                                                << QStringList{QStringLiteral("   ")};
    QTest::newRow("leading blanks of the first line kept")
        << QStringLiteral("   Tassa") << QString() << 10.0 << QStringList{QStringLiteral("   Tassa")};
    QTest::newRow("blanks inside a line kept")
        << QStringLiteral("Tassa   rifiuti") << QString() << 10.0 << QStringList{QStringLiteral("Tassa   rifiuti")};
    // At 0.05 cm one W is already too wide. It must still be taken, or the wrap would never move
    // on.
    QTest::newRow("a character wider than W alone on its line")
        << QStringLiteral("WWW") << QString() << 0.05
        << QStringList{QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("W")};
}

void tst_SlipPrint::causaleWrap()
{
    QFETCH(QString, causale);
    QFETCH(QString, widthOf);
    QFETCH(double, width);
    QFETCH(QStringList, lines);

    // Measured in the font of the wrap, so the prefix named by the row reaches the limit exactly.
    const float limit = widthOf.isEmpty() ? float(width) : float(m_ruler.width(widthOf, 8, true));
    const double x0 = 2, y0 = 3.4;
    const QString path = wrapToPdf(causale, x0, y0, limit);
    const PdfWords pdf = readPdfWords(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    compareLines(pdf.words, lines, x0, y0, 15);
    // compareLines returns here even after a failure, and the count below would only add a second
    // message to it.
    if (QTest::currentTestFailed())
        return;
    // Lines of blanks show no word: count what was printed, the marker too.
    QString error;
    // Each line is one text run, next to the marker's own. For "blanks alone" the count is 2
    // although the marker is the only word; for an empty causale it is 1.
    QCOMPARE(countPdfTextRuns(path, &error), 1 + int(lines.size()));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_SlipPrint::causaleBreakMatchesTheScan_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("Italian words") << QStringLiteral(
        "Pagamento della tassa sui rifiuti per l'anno 2024, rata unica a saldo: immobile n. 12");
    // Kerning pulls such pairs together, so a prefix can be narrower than the sum of its letters.
    // A breaker that only adds up character widths would cut too early here.
    QTest::newRow("kerning pairs") << QStringLiteral(
        "AVAVAWAYATAVAVAW LTA Yo To Wa Va P. F, AVATAR WAVY TOYOTA AVAVAVAVAVAVAVAVAVAVAV");
    QTest::newRow("narrow characters") << QStringLiteral("il1.,;:|!'iiiiiiiiiilllllllll,,,,,,,,....");
    QTest::newRow("wide characters") << QStringLiteral("MWMW@@%%MMMMWWWWmmmmwwww@@@@");
    // A combining accent is a character of its own that need not widen the text, so two
    // neighbouring prefixes can have the same width; the cut belongs to the first that reaches the
    // limit.
    QTest::newRow("accents and combining marks") << QStringLiteral(
        "perch\u00e9 \u00e8 gi\u00e0 pi\u00f9 cos\u00ec e\u0301e\u0301e\u0301e\u0301a\u0300a\u0300a\u0300 fine");
    QTest::newRow("blank runs") << QStringLiteral("a     b          c                    d e f g");
    // Each of these symbols takes two QChars, and a cut between them would leave two broken
    // halves.
    QTest::newRow("surrogate pairs") << QStringLiteral(
        "Quota \U0001F600\U0001F600\U0001F600 sociale \U0001D11E\U0001D11E\U0001D11E\U0001D11E fine");
}

// From every start in the text and at several widths, the cut is where the
// rule's scan from one character on puts it, a character being a whole
// surrogate pair where there is one.
void tst_SlipPrint::causaleBreakMatchesTheScan()
{
    QFETCH(QString, text);

    Printer &measure = m_ruler.in(8, true);
    const auto width = [&](QStringView prefix) { return measure.textWidth(prefix.toString()); };
    // One breaker serves all starts and limits of a row, so whatever it keeps from one call to the
    // next is tested as well.
    CausaleBreaker breaker(measure);
    for (qsizetype start = 0; start < text.size(); ++start) {
        const QStringView rest = QStringView(text).sliced(start);
        // Fixed limits, and limits that a prefix reaches exactly, where the
        // summed character widths fall a rounding short of the exact one.
        QList<float> limits = {0.05f, 1.0f, 2.5f, 5.5f, 40.0f};
        for (const qsizetype length : {3, 7, 23})
            limits.append(width(rest.first(std::min(length, rest.size()))));
        for (const float limit : limits) {
            qsizetype scanned = rest.size();
            for (qsizetype i = 1; i <= rest.size(); ++i) {
                // Skips the prefix that would end between the two halves of a pair. A start inside
                // a pair begins with a lone low half, which this test lets count as a character.
                if (i < rest.size() && rest[i - 1].isHighSurrogate() && rest[i].isLowSurrogate())
                    continue;
                // Prefixes grow one character at a time, and the first that reaches the limit
                // wins. If none does, the length of the whole rest stays in `scanned`.
                if (width(rest.first(i)) >= limit) {
                    scanned = i;
                    break;
                }
            }
            const qsizetype cut = breaker.lineLength(rest, limit);
            if (cut != scanned) {
                QFAIL(qPrintable(QStringLiteral("width %1, from %2: cut at %3, the scan cuts at %4 (\"%5\")")
                                     .arg(limit).arg(start).arg(cut).arg(scanned).arg(rest.toString())));
            }
        }
    }
}

void tst_SlipPrint::causaleInTheLayouts_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::addColumn<float>("width");

    // The x0, y0 and width that each part of a layout gives to the wrap. They are stated here
    // apart from the layouts' own rows, so moving the causale there means changing these numbers
    // too.
    QTest::newRow("pre-marked receipt") << SlipType::PreMarkedSlip << 2.1 << 4.25 << 5.5f;
    QTest::newRow("pre-marked credit") << SlipType::PreMarkedSlip << 15.6 << 5.7 << 7.5f;
    QTest::newRow("two-frame receipt") << SlipType::TwoFrameSlip << 1.0 << 3.4 << 10.0f;
    QTest::newRow("two-frame credit") << SlipType::TwoFrameSlip << 14.0 << 3.4 << 14.0f;
}

void tst_SlipPrint::causaleInTheLayouts()
{
    QFETCH(SlipType, layout);
    QFETCH(double, x0);
    QFETCH(double, y0);
    QFETCH(float, width);

    // Only the causale: every other field empty, so that nothing else stands
    // in its column but the captions above and below it.
    SlipFields fields;
    fields[SlipField::Causale] = longCausale(300);
    const PdfWords pdf = printedWords(layout, fields);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    // The expected lines come from the plain scan and not from CausaleBreaker, so the layouts are
    // checked against an independent reckoning.
    const QStringList lines = scannedLines(fields[SlipField::Causale], width, m_ruler.in(8, true));
    // With fewer lines the test would say little about wrapping or the step between lines.
    QVERIFY(lines.size() >= 3);

    QList<PdfWord> causaleWords;
    // The expected last line's top. Text further down, such as the captions below the causale, is
    // left out, and the size filter removes the captions above.
    const double bottom = y0 + CausaleStep * double(lines.size()) + Tolerance;
    for (const PdfWord &word : pdf.words) {
        if (cm(word.box.top()) <= bottom && inCausaleSize(word))
            causaleWords.append(word);
    }
    compareLines(causaleWords, lines, x0, y0, x0 + width);
}

void tst_SlipPrint::longCausaleStopsAtThePageBottom_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<QList<double>>("x0");
    QTest::addColumn<QList<double>>("y0");
    QTest::addColumn<QList<float>>("width");

    QTest::newRow("pre-marked") << SlipType::PreMarkedSlip << QList<double>{2.1, 15.6}
                                << QList<double>{4.25, 5.7} << QList<float>{5.5f, 7.5f};
    QTest::newRow("two-frame") << SlipType::TwoFrameSlip << QList<double>{1, 14}
                               << QList<double>{3.4, 3.4} << QList<float>{10, 14};
}

// A causale far longer than the sheet prints exactly the rule's lines whose
// top is on the page, and nothing below it.
void tst_SlipPrint::longCausaleStopsAtThePageBottom()
{
    QFETCH(SlipType, layout);
    QFETCH(QList<double>, x0);
    QFETCH(QList<double>, y0);
    QFETCH(QList<float>, width);

    SlipFields fields;
    // The same layout without a causale gives the number of runs that belong to everything else.
    // Both prints share the otherwise empty fields, so the difference is the causale's lines
    // alone.
    const QString emptyCausale = print(layout, fields, QStringLiteral("no-causale"));
    fields[SlipField::Causale] = longCausale(100000);
    const QString path = print(layout, fields, QStringLiteral("long-causale"));

    QString error;
    const int withoutCausale = countPdfTextRuns(emptyCausale, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int withCausale = countPdfTextRuns(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The pre-marked slip has 55 lines from 4.25 and 50 from 5.7, together 105; the two-frame slip
    // has 58 on each part, together 116. The count includes lines at the bottom that the word
    // reader leaves out.
    QCOMPARE(withCausale - withoutCausale, linesOnThePage(y0[0]) + linesOnThePage(y0[1]));

    const PdfWords pdf = readPdfWords(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    // pdftotext leaves out the words whose baseline is off the page.
    const double ascent = m_ruler.ascent(8, true);
    for (int part = 0; part < 2; ++part) {
        // Passing the ascent counts lines by their baseline instead of their top, so only lines
        // that the reader reports are expected. The scan also stops there and does not go through
        // the whole text.
        const QStringList lines = scannedLines(fields[SlipField::Causale], width[part],
                                               m_ruler.in(8, true), linesOnThePage(y0[part], ascent));
        QList<PdfWord> column;
        for (const PdfWord &word : pdf.words) {
            // The extra centimetre would catch a word that strays past the column. It still ends
            // before the credit part: 8.6 against 9.2 in the pre-marked slip, 12 against 13.1 in
            // the two-frame one.
            if (cm(word.box.left()) < x0[part] + width[part] + 1 && inCausaleSize(word))
                column.append(word);
        }
        compareLines(column, lines, x0[part], y0[part], x0[part] + width[part] + 1);
        if (QTest::currentTestFailed())
            return;
    }
}

// Widths of bold Arial at a true size, from outlines far larger than any
// device rounds: a measure that owes nothing to the printer's resolution.
class TrueWidth
{
public:
    TrueWidth()
    {
        // Bold like the causale. Without hinting, and with outlines, the widths are not fitted to
        // a pixel grid and grow in proportion to the size.
        m_font.setBold(true);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        m_font.setStyleStrategy(QFont::PreferOutline);
        m_font.setPixelSize(Scale);
    }

    // The text's width in cm at that many points.
    double operator()(const QString &text, double points) const
    {
        // At 1000 pixels the advance divided by Scale is a share of the font size. An advance of
        // 500 is half of it: 4 pt in 8 pt type, which is then turned into cm.
        return QFontMetricsF(m_font).horizontalAdvance(text) / Scale * points / PointsPerCentimetre;
    }

private:
    static constexpr int Scale = 1000;
    QFont m_font{QStringLiteral("Arial")};
};

// The length of the first line that the causale rule cuts at a limit, at
// a true size.
qsizetype firstCut(const QString &text, double limit, double points, const TrueWidth &width)
{
    // Works like one pass of scannedLines, with the size free to choose. The text's whole length
    // comes back when no prefix reaches the limit.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Both sides are brought to float, the type in which the wrap receives its width, so a tie
        // is decided at that precision.
        if (float(width(text.left(i), points)) >= float(limit))
            return i;
    }
    return text.size();
}

// A causale whose first line ends where only the true 8 pt puts it: a size
// rounded to whole pixels at 1200 dpi (7.98 pt) would take one character more.
void tst_SlipPrint::causaleBreaksAtTheTrueSize()
{
    // At 1200 dpi 8 pt is 133.33 pixels; rounded to 133 it is 7.98 pt. That is 0.25 % less, or
    // 0.025 cm over a line of 10 cm, far below the width of one M. Most texts would break alike in
    // both sizes, so a telling one has to be searched for.
    const double x0 = 1, y0 = 3.4, limit = 10; // the two-frame receipt
    const TrueWidth width;
    QString causale;
    // Leads of narrow letters of two widths move the cut through the wide
    // ones in steps finer than the rounding.
    for (int i = 0; i < 10 && causale.isEmpty(); ++i) {
        for (int r = 0; r < 10 && causale.isEmpty(); ++r) {
            // Up to nine of each narrow letter shift the row of M in small steps, which makes a
            // hundred candidates. The sixty M are enough to fill the line, and without blanks the
            // printed line is a single word.
            const QString candidate = QString(i, u'i') + QString(r, u'r') + QString(60, u'M');
            if (firstCut(candidate, limit, 8, width) != firstCut(candidate, limit, 7.98, width))
                causale = candidate;
        }
    }
    // With no such text the rest would pass for either size, so the test fails here instead.
    QVERIFY2(!causale.isEmpty(), "no causale tells the true size from the rounded one");
    const QString firstLine = causale.left(firstCut(causale, limit, 8, width));

    SlipFields fields;
    fields[SlipField::Causale] = causale;
    const PdfWords pdf = printedWords(SlipType::TwoFrameSlip, fields);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QList<PdfWord> line;
    for (const PdfWord &word : pdf.words) {
        // The first line is at 3.7. The limit of x = 11 keeps out the credit part, whose causale
        // stands on the same height at x = 14.
        if (near(cm(word.box.top()), y0 + CausaleStep) && cm(word.box.left()) < x0 + limit
            && inCausaleSize(word))
            line.append(word);
    }
    QCOMPARE(line.size(), 1);
    // One M more or less would show a break made at another size.
    QCOMPARE(line[0].text, firstLine);
}

void tst_SlipPrint::fontSizesOnThePageAreExact_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::newRow("pre-marked") << SlipType::PreMarkedSlip;
    QTest::newRow("two-frame") << SlipType::TwoFrameSlip;
}

// Every text on the page is set in one of its rows' sizes, to a thousandth
// of a point, and every row's size occurs.
void tst_SlipPrint::fontSizesOnThePageAreExact()
{
    QFETCH(SlipType, layout);

    QList<float> rowSizes;
    const bool preMarked = layout == SlipType::PreMarkedSlip;
    // The sizes are read from the drawing lists that describe the layout, two for each, so a new
    // size in a row needs no change here.
    for (const auto &list : {preMarked ? PreMarkedFrameAndReceipt() : TwoFrameFrameAndReceipt(),
                             preMarked ? PreMarkedCreditAndCutLines() : TwoFrameCreditAndCutLines()}) {
        for (const DrawingRow &row : list) {
            // Rows that draw no text carry a font size as well, which never reaches the page and
            // would fail the second check below.
            const bool text = row.item == DrawItem::Text || row.item == DrawItem::RightAlignedText
                || row.item == DrawItem::WrappedCausale;
            if (text && !rowSizes.contains(row.font.size))
                rowSizes.append(row.font.size);
        }
    }
    // Guards against empty or misread lists, with which the loop over the rows' sizes would check
    // little.
    QVERIFY(rowSizes.size() >= 4);

    QString error;
    const QList<double> sizes = readPdfFontSizes(print(layout, filledSlip(), QStringLiteral("sizes")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The comparison goes both ways: no text on the page has a size foreign to the rows, and no
    // row's size is missing. The margin of 0.001 pt is fine enough to tell 7.98 pt from 8.
    for (const double size : sizes) {
        const bool exact = std::any_of(rowSizes.cbegin(), rowSizes.cend(),
                                       [&](float row) { return qAbs(size - row) <= 0.001; });
        QVERIFY2(exact, qPrintable(QStringLiteral("a text set in %1 pt").arg(size, 0, 'f', 4)));
    }
    for (const float row : std::as_const(rowSizes)) {
        const bool used = std::any_of(sizes.cbegin(), sizes.cend(),
                                      [&](double size) { return qAbs(size - row) <= 0.001; });
        QVERIFY2(used, qPrintable(QStringLiteral("no text in %1 pt").arg(row)));
    }
}

void tst_SlipPrint::onePageA4Landscape_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::newRow("pre-marked") << SlipType::PreMarkedSlip;
    QTest::newRow("two-frame") << SlipType::TwoFrameSlip;
}

void tst_SlipPrint::onePageA4Landscape()
{
    QFETCH(SlipType, layout);
    SlipFields fields = filledSlip();
    // 5000 characters run past the foot of the sheet, which would start a second page if the wrap
    // did not stop there.
    fields[SlipField::Causale] = longCausale(5000);
    const PdfInfo info = readPdfInfo(print(layout, fields, QStringLiteral("page")));
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QCOMPARE(info.pages, 1);
    // In points: 29.7 cm is 841.89 and 21 cm is 595.28. The width is the larger one, which shows
    // the landscape orientation.
    QCOMPARE(qRound(info.pageSize.width()), 842);
    QCOMPARE(qRound(info.pageSize.height()), 595);
}

void tst_SlipPrint::layoutChoice_data()
{
    QTest::addColumn<bool>("preMarkedChosen");
    QTest::addColumn<bool>("twoFrameChosen");
    QTest::addColumn<QString>("printed"); // a word only that layout prints; empty: no document

    QTest::newRow("two-frame") << false << true << QStringLiteral("AVVERTENZE");
    QTest::newRow("pre-marked") << true << false << QStringLiteral("Importante");
    // When both are chosen the pre-marked slip wins, and the two-frame slip is not printed as
    // well.
    QTest::newRow("pre-marked first") << true << true << QStringLiteral("Importante");
    QTest::newRow("neither") << false << false << QString();
}

void tst_SlipPrint::layoutChoice()
{
    QFETCH(bool, preMarkedChosen);
    QFETCH(bool, twoFrameChosen);
    QFETCH(QString, printed);

    const QString path = m_folder.filePath(QStringLiteral("%1-choice.pdf").arg(++m_files));
    PdfPrinter device(path);
    PrintSlipOn(device, ChosenSlipType(preMarkedChosen, twoFrameChosen), filledSlip(), m_logo);

    if (printed.isEmpty()) {
        // With no layout chosen the print must not even start a document. A blank page would leave
        // a file behind.
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    const PdfWords pdf = readPdfWords(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const auto has = [&](const QString &text) {
        return std::any_of(pdf.words.cbegin(), pdf.words.cend(),
                           [&](const PdfWord &word) { return word.text == text; });
    };
    QVERIFY(has(printed));
    // The other layout's own word must be absent, so a sheet with both layouts on top of each
    // other fails too.
    QVERIFY(!has(printed == u"AVVERTENZE" ? QStringLiteral("Importante") : QStringLiteral("AVVERTENZE")));
}

// The same printer twice: nothing of the first print is left to change the
// second.
void tst_SlipPrint::repeatedPrintsAreIdentical()
{
    // One device for all four prints, with a new file name before each. The second layout thus
    // also prints on a device that the first has used.
    PdfPrinter device;
    QStringList words[2];
    for (int layout = 0; layout < 2; ++layout) {
        for (auto &copy : words) {
            const QString path = m_folder.filePath(QStringLiteral("%1-again.pdf").arg(++m_files));
            device.setOutputFileName(path);
            PrintSlipOn(device, layout == 0 ? SlipType::PreMarkedSlip : SlipType::TwoFrameSlip, filledSlip(),
                        m_logo);
            const PdfWords pdf = readPdfWords(path);
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            copy.clear();
            for (const PdfWord &word : pdf.words) {
                // Text and place together, in points with two decimals. The order of the words
                // counts as well, since the lists are compared item by item.
                copy.append(QStringLiteral("%1 %2 %3").arg(word.text).arg(word.box.left(), 0, 'f', 2)
                                .arg(word.box.top(), 0, 'f', 2));
            }
        }
        QCOMPARE(words[1], words[0]);
    }
}

void tst_SlipPrint::failingDeviceThrows()
{
    // The folder does not exist, so the file cannot be opened and the painter's start fails.
    PdfPrinter device(m_folder.filePath(QStringLiteral("no-such-folder/slip.pdf")));
    // Announces Qt's warning, which must then appear: the test would also fail if the message did
    // not come.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(PrinterError,
                             PrintSlipOn(device, SlipType::TwoFrameSlip, filledSlip(), m_logo));
}

void tst_SlipPrint::bandTextIsWhiteOnBlack()
{
    constexpr int Dpi = 150;
    QString error;
    const QImage page = renderPdfPage(print(SlipType::PreMarkedSlip, filledSlip(), QStringLiteral("band")),
                                      Dpi, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Takes cm and picks the pixel of the rendered page: 2.54 cm is pixel 150. Places must lie on
    // the sheet, as pixel() accepts only coordinates inside the image.
    const auto gray = [&](double x, double y) {
        return qGray(page.pixel(int(x / 2.54 * Dpi), int(y / 2.54 * Dpi)));
    };

    struct BandText
    {
        double x, y;
        float size;
        bool bold;
        QString text;
    };
    const QString receiptTitle = QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di Versamento");
    const BandText texts[] = {
        {0.2, 0.2, 6, true, receiptTitle},
        {0.2 + m_ruler.width(receiptTitle + blanks(21), 6, true), 0.2, 6, true, QStringLiteral("BancoPOSTA")},
        {9.2, 0.15, 9, true, QStringLiteral("CONTI CORRENTI POSTALI - Ricevuta di Accredito")},
        {22.65, 0.15, 8, false, QStringLiteral("Banco")},
        {23.45, 0.15, 8, true, QStringLiteral("POSTA")},
    };
    // Between the line's top and its baseline the strokes cover a part of
    // the text's box, and the band shows through the rest.
    for (const BandText &band : texts) {
        const double right = band.x + m_ruler.width(band.text, band.size, band.bold);
        const double baseline = band.y + m_ruler.ascent(band.size, band.bold);
        int white = 0, black = 0, all = 0;
        // Steps of one pixel, about 0.017 cm. The area ends at the baseline because below it most
        // letters leave the band bare.
        for (double y = band.y; y < baseline; y += 2.54 / Dpi) {
            for (double x = band.x; x < right; x += 2.54 / Dpi, ++all) {
                // Values between 60 and 200 are the smoothed rims of the strokes and count as
                // neither. The shares asked for are low enough for thin and bold type alike: white
                // must exceed an eighth and black a third.
                white += gray(x, y) > 200;
                black += gray(x, y) < 60;
            }
        }
        QVERIFY2(white > all / 8, qPrintable(QStringLiteral("%1: %2 of %3 pixels white").arg(band.text).arg(white).arg(all)));
        QVERIFY2(black > all / 3, qPrintable(QStringLiteral("%1: %2 of %3 pixels black").arg(band.text).arg(black).arg(all)));
    }
    // Right of the credit title and left of the brand at 22.65, so that no letter is hit.
    QVERIFY(gray(20, 0.3) < 60);   // the band between the texts
    QVERIFY(gray(20, 0.62) > 200); // under the band
}

void tst_SlipPrint::logosAtTheirPlaces_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<QPointF>("topLeft");

    QTest::newRow("pre-marked receipt") << SlipType::PreMarkedSlip << QPointF(0.2, 0.75);
    QTest::newRow("pre-marked credit") << SlipType::PreMarkedSlip << QPointF(9.2, 0.75);
    QTest::newRow("two-frame receipt") << SlipType::TwoFrameSlip << QPointF(0.2, 0.7);
    QTest::newRow("two-frame credit") << SlipType::TwoFrameSlip << QPointF(13.1, 0.7);
}

// The euro sign is white on black: the square is mostly dark, a thin ring
// around it is paper.
void tst_SlipPrint::logosAtTheirPlaces()
{
    QFETCH(SlipType, layout);
    QFETCH(QPointF, topLeft);

    constexpr int Dpi = 150;
    QString error;
    // A slip without entries is enough here, as the logo does not depend on the fields.
    const QImage page = renderPdfPage(print(layout, startingSlip(), QStringLiteral("logo")), Dpi, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto dark = [&](double x, double y) {
        return qGray(page.pixel(int(x / 2.54 * Dpi), int(y / 2.54 * Dpi))) < 128;
    };
    const double step = 2.54 / Dpi;
    int inside = 0, insideDark = 0, ring = 0, ringDark = 0;
    // Covers the logo's square, 0.7 cm a side, and 0.09 cm around it. At the leftmost logo, x =
    // 0.2, this starts at 0.11 and so stays on the sheet.
    for (double y = topLeft.y() - 0.09; y < topLeft.y() + 0.79; y += step) {
        for (double x = topLeft.x() - 0.09; x < topLeft.x() + 0.79; x += step) {
            const double dx = std::max(topLeft.x() - x, x - (topLeft.x() + 0.7));
            const double dy = std::max(topLeft.y() - y, y - (topLeft.y() + 0.7));
            // The distance from the square's border, negative inside. With the left edge at 0.2, x
            // = 0.15 gives dx = 0.05, which belongs to the ring; the centre gives -0.35. The
            // larger of dx and dy decides, so a point is inside only if it is so in both
            // directions.
            const double outside = std::max(dx, dy);
            // Points within 0.03 cm of the border are left out, because smoothing and rounding
            // make their shade uncertain.
            if (outside < -0.03) {
                ++inside;
                insideDark += dark(x, y);
            } else if (outside > 0.03) {
                ++ring;
                ringDark += dark(x, y);
            }
        }
    }
    QVERIFY2(insideDark > inside / 2, qPrintable(QStringLiteral("%1 of %2 dark").arg(insideDark).arg(inside)));
    // One dark pixel in the ring is enough to fail: the logo would be too large or out of place.
    QCOMPARE(ringDark, 0);
}

void tst_SlipPrint::edgesAreDashed_data()
{
    QTest::addColumn<SlipType>("layout");
    QTest::addColumn<QLineF>("edge"); // cm: a stretch of the edge clear of other drawing
    QTest::addColumn<bool>("dashed"); // else nothing is drawn there

    // These stretches are chosen to miss texts and logos, whose ink would be counted as the
    // edge's.
    QTest::newRow("pre-marked bottom") << SlipType::PreMarkedSlip << QLineF(1, 10.1, 7, 10.1) << true;
    QTest::newRow("pre-marked left") << SlipType::PreMarkedSlip << QLineF(0, 1, 0, 9) << true;
    QTest::newRow("pre-marked right") << SlipType::PreMarkedSlip << QLineF(24.7, 1, 24.7, 8) << true;
    QTest::newRow("pre-marked top") << SlipType::PreMarkedSlip << QLineF(1, 0, 7, 0) << true;
    QTest::newRow("two-frame bottom") << SlipType::TwoFrameSlip << QLineF(1, 10.1, 7, 10.1) << true;
    QTest::newRow("two-frame top") << SlipType::TwoFrameSlip << QLineF(1, 0, 7, 0) << true;
    // The two-frame slip reaches across the sheet and has no side edges, so here the strip must be
    // blank.
    QTest::newRow("two-frame, no left edge") << SlipType::TwoFrameSlip << QLineF(0, 1, 0, 6) << false;
    QTest::newRow("two-frame, no right edge") << SlipType::TwoFrameSlip << QLineF(29.7, 1, 29.7, 8) << false;
}

// Along the edge, at the printer's fine resolution, ink alternates with
// paper; a solid line would ink every step.
void tst_SlipPrint::edgesAreDashed()
{
    QFETCH(SlipType, layout);
    QFETCH(QLineF, edge);
    QFETCH(bool, dashed);

    constexpr int Dpi = 1200;
    constexpr double PixelsPerCm = Dpi / 2.54;
    const bool horizontal = edge.y1() == edge.y2();
    // A strip a few pixels across the line, kept on the page.
    const QRect crop = horizontal
        ? QRect(int(edge.x1() * PixelsPerCm), std::max(0, int(edge.y1() * PixelsPerCm) - 4),
                int(edge.length() * PixelsPerCm), 9)
        : QRect(std::clamp(int(edge.x1() * PixelsPerCm) - 4, 0, 14030 - 9),
                int(edge.y1() * PixelsPerCm), 9, int(edge.length() * PixelsPerCm));
    QString error;
    const QImage strip = renderPdfPage(print(layout, startingSlip(), QStringLiteral("edge")), Dpi,
                                       &error, crop);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // One step is one pixel along the edge: 6 cm give about 2834 steps.
    const int steps = horizontal ? strip.width() : strip.height();
    int inked = 0, changes = 0;
    bool previous = false;
    for (int i = 0; i < steps; ++i) {
        bool ink = false;
        // A step has ink if one of the pixels across it is dark, so the line need not lie on an
        // exact pixel row.
        for (int j = 0; j < (horizontal ? strip.height() : strip.width()); ++j)
            ink = ink || qGray(horizontal ? strip.pixel(i, j) : strip.pixel(j, i)) < 160;
        inked += ink;
        // The first step has no predecessor and is not counted as a change.
        changes += i > 0 && ink != previous;
        previous = ink;
    }
    if (!dashed) {
        QCOMPARE(inked, 0);
        return;
    }
    // A solid line gives no change at all, while six changes take several dashes. The share of ink
    // below then rules out specks on one side and a nearly closed line on the other.
    QVERIFY2(changes >= 6, qPrintable(QStringLiteral("%1 changes between ink and paper").arg(changes)));
    QVERIFY2(inked > steps / 4 && inked < steps * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 steps inked").arg(inked).arg(steps)));
}

// Needs the GUI application, because printing and measuring text depend on Qt's font system.
QTEST_MAIN(tst_SlipPrint)
#include "tst_slip_print.moc"
