/*
 * Drives the real slip window and toolbar against a private CUPS scheduler and checks what reaches
 * the spool folder, the queues' output files and the user's message boxes. The cases share one
 * program and one scheduler, so init() mends the scheduler and removes the queues before each
 * case, and the cases fill the slip anew. A case sets up queues, notes the job files already
 * there, clicks print under a MessageBoxCatcher, and compares the job files afterwards. main() has
 * to point libcups at the private scheduler before anything in the process uses it.
 */
#include "running_program.h"
#include "cups_spooler.h"
#include "message_box_catcher.h"
#include "pdf_words.h"

#include "platform/controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Half a millimetre either way: a width of 29.66 cm passes for 29.7, one of 29.60 does not.
constexpr double tolerance = 0.05; // cm

// Empty when the PDF is a single A4 page in landscape.
QString pageShapeProblem(const PdfInfo &info)
{
    // A read error is returned as the problem itself, so callers need to check one string only.
    if (!info.error.isEmpty())
        return info.error;
    // The page size comes in points: 842 x 595 points is about 29.70 x 20.99 cm, within the
    // tolerance of A4 landscape. Portrait fails, as width and height are compared in that order.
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
    // A word that is found twice never passes, even if one copy stands in the right place, because
    // the loop also asks for a single hit. In that case the message lists the places of both
    // copies; with no hit the loop does not run and the message says "nowhere".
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

// Counts how the slip window goes on with its events: a timer that ticks
// every 50 ms, asks for a repaint, and notes the paints and the longest gap
// between two ticks.
class EventWatch : public QObject
{
public:
    // The window must outlive the watch, since the destructor goes back to it to remove the
    // filter.
    explicit EventWatch(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            // A blocked event loop shows up here only once it runs again: if it stands still for
            // 1200 ms, the next tick records a gap of at least 1200. The first gap counts from the
            // start of the clock, as m_lastTick begins at 0.
            longestGapMs = std::max(longestGapMs, now - m_lastTick);
            m_lastTick = now;
            ++ticks;
            // update() only asks for a paint, and Qt may merge several requests into one, so
            // paints can be fewer than ticks.
            m_window->update();
            if (onTick)
                onTick(ticks);
        });
        // The clock has to run before the timer does, because the first tick already reads it.
        m_clock.start();
        m_timer.start(50);
    }
    ~EventWatch() override { m_window->removeEventFilter(this); }

    int ticks = 0;
    int paints = 0;
    qint64 longestGapMs = 0;
    // May stay empty. It gets the tick's number counted from 1, as ticks is raised before the
    // call.
    std::function<void(int)> onTick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to the window; true would swallow the paint that is being
        // counted.
        return false;
    }

private:
    QWidget *m_window;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
};

// Picks the set-up in the first switch of failureIsReportedAndNothingQueued() and the matching
// repair in its second switch, so a new value needs a case in both, and a data row.
enum class Fault {
    NoQueue,
    NoDefaultQueue,
    QueueRefusesJobs,
    SpoolerStopped,
    SocketGone,
    DeviceFails,
    BackendFails,
};

// These messages are compared whole with the text of the box, so a change of wording in the
// program has to be made here as well.
const QString noDefaultPrinterMessage = QStringLiteral(
    "Il bollettino non è stato stampato: non è impostata alcuna stampante predefinita.");
const QString refusedMessage = QStringLiteral(
    "Il bollettino non è stato stampato: la stampante non ha accettato il lavoro di stampa.");
const QString unreachableMessage = QStringLiteral(
    "Il bollettino non è stato stampato: il servizio di stampa non è raggiungibile.");
const QString noAnswerMessage = QStringLiteral(
    "Il bollettino non è stato stampato: il servizio di stampa non risponde.");
const QString stoppedJobMessage = QStringLiteral(
    "Il bollettino non è stato stampato: il servizio di stampa ha fermato il lavoro di stampa.");
const QString cancelledJobMessage = QStringLiteral(
    "Il bollettino non è stato stampato: il lavoro di stampa è stato annullato.");
// The folder does not exist, so the queue can be set up and takes the job, and the failure comes
// only when the output is to be written.
const QString brokenDevice = QStringLiteral("file:/nonexistent/dir/out.pdf");
// The serial backend exits with an error on a port that is not there; a
// queue that aborts the job on such an error, rather than stopping itself
// with the job kept for later, ends the job.
const QString brokenBackend = QStringLiteral("serial:/dev/nonexistent-port");
// The part in brackets is the backend's own error text, which the program is expected to pass on
// to the user word for word.
const QString abortedJobMessage = QStringLiteral(
    "Il bollettino non è stato stampato: il servizio di stampa ha interrotto il lavoro di stampa "
    "per un errore (Unable to open serial port: No such file or directory).");

} // namespace

