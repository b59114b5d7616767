#include "cups_spooler.h"

#include "platform/printer.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr double pointsPerCentimetre = 72.0 / 2.54;
constexpr double tolerance = 0.05; // cm

struct PdfWord
{
    QString text;
    double x = 0; // cm from the page's left edge
    double y = 0; // cm from the page's top edge
};

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdfinfo and pdftotext tell of a PDF file.
struct PdfFacts
{
    int pages = 0;
    QSizeF pageSize; // cm
    int rotation = -1;
    QList<PdfWord> words;
};

PdfFacts readPdf(const QString &pdf)
{
    PdfFacts facts;
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s*(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s*([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression rotation(QStringLiteral("^Page rot:\\s*(\\d+)"), QRegularExpression::MultilineOption);
    facts.pages = pages.match(info).captured(1).toInt();
    const QRegularExpressionMatch sizeMatch = size.match(info);
    facts.pageSize = QSizeF(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble()) / pointsPerCentimetre;
    const QRegularExpressionMatch rotationMatch = rotation.match(info);
    facts.rotation = rotationMatch.hasMatch() ? rotationMatch.captured(1).toInt() : -1;

    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        QString text = match.captured(3);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        facts.words.append({text, match.captured(1).toDouble() / pointsPerCentimetre,
                            match.captured(2).toDouble() / pointsPerCentimetre});
    }
    return facts;
}

// Empty when the PDF is a single A4 page drawn landscape, not turned.
QString pageShapeProblem(const PdfFacts &facts)
{
    const bool landscapeA4 = qAbs(facts.pageSize.width() - 29.7) <= tolerance
        && qAbs(facts.pageSize.height() - 21.0) <= tolerance;
    if (facts.pages == 1 && landscapeA4 && facts.rotation == 0)
        return {};
    return QStringLiteral("%1 page(s) of %2 x %3 cm turned by %4 degrees, not one A4 landscape page")
        .arg(facts.pages).arg(facts.pageSize.width(), 0, 'f', 2).arg(facts.pageSize.height(), 0, 'f', 2)
        .arg(facts.rotation);
}

// Empty when the word stands exactly once on the page, its top-left corner at
// (x, y); otherwise where it stands.
QString misplacement(const QList<PdfWord> &words, const QString &text, double x, double y)
{
    if (words.isEmpty())
        return QStringLiteral("the page has no text at all (is Arial installed?)");
    QStringList places;
    bool inPlace = false;
    for (const PdfWord &word : words) {
        if (word.text != text)
            continue;
        places << QStringLiteral("(%1, %2)").arg(word.x, 0, 'f', 2).arg(word.y, 0, 'f', 2);
        inPlace = qAbs(word.x - x) <= tolerance && qAbs(word.y - y) <= tolerance;
    }
    if (places.size() == 1 && inPlace)
        return {};
    return QStringLiteral("\"%1\" expected once at (%2, %3), found at: %4")
        .arg(text).arg(x).arg(y).arg(places.isEmpty() ? QStringLiteral("nowhere") : places.join(u' '));
}

} // namespace

class tst_PrintSpooler : public QObject
{
    Q_OBJECT

public:
    explicit tst_PrintSpooler(CupsSpooler &spooler)
        : m_spooler(spooler)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void printerDrawsLandscapeA4OnRealQueue();

private:
    QStringList newJobFiles(const QStringList &before) const;

    CupsSpooler &m_spooler;
};

void tst_PrintSpooler::initTestCase()
{
    const QString missing = CupsSpooler::missingTools();
    if (!missing.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(QStringLiteral("CI must install CUPS and poppler; missing: ") + missing));
        QSKIP(qPrintable(QStringLiteral("a private CUPS spooler needs what is missing here: ") + missing));
    }
    QVERIFY2(m_spooler.start(), qPrintable(m_spooler.lastError()));
}

void tst_PrintSpooler::init()
{
    QVERIFY2(m_spooler.deleteAllQueues(), qPrintable(m_spooler.lastError()));
    QVERIFY(m_spooler.queues().isEmpty());
}

void tst_PrintSpooler::cleanupTestCase()
{
    m_spooler.stop();
    QVERIFY(!m_spooler.isRunning());
}

QStringList tst_PrintSpooler::newJobFiles(const QStringList &before) const
{
    QStringList files = m_spooler.jobFiles();
    for (const QString &file : before)
        files.removeAll(file);
    return files;
}

void tst_PrintSpooler::printerDrawsLandscapeA4OnRealQueue()
{
    QVERIFY2(m_spooler.addQueue(QStringLiteral("second")), qPrintable(m_spooler.lastError()));
    QVERIFY2(m_spooler.addQueue(QStringLiteral("slips"), true), qPrintable(m_spooler.lastError()));
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("slips"));
    const QStringList before = m_spooler.jobFiles();

    {
        QPrinter device(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        QCOMPARE(device.outputFormat(), QPrinter::NativeFormat);
        Printer printer(device);
        printer.setPaperSize(Printer::A4);
        printer.setOrientation(Printer::Landscape);
        printer.setScaleMode(Printer::Centimetres);
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontSize(11);
        printer.setCurrentX(21.5f);
        printer.setCurrentY(9.1f);
        printer.print(QStringLiteral("00000418+46>"));
        printer.endDoc();
    }

    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    const QStringList jobs = newJobFiles(before);
    QCOMPARE(jobs.size(), 1);
    const PdfFacts job = readPdf(jobs.first());
    QVERIFY2(pageShapeProblem(job).isEmpty(), qPrintable(pageShapeProblem(job)));
    const QString placement = misplacement(job.words, QStringLiteral("00000418+46>"), 21.5, 9.1);
    QVERIFY2(placement.isEmpty(), qPrintable(placement));
    QVERIFY(QFileInfo(m_spooler.outputFile(QStringLiteral("slips"))).size() > 0);
}

int main(int argc, char *argv[])
{
    // libcups reads these once, at its first use in the process.
    CupsSpooler spooler;
    qputenv("CUPS_SERVER", spooler.serverName().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    tst_PrintSpooler test(spooler);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_spooler.moc"
