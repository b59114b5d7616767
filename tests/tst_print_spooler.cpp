#include "running_program.h"
#include "cups_spooler.h"
#include "pdf_words.h"

#include "platform/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr double tolerance = 0.05; // cm

// Empty when the PDF is a single A4 page in landscape.
QString pageShapeProblem(const PdfInfo &info)
{
    if (!info.error.isEmpty())
        return info.error;
    const QSizeF size = info.pageSize / PointsPerCentimetre;
    if (info.pages == 1 && qAbs(size.width() - 29.7) <= tolerance && qAbs(size.height() - 21.0) <= tolerance)
        return {};
    return QStringLiteral("%1 page(s) of %2 x %3 cm, not one A4 landscape page")
        .arg(info.pages).arg(size.width(), 0, 'f', 2).arg(size.height(), 0, 'f', 2);
}

// Empty when the word stands exactly once on the page with the top-left corner
// of its box at (x, y) cm; otherwise where it stands.
QString misplacement(const PdfWords &page, const QString &text, double x, double y)
{
    if (!page.error.isEmpty())
        return page.error;
    const QList<PdfWord> found = page.all(text);
    QStringList places;
    for (const PdfWord &word : found) {
        const QPointF at = word.box.topLeft() / PointsPerCentimetre;
        places << QStringLiteral("(%1, %2)").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2);
        if (found.size() == 1 && qAbs(at.x() - x) <= tolerance && qAbs(at.y() - y) <= tolerance)
            return {};
    }
    return QStringLiteral("\"%1\" expected once at (%2, %3), found at: %4")
        .arg(text).arg(x).arg(y).arg(places.isEmpty() ? QStringLiteral("nowhere") : places.join(u' '));
}

// Closes every message box that opens while it lives, with its OK button,
// and keeps what each one showed.
class MessageBoxCatcher : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    MessageBoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxCatcher::closeOpenBox);
        m_timer.start(10);
    }

    QList<Box> boxes;

private:
    void closeOpenBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            // Some other dialog (a print dialog?): note it, and close it so
            // that the test does not hang.
            boxes.append({QString::fromLatin1(modal->metaObject()->className()), {}, QMessageBox::NoIcon});
            modal->close();
            return;
        }
        boxes.append({box->windowTitle(), box->text(), box->icon()});
        box->button(QMessageBox::Ok)->click();
    }

    QTimer m_timer;
};

enum class Fault { NoQueue, NoDefaultQueue, QueueRefusesJobs };

const QString noDefaultPrinterMessage = QStringLiteral(
    "Il bollettino non è stato stampato: non è impostata alcuna stampante predefinita.");
const QString refusedMessage = QStringLiteral(
    "Il bollettino non è stato stampato: la stampante non ha accettato il lavoro di stampa.");

} // namespace

Q_DECLARE_METATYPE(Fault)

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

    void printsChosenLayoutOnDefaultQueue_data();
    void printsChosenLayoutOnDefaultQueue();
    void failureIsReportedAndNothingQueued_data();
    void failureIsReportedAndNothingQueued();

private:
    static void fillSlip(const QString &amount, const QString &account, const QString &documentType);
    static QStringList fieldTexts();
    // Clicks the print button on the active toolbar; true when the slip
    // window has the focus back afterwards.
    static bool clickPrint();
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
    program().slipWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program().slipWindow()));
    QVERIFY(program().toolbar().isVisible());
}

void tst_PrintSpooler::init()
{
    QVERIFY2(m_spooler.deleteAllQueues(), qPrintable(m_spooler.lastError()));
    QVERIFY(m_spooler.queues().isEmpty());
}

void tst_PrintSpooler::cleanupTestCase()
{
    endProgram();
    m_spooler.stop();
    QVERIFY(!m_spooler.isRunning());
}

void tst_PrintSpooler::fillSlip(const QString &amount, const QString &account, const QString &documentType)
{
    const QList<std::pair<SlipField, QString>> texts = {
        {SlipField::PayerName, QStringLiteral("Rossi Mario")},
        {SlipField::PayerAddress, QStringLiteral("Via Roma 1")},
        {SlipField::PayerPostcode, QStringLiteral("00100")},
        {SlipField::PayerCity, QStringLiteral("Roma")},
        {SlipField::Amount, amount},
        {SlipField::AmountInWords, QStringLiteral("quattrocentodiciotto/46")},
        {SlipField::HolderLine1, QStringLiteral("Comune di Roma")},
        {SlipField::HolderLine2, QStringLiteral("Servizio Tributi")},
        {SlipField::HolderLine3, QString()},
        {SlipField::AccountNumber, account},
        {SlipField::Causale, QStringLiteral("Tassa rifiuti 2024")},
        {SlipField::DocumentType, documentType},
    };
    for (const auto &[field, text] : texts)
        program().slipWindow().Text1(field)->setText(text);
}

QStringList tst_PrintSpooler::fieldTexts()
{
    QStringList texts;
    for (int i = 0; i < SlipFieldCount; ++i)
        texts << program().slipWindow().Text1(i)->text();
    return texts;
}