// Lets QTest hold a Fault in a data column. It has to stand outside the unnamed namespace, as the
// macro specialises a Qt template.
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
    void hungSpoolerLeavesTheWindowAnswering();
    void jobOnAPausedQueueIsNoFailure();

private:
    static void fillSlip(const QString &amount, const QString &account, const QString &documentType);
    static QStringList fieldTexts();
    // Clicks the print button on the active toolbar; true when the slip
    // window has the focus back afterwards.
    static bool clickPrint();
    QStringList newJobFiles(const QStringList &before) const;
    // Starts the scheduler again, with the two queues of the fault tests.
    bool restart(const QString &first, const QString &slips);

    // Not owned: main() creates it before this object, and so it is destroyed after it.
    CupsSpooler &m_spooler;
};

void tst_PrintSpooler::initTestCase()
{
    // Without the tools a developer's run is skipped, but a CI run fails, so that the whole suite
    // cannot drop out there unnoticed.
    const QString missing = CupsSpooler::missingTools();
    if (!missing.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(QStringLiteral("CI must install CUPS and poppler; missing: ") + missing));
        QSKIP(qPrintable(QStringLiteral("a private CUPS spooler needs what is missing here: ") + missing));
    }
    QVERIFY2(m_spooler.start(), qPrintable(m_spooler.lastError()));
    program().slipWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program().slipWindow()));
    // Only the slip window is shown above; the toolbar is expected to appear along with it.
    QVERIFY(program().toolbar().isVisible());
}

void tst_PrintSpooler::init()
{
    // A case that failed half-way may have left the scheduler suspended,
    // dead or without its socket.
    m_spooler.resume();
    // A scheduler can be running without its socket, which is how the SocketGone case leaves it,
    // so both are checked. stop() comes before start() because the old process may still be there.
    if (!m_spooler.isRunning() || !QFileInfo::exists(m_spooler.serverName())) {
        m_spooler.stop();
        QVERIFY2(m_spooler.start(), qPrintable(m_spooler.lastError()));
    }
    // Cases use the same queue names again, and the NoQueue case depends on finding none.
    QVERIFY2(m_spooler.deleteAllQueues(), qPrintable(m_spooler.lastError()));
    QVERIFY(m_spooler.queues().isEmpty());
}

void tst_PrintSpooler::cleanupTestCase()
{
    // The program ends first, so that it is not left running against a scheduler that has gone.
    endProgram();
    m_spooler.stop();
    QVERIFY(!m_spooler.isRunning());
}

void tst_PrintSpooler::fillSlip(const QString &amount, const QString &account, const QString &documentType)
{
    // The empty HolderLine3 is written too, which clears whatever the field held. In the same way
    // the Causale text replaces what an earlier case typed into it.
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
    // The texts stand in the order of the field index, so a caller can reach one with
    // int(SlipField::...), as the hung spooler case does.
    QStringList texts;
    for (int i = 0; i < SlipFieldCount; ++i)
        texts << program().slipWindow().Text1(i)->text();
    return texts;
}

bool tst_PrintSpooler::clickPrint()
{
    // The toolbar is made active first, so that an active slip window at the end is the result of
    // the click and not a state left from before.
    program().toolbar().activateWindow();
    if (!QTest::qWaitForWindowActive(&program().toolbar()))
        return false;
    QTest::mouseClick(program().toolbar().Image2(4), Qt::LeftButton);
    // Runs the event loop while it waits, up to 2 seconds. True says nothing about the job, which
    // may reach the spooler later or fail.
    return QTest::qWaitFor([] { return program().slipWindow().isActiveWindow(); }, 2000);
}

QStringList tst_PrintSpooler::newJobFiles(const QStringList &before) const
{
    // Takes the earlier names away from the present ones: with a before and a, b now, the result
    // is b. A file that has vanished since is simply not counted.
    QStringList files = m_spooler.jobFiles();
    for (const QString &file : before)
        files.removeAll(file);
    return files;
}

bool tst_PrintSpooler::restart(const QString &first, const QString &slips)
{
    // The && chain below stops at the first step that fails, so lastError() can still tell the
    // caller about that step.
    m_spooler.stop();
    // A scheduler killed at once may not have saved its queues: make them anew.
    return m_spooler.start() && m_spooler.deleteAllQueues() && m_spooler.addQueue(first)
        && m_spooler.addQueue(slips, true);
}

