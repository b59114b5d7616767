#include "form2.h"

#include "platform/app_info.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/print_service.h"
#include "platform/printer.h"

#include <QApplication>
#include <QEventLoop>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// How long the scheduler may take to name the default printer, and the
// whole hand-over of the page; after that the user is told it does not answer.
constexpr auto ServiceTimeout = 10s;
constexpr auto HandOverTimeout = 15s;
// How long a handed-over job is followed, and how often it is asked after.
constexpr auto JobFollowTime = 60s;
constexpr auto JobPollInterval = 300ms;
constexpr auto JobQueryTimeout = 2s;

const QString notPrinted = QStringLiteral("Il bollettino non è stato stampato: ");

void reportPrintFailure(const QString &reason)
{
    showMessageBox(notPrinted + reason, MessageStyle::Critical, App::EXEName());
}

// Qt's print support keeps shared state of its own: one print at a time uses
// it, even when an abandoned one is still stuck in the spooler.
std::timed_mutex printSupport;

// One print, run on a worker thread from the look-up of the default printer
// to the end of the job. Its signals reach the toolbar on the GUI thread.
class SlipPrintTask : public QObject
{
    Q_OBJECT

public:
    SlipPrintTask(std::optional<SlipType> layout, const SlipFields &fields, const QImage &logo)
        : m_layout(layout)
        , m_fields(fields)
        , m_logo(logo)
    {
    }

    void run();

    // From the GUI thread when the hand-over took too long: true when the
    // task had not decided yet, and so will print nothing.
    bool abandon()
    {
        Phase running = Phase::Running;
        return m_phase.compare_exchange_strong(running, Phase::Abandoned);
    }
    // Once decided(): why nothing was printed, or empty when the page went.
    QString failure() const { return m_failure; }

signals:
    void decided();
    void jobFailed(const QString &reason);

private:
    enum class Phase { Running, Decided, Abandoned };

    // True when the GUI thread still waits for this decision.
    bool decide(const QString &failure)
    {
        m_failure = failure;
        Phase running = Phase::Running;
        const bool waited = m_phase.compare_exchange_strong(running, Phase::Decided);
        emit decided();
        return waited;
    }
    void follow(int job);

    const std::optional<SlipType> m_layout;
    const SlipFields m_fields;
    const QImage m_logo;
    QString m_failure;
    std::atomic<Phase> m_phase = Phase::Running;
};

void SlipPrintTask::run()
{
    using PrintService::Answer;
    const QDeadlineTimer handOver(HandOverTimeout);
    const PrintService::DefaultPrinter printer =
        PrintService::findDefaultPrinter(QDeadlineTimer(ServiceTimeout));
    switch (printer.answer) {
    case Answer::Ok:
        break;
    case Answer::Unreachable:
        decide(QStringLiteral("il servizio di stampa non è raggiungibile."));
        return;
    case Answer::NoAnswer:
        decide(QStringLiteral("il servizio di stampa non risponde."));
        return;
    case Answer::NotFound:
        decide(QStringLiteral("non è impostata alcuna stampante predefinita."));
        return;
    }

    std::unique_lock lock(printSupport, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(handOver.remainingTime()))) {
        decide(QStringLiteral("il servizio di stampa non risponde."));
        return;
    }
    if (m_phase != Phase::Running)
        return;
    {
        QPrinter device(QPrinterInfo::printerInfo(printer.name), QPrinter::HighResolution);
        device.setDocName(App::Title());
        try {
            PrintSlipOn(device, m_layout, m_fields, m_logo);
        } catch (const PrinterError &) {
            // The device failed to begin, or the spooler refused the job:
            // nothing is queued.
            decide(QStringLiteral("la stampante non ha accettato il lavoro di stampa."));
            return;
        }
    }
    lock.unlock();
    if (!m_layout) {
        decide({});
        return;
    }

    // Qt hands the page over and keeps no job id: ours is the newest job of
    // this program's title above the newest one before the print.
    const int job = PrintService::newestJobAfter(printer.name, App::Title(), printer.newestJob,
                                                 QDeadlineTimer(ServiceTimeout));
    if (!decide({})) {
        // The user was told nothing would print: keep it so.
        if (job > 0)
            PrintService::cancelJob(printer.name, job, QDeadlineTimer(ServiceTimeout));
        return;
    }
    if (job > 0)
        follow(job);
}

void SlipPrintTask::follow(int job)
{
    const QDeadlineTimer until(JobFollowTime);
    while (!until.hasExpired() && !QThread::currentThread()->isInterruptionRequested()) {
        const PrintService::JobState state = PrintService::jobState(job, QDeadlineTimer(JobQueryTimeout));
        if (state.state == PrintService::JobState::Completed)
            return;
        if (state.state == PrintService::JobState::Failed) {
            emit jobFailed(state.reason);
            return;
        }
        // Pending, held on a paused queue, printing, or no answer: it may
        // still print, so say nothing.
        QThread::msleep(std::chrono::milliseconds(JobPollInterval).count());
    }
}

// Shows the busy cursor while it lives.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void Form2::PrintSlip(const SlipFields &fields)
{
    // A click while a page is being handed over prints nothing more.
    if (m_handingOver)
        return;

    const std::optional<SlipType> layout = ChosenSlipType(Option1(0)->isChecked(), Option1(1)->isChecked());

    std::shared_ptr<SlipPrintTask> task(new SlipPrintTask(layout, fields, Picture1()->picture()),
                                        [](SlipPrintTask *done) { done->deleteLater(); });
    connect(task.get(), &SlipPrintTask::jobFailed, this, [this](const QString &reason) {
        reportPrintFailure(reason);
        emit focusReturnRequested();
    });
    QThread *worker = QThread::create([task] { task->run(); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_printThreads.removeIf([](const QPointer<QThread> &thread) { return thread.isNull(); });
    m_printThreads.append(worker);

    QString failure;
    {
        const BusyCursor busy;
        m_handingOver = true;
        // Waits in an event loop of its own, so that the window repaints
        // and takes typing, with a bound of its own should the spooler hang
        // where libcups waits unbounded.
        QEventLoop wait;
        connect(task.get(), &SlipPrintTask::decided, &wait, &QEventLoop::quit);
        QTimer::singleShot(HandOverTimeout, &wait, &QEventLoop::quit);
        worker->start();
        wait.exec();
        m_handingOver = false;
        failure = task->abandon() ? QStringLiteral("il servizio di stampa non risponde.") : task->failure();
    }
    if (!failure.isEmpty())
        reportPrintFailure(failure);
}

Form2::~Form2()
{
    stopPrintThreads();
}

void Form2::stopPrintThreads()
{
    // A print still followed, or stuck in a hung spooler, must not outlive
    // the toolbar it reports to.
    for (const QPointer<QThread> &thread : std::as_const(m_printThreads)) {
        if (thread) {
            thread->requestInterruption();
            thread->wait(QDeadlineTimer(HandOverTimeout));
        }
    }
    m_printThreads.clear();
}

#include "form2_print.moc"