bool tst_PrintSpooler::clickPrint()
{
    program().toolbar().activateWindow();
    if (!QTest::qWaitForWindowActive(&program().toolbar()))
        return false;
    QTest::mouseClick(program().toolbar().Image2(4), Qt::LeftButton);
    return QTest::qWaitFor([] { return program().slipWindow().isActiveWindow(); }, 2000);
}

QStringList tst_PrintSpooler::newJobFiles(const QStringList &before) const
{
    QStringList files = m_spooler.jobFiles();
    for (const QString &file : before)
        files.removeAll(file);
    return files;
}

void tst_PrintSpooler::printsChosenLayoutOnDefaultQueue_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<QStringList>("codeLine");
    QTest::addColumn<QList<double>>("codeLineX");

    QTest::newRow("2 fra: two-frame slip")
        << 1 << "418,46" << "123" << "123"
        << QStringList{"00000418+46>", "00000123<", "123>"} << QList<double>{21.5, 24.4, 27};
    QTest::newRow("prem: pre-marked slip")
        << 0 << "7,5" << "12345" << "896"
        << QStringList{"00000007+5>", "00012345<", "896>"} << QList<double>{16.8, 20.5, 23.2};
}

void tst_PrintSpooler::printsChosenLayoutOnDefaultQueue()
{
    QFETCH(int, option);
    QFETCH(QString, amount);
    QFETCH(QString, account);
    QFETCH(QString, documentType);
    QFETCH(QStringList, codeLine);
    QFETCH(QList<double>, codeLineX);

    QVERIFY2(m_spooler.addQueue(QStringLiteral("other")), qPrintable(m_spooler.lastError()));
    QVERIFY2(m_spooler.addQueue(QStringLiteral("slips"), true), qPrintable(m_spooler.lastError()));
    QTest::mouseClick(program().toolbar().Option1(option), Qt::LeftButton);
    QVERIFY(program().toolbar().Option1(option)->isChecked());
    fillSlip(amount, account, documentType);
    const QStringList fields = fieldTexts();
    const QStringList before = m_spooler.jobFiles();

    MessageBoxCatcher catcher;
    QVERIFY2(clickPrint(), "the focus did not return to the slip window");
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.boxes.value(0).text));
    QCOMPARE(fieldTexts(), fields);

    const QStringList jobs = newJobFiles(before);
    QCOMPARE(jobs.size(), 1);
    const QString shape = pageShapeProblem(readPdfInfo(jobs.first()));
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
    const PdfWords page = readPdfWords(jobs.first());
    for (int i = 0; i < codeLine.size(); ++i) {
        const QString problem = misplacement(page, codeLine[i], codeLineX[i], 9.1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // The job went through the spooler's filters to the default queue's device.
    QVERIFY(QFileInfo(m_spooler.outputFile(QStringLiteral("slips"))).size() > 0);
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(QStringLiteral("other"))));
}

void tst_PrintSpooler::failureIsReportedAndNothingQueued_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("no queue at all") << Fault::NoQueue << noDefaultPrinterMessage;
    QTest::newRow("queues but none is the default") << Fault::NoDefaultQueue << noDefaultPrinterMessage;
    QTest::newRow("default queue refuses jobs") << Fault::QueueRefusesJobs << refusedMessage;
}

void tst_PrintSpooler::failureIsReportedAndNothingQueued()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);

    const QString first = QStringLiteral("first");
    const QString slips = QStringLiteral("slips");
    switch (fault) {
    case Fault::NoQueue:
        break;
    case Fault::NoDefaultQueue:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips), qPrintable(m_spooler.lastError()));
        break;
    case Fault::QueueRefusesJobs:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true) && m_spooler.rejectJobs(slips),
                 qPrintable(m_spooler.lastError()));
        break;
    }
    fillSlip(QStringLiteral("418,46"), QStringLiteral("123"), QStringLiteral("123"));
    const QStringList fields = fieldTexts();
    const QStringList before = m_spooler.jobFiles();

    {
        MessageBoxCatcher catcher;
        QVERIFY2(clickPrint(), "the focus did not return to the slip window");
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, message);
        QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes[0].title, QStringLiteral("tst_print_spooler"));
    }
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    QCOMPARE(newJobFiles(before), QStringList());
    QCOMPARE(fieldTexts(), fields);

    // The program goes on: once the printer is put right, the same click prints,
    // on the default queue.
    switch (fault) {
    case Fault::NoQueue:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true), qPrintable(m_spooler.lastError()));
        break;
    case Fault::NoDefaultQueue:
        QVERIFY2(m_spooler.setDefaultQueue(slips), qPrintable(m_spooler.lastError()));
        break;
    case Fault::QueueRefusesJobs:
        QVERIFY2(m_spooler.acceptJobs(slips), qPrintable(m_spooler.lastError()));
        break;
    }
    {
        MessageBoxCatcher catcher;
        QVERIFY2(clickPrint(), "the focus did not return to the slip window");
        QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.boxes.value(0).text));
    }
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    QCOMPARE(newJobFiles(before).size(), 1);
    QVERIFY(QFileInfo(m_spooler.outputFile(slips)).size() > 0);
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(first)));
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