void tst_PrintSpooler::printsChosenLayoutOnDefaultQueue_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<QStringList>("codeLine");
    QTest::addColumn<QList<double>>("codeLineX");

    // The whole part of the amount and the account number are filled up with zeros to eight
    // digits: 418,46 becomes 00000418+46> and 123 becomes 00000123<. The positions are the left
    // edges of the three words in cm.
    QTest::newRow("2 fra: two-frame slip")
        << 1 << "418,46" << "123" << "123"
        << QStringList{"00000418+46>", "00000123<", "123>"} << QList<double>{21.5, 24.4, 27};
    // The decimals are not filled up: 7,5 gives 00000007+5>, not +50.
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

    // The second queue is there to catch a job sent to the wrong place: it would leave an output
    // file, which the last check looks for.
    QVERIFY2(m_spooler.addQueue(QStringLiteral("other")), qPrintable(m_spooler.lastError()));
    QVERIFY2(m_spooler.addQueue(QStringLiteral("slips"), true), qPrintable(m_spooler.lastError()));
    QTest::mouseClick(program().toolbar().Option1(option), Qt::LeftButton);
    QVERIFY(program().toolbar().Option1(option)->isChecked());
    fillSlip(amount, account, documentType);
    // Read after filling and compared after printing, to prove that printing leaves the slip's
    // fields as they were.
    const QStringList fields = fieldTexts();
    const QStringList before = m_spooler.jobFiles();

    MessageBoxCatcher catcher;
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(clickPrint(), "the focus did not return to the slip window");
    // The focus can return before the job is in the spool folder, so the file is waited for rather
    // than expected at once.
    QTRY_VERIFY_WITH_TIMEOUT(!newJobFiles(before).isEmpty(), 10000);
    qInfo("click to job in the spool folder: %lld ms", clock.elapsed());
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    // value(0) gives an empty entry when nothing was caught, where an index would be out of range;
    // the message may be evaluated even when the check passes.
    QVERIFY2(catcher.seen.isEmpty(), qPrintable(catcher.seen.value(0).text));
    QCOMPARE(fieldTexts(), fields);

    const QStringList jobs = newJobFiles(before);
    // One click must make one job. The job file itself is then read as a PDF, before the filters
    // change anything.
    QCOMPARE(jobs.size(), 1);
    const QString shape = pageShapeProblem(readPdfInfo(jobs.first()));
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
    const PdfWords page = readPdfWords(jobs.first());
    for (int i = 0; i < codeLine.size(); ++i) {
        // The three parts of the code line share one height, 9.1 cm from the top, and differ only
        // in x.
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
    QTest::addColumn<int>("jobsKept"); // jobs the spooler took in, though none printed

    QTest::newRow("no queue at all") << Fault::NoQueue << noDefaultPrinterMessage << 0;
    QTest::newRow("queues but none is the default") << Fault::NoDefaultQueue << noDefaultPrinterMessage << 0;
    QTest::newRow("default queue refuses jobs") << Fault::QueueRefusesJobs << refusedMessage << 0;
    QTest::newRow("spooler stopped, its socket left") << Fault::SpoolerStopped << unreachableMessage << 0;
    QTest::newRow("spooler's socket gone") << Fault::SocketGone << unreachableMessage << 0;
    // In the last two rows the spooler has accepted the job before the fault shows, so one job
    // file remains although nothing prints. In the rows above the print fails before a job exists.
    QTest::newRow("device fails after the job is taken") << Fault::DeviceFails << stoppedJobMessage << 1;
    QTest::newRow("backend fails after the job is taken") << Fault::BackendFails << abortedJobMessage << 1;
}

void tst_PrintSpooler::failureIsReportedAndNothingQueued()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(int, jobsKept);

    const QString first = QStringLiteral("first");
    const QString slips = QStringLiteral("slips");
    switch (fault) {
    case Fault::NoQueue:
        // Nothing to do: init() has already removed the queues.
        break;
    case Fault::NoDefaultQueue:
        // Neither call passes the default flag, so two working queues exist and still there is no
        // default.
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips), qPrintable(m_spooler.lastError()));
        break;
    case Fault::QueueRefusesJobs:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true) && m_spooler.rejectJobs(slips),
                 qPrintable(m_spooler.lastError()));
        break;
    case Fault::SpoolerStopped:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true), qPrintable(m_spooler.lastError()));
        QVERIFY(m_spooler.kill());
        break;
    case Fault::SocketGone:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true), qPrintable(m_spooler.lastError()));
        // The scheduler goes on running here; only the way to reach it is taken away.
        QVERIFY(m_spooler.removeSocket());
        break;
    case Fault::DeviceFails:
        QVERIFY2(m_spooler.addQueue(first) && m_spooler.addQueue(slips, true, brokenDevice),
                 qPrintable(m_spooler.lastError()));
        break;
    case Fault::BackendFails:
        QVERIFY2(m_spooler.addQueue(first)
                     && m_spooler.addQueue(slips, true, brokenBackend,
                                           {QStringLiteral("printer-error-policy=abort-job")}),
                 qPrintable(m_spooler.lastError()));
        break;
    }
    fillSlip(QStringLiteral("418,46"), QStringLiteral("123"), QStringLiteral("123"));
    const QStringList fields = fieldTexts();
    // Taken after the set-up and right before the click, so that only this click's job counts as
    // new.
    const QStringList before = m_spooler.jobFiles();

    {
        MessageBoxCatcher catcher;
        QVERIFY2(clickPrint(), "the focus did not return to the slip window");
        // A job that fails in the spooler is reported once it fails.
        QTRY_VERIFY_WITH_TIMEOUT(!catcher.seen.isEmpty(), 15000);
        // One failure must give one box, not one for each attempt or state change.
        QCOMPARE(catcher.seen.size(), 1);
        QCOMPARE(catcher.seen[0].text, message);
        QCOMPARE(catcher.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.seen[0].title, QStringLiteral("tst_print_spooler"));
    }
    QCOMPARE(newJobFiles(before).size(), jobsKept);
    // Queue names repeat from case to case, so this also relies on the output of earlier cases
    // being gone.
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(slips)));
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(first)));
    QCOMPARE(fieldTexts(), fields);
    // The new baseline for the second click. A job kept from the failure is part of it: with job 1
    // kept and job 2 added, newJobFiles(kept) gives one.
    const QStringList kept = m_spooler.jobFiles();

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
    case Fault::SpoolerStopped:
    case Fault::SocketGone:
        // Both faults leave a scheduler that cannot be reached, so it is started anew and the
        // queues are made again.
        QVERIFY2(restart(first, slips), qPrintable(m_spooler.lastError()));
        break;
    case Fault::DeviceFails:
    case Fault::BackendFails:
        // The kept job is cancelled before the device is put right. Otherwise it could print as
        // well, and the output file would no longer prove that the second click printed.
        QVERIFY2(m_spooler.cancelAllJobs(slips)
                     && m_spooler.setDevice(slips, QStringLiteral("file://") + m_spooler.outputFile(slips)),
                 qPrintable(m_spooler.lastError()));
        break;
    }
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    {
        // A fresh catcher, as the first one holds the box of the failure and this list has to stay
        // empty.
        MessageBoxCatcher catcher;
        QVERIFY2(clickPrint(), "the focus did not return to the slip window");
        QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
        // Time for a failure of the job to be reported.
        QTest::qWait(1000);
        QVERIFY2(catcher.seen.isEmpty(), qPrintable(catcher.seen.value(0).text));
    }
    QCOMPARE(newJobFiles(kept).size(), 1);
    QVERIFY(QFileInfo(m_spooler.outputFile(slips)).size() > 0);
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(first)));
}

// The spooler takes the connection and never answers: the window goes on
// with its events and takes typing, the user hears that the service does not answer, a
// second click meanwhile starts nothing, and nothing prints, not even once
// the spooler answers again; then the next print goes through.
void tst_PrintSpooler::hungSpoolerLeavesTheWindowAnswering()
{
    const QString slips = QStringLiteral("slips");
    QVERIFY2(m_spooler.addQueue(QStringLiteral("first")) && m_spooler.addQueue(slips, true),
             qPrintable(m_spooler.lastError()));
    fillSlip(QStringLiteral("418,46"), QStringLiteral("123"), QStringLiteral("123"));
    const QStringList fields = fieldTexts();
    const QStringList before = m_spooler.jobFiles();
    // Done while the scheduler still answers, so that the click further down starts from a settled
    // window.
    program().toolbar().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program().toolbar()));

    // If a check fails before resume() is reached, init() of the next case wakes the scheduler.
    QVERIFY(m_spooler.suspend());
    {
        MessageBoxCatcher catcher;
        EventWatch watch(&program().slipWindow());
        watch.onTick = [](int tick) {
            // Tick 20 comes about 1 second after the start and tick 40 about 2 seconds (40 x 50
            // ms), both well inside the 9 seconds the message takes at least. So the second click
            // and the typing fall into the wait.
            if (tick == 20)
                QTest::mouseClick(program().toolbar().Image2(4), Qt::LeftButton);
            if (tick == 40)
                QTest::keyClicks(program().slipWindow().Text1(SlipField::Causale), QStringLiteral(" saldo"));
        };
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(program().toolbar().Image2(4), Qt::LeftButton);
        // The macro keeps running the event loop, so the watch's timer ticks on while the test
        // waits.
        QTRY_VERIFY_WITH_TIMEOUT(!catcher.seen.isEmpty(), 30000);
        const qint64 toMessage = catcher.seen[0].shownAfterMs;
        qInfo("hung spooler: click to message %lld ms, %d ticks, longest gap %lld ms, %d paints",
              toMessage, watch.ticks, watch.longestGapMs, watch.paints);
        // Comes before the comparisons because a failed one returns from the function and would
        // leave the scheduler suspended.
        QVERIFY(m_spooler.resume());

        // Two clicks and one box: the second click has not started a print of its own.
        QCOMPARE(catcher.seen.size(), 1);
        QCOMPARE(catcher.seen[0].text, noAnswerMessage);
        QCOMPARE(catcher.seen[0].icon, QMessageBox::Critical);
        // The lower bound shows that the program really waited for an answer, the upper one that
        // the user is not left without news for long.
        QVERIFY2(toMessage >= 9000 && toMessage <= 16000, qPrintable(QString::number(toMessage)));
        QVERIFY2(watch.longestGapMs < 1000, qPrintable(QString::number(watch.longestGapMs)));
        // 9 seconds hold 180 ticks of 50 ms; half of them, 90, is enough, which leaves room for a
        // slow machine. It also proves that ticks 20 and 40 were reached.
        QVERIFY(watch.ticks >= 9000 / 50 / 2);
        QVERIFY(watch.paints >= 9000 / 50 / 2);
        QVERIFY(watch.ticks > 20);
    }
    // The typing went into the field; nothing else changed.
    QStringList typed = fields;
    // Expects the typed text at the end of the field, after what fillSlip() wrote.
    typed[int(SlipField::Causale)] += QStringLiteral(" saldo");
    QCOMPARE(fieldTexts(), typed);
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    // The awakened scheduler could still take up the request it was holding, so a late job gets a
    // second more to appear before the check that there is none.
    QTest::qWait(1000);
    QCOMPARE(newJobFiles(before), QStringList());

    MessageBoxCatcher catcher;
    QVERIFY2(clickPrint(), "the focus did not return to the slip window");
    QVERIFY2(m_spooler.waitUntilIdle(), qPrintable(m_spooler.lastError()));
    QVERIFY2(catcher.seen.isEmpty(), qPrintable(catcher.seen.value(0).text));
    // Still counted from before the first click: three clicks in this case, one job.
    QCOMPARE(newJobFiles(before).size(), 1);
    QVERIFY(QFileInfo(m_spooler.outputFile(slips)).size() > 0);
}

// A queue the user paused holds the job: it may print later, so the program
// says nothing until the job is cancelled.
void tst_PrintSpooler::jobOnAPausedQueueIsNoFailure()
{
    const QString slips = QStringLiteral("slips");
    QVERIFY2(m_spooler.addQueue(slips, true) && m_spooler.pauseQueue(slips), qPrintable(m_spooler.lastError()));
    fillSlip(QStringLiteral("418,46"), QStringLiteral("123"), QStringLiteral("123"));
    const QStringList before = m_spooler.jobFiles();
    MessageBoxCatcher catcher;
    QVERIFY2(clickPrint(), "the focus did not return to the slip window");
    // The job must reach the spool folder, or the silence checked next would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(newJobFiles(before).size(), 1, 10000);
    QTest::qWait(2000);
    QVERIFY2(catcher.seen.isEmpty(), qPrintable(catcher.seen.value(0).text));
    QVERIFY(!QFileInfo::exists(m_spooler.outputFile(slips)));

    // Once cancelled the job will not print, and the user hears so.
    QVERIFY2(m_spooler.cancelAllJobs(slips), qPrintable(m_spooler.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(!catcher.seen.isEmpty(), 5000);
    // The same catcher serves both halves: empty while the job is held, one box after the
    // cancelling.
    QCOMPARE(catcher.seen.size(), 1);
    QCOMPARE(catcher.seen[0].text, cancelledJobMessage);
}

int main(int argc, char *argv[])
{
    // libcups reads these once, at its first use in the process.
    CupsSpooler spooler;
    // The server name has to be known as soon as the spooler is constructed, since the scheduler
    // itself is started only in initTestCase().
    qputenv("CUPS_SERVER", spooler.serverName().toLocal8Bit());
    // CUPS takes a default printer from these variables. One set in the user's session could name
    // a queue that is not here and upset the cases about the default queue.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    tst_PrintSpooler test(spooler);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_spooler.moc"
