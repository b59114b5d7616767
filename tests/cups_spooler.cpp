/*
 * Runs a cupsd of its own in a temporary folder and drives it through the CUPS command-line tools.
 * start() writes the configuration, launches the process and polls until it answers; after that
 * the queue and job methods each pass through run(), which points a tool at the private socket and
 * turns a bad exit into false plus a text in m_lastError. m_cupsd is null whenever no scheduler is
 * held, so stop() and kill() both leave the object ready for another start(). The failure methods
 * act on the process or its socket directly, without the tools.
 */
#include "cups_spooler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <signal.h>
#include <sys/stat.h>
#include <sys/prctl.h>

namespace {

const QString pdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
// pdfinfo and pdftotext do not serve the scheduler; they read back the files it prints.
const QStringList tools = {
    QStringLiteral("cupsd"),       QStringLiteral("lpadmin"),    QStringLiteral("lpstat"),
    QStringLiteral("cupsreject"),  QStringLiteral("cupsaccept"), QStringLiteral("cancel"),
    QStringLiteral("cupsdisable"), QStringLiteral("pdfinfo"),
    QStringLiteral("pdftotext"),
};

// The administration tools live in sbin, which a normal user's PATH may lack.
QString toolPath(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

bool writeFile(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    // True only when the file opened and the write was accepted; an older file is emptied first,
    // so a second start() writes its configuration afresh.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Mode 0755: others may list and enter the folder, but only the owner may write in it.
constexpr QFile::Permissions readableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

} // namespace

// QTemporaryDir replaces the XXXXXX with a unique ending and lets only the owner in, hence the
// wider permissions set here.
CupsSpooler::CupsSpooler()
    : m_root(QDir::tempPath() + QStringLiteral("/quintavo-cups-XXXXXX"))
{
    // The filters run as user lp and must reach the folder.
    QFile::setPermissions(m_root.path(), readableByAll);
}

CupsSpooler::~CupsSpooler()
{
    // Must come before the members are destroyed: m_root then deletes the folder that cupsd is
    // still writing into.
    stop();
}

QString CupsSpooler::missingTools()
{
    QStringList missing;
    for (const QString &tool : tools) {
        if (toolPath(tool).isEmpty())
            missing << tool;
    }
    if (!QFile::exists(pdfDriver))
        missing << pdfDriver;
    return missing.join(QStringLiteral(", "));
}

QString CupsSpooler::path(const QString &relative) const
{
    return m_root.filePath(relative);
}

QString CupsSpooler::serverName() const
{
    return path(QStringLiteral("cups.sock"));
}

QString CupsSpooler::outputFile(const QString &queue) const
{
    return path(queue + QStringLiteral(".pdf"));
}

bool CupsSpooler::writeConfiguration()
{
    // mkpath also succeeds on a folder that exists, so a restart in the same root passes through
    // here again.
    for (const char *name : {"conf", "spool", "cache", "state", "log"}) {
        const QString folder = path(QString::fromLatin1(name));
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, readableByAll)) {
            m_lastError = QStringLiteral("cannot create ") + folder;
            return false;
        }
    }
    const QString temp = path(QStringLiteral("spool/tmp"));
    // The result needs no check: if the folder is not there, the chmod below fails and reports it.
    QDir().mkpath(temp);
    // Mode 1777: the filters, running as lp, write their temporary files there.
    if (::chmod(QFile::encodeName(temp).constData(), 01777) != 0) {
        m_lastError = QStringLiteral("cannot make ") + temp + QStringLiteral(" writable by all");
        return false;
    }

    const QString files = QStringLiteral(
        "FileDevice Yes\n"
        "ServerRoot %1/conf\n"
        "RequestRoot %1/spool\n"
        "TempDir %1/spool/tmp\n"
        "CacheDir %1/cache\n"
        "StateDir %1/state\n"
        "AccessLog %1/log/access_log\n"
        "ErrorLog %1/log/error_log\n"
        "PageLog %1/log/page_log\n"
        "Printcap %1/printcap\n"
        "ServerBin /usr/lib/cups\n"
        "DataDir /usr/share/cups\n").arg(folder());
    // PreserveJobFiles keeps the documents that jobFiles() lists. The default policy allows every
    // operation without a login, so lpadmin and the other tools never stop to ask for a password.
    const QString scheduler = QStringLiteral(
        "Listen %1\n"
        "Browsing No\n"
        "DefaultShared No\n"
        "PreserveJobFiles Yes\n"
        "LogLevel warn\n"
        "<Location />\n"
        "  Order allow,deny\n"
        "  Allow all\n"
        "</Location>\n"
        "<Policy default>\n"
        "  <Limit All>\n"
        "    Order allow,deny\n"
        "    Allow all\n"
        "  </Limit>\n"
        "</Policy>\n").arg(serverName());
    if (!writeFile(path(QStringLiteral("cups-files.conf")), files)
        || !writeFile(path(QStringLiteral("cupsd.conf")), scheduler)) {
        m_lastError = QStringLiteral("cannot write the configuration into ") + folder();
        return false;
    }
    return true;
}

bool CupsSpooler::start()
{
    if (!m_root.isValid()) {
        m_lastError = QStringLiteral("no temporary folder: ") + m_root.errorString();
        return false;
    }
    if (isRunning())
        return true;
    if (!writeConfiguration())
        return false;

    m_cupsd = std::make_unique<QProcess>();
    // One channel for both outputs, so that the readAll() below also picks up what cupsd writes to
    // its standard error.
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // Should the test die without cleaning up, its scheduler dies with it.
    m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f cupsd stays in the foreground and remains this object's child; otherwise it would
    // fork away and its state and process id would be lost to QProcess.
    m_cupsd->start(toolPath(QStringLiteral("cupsd")),
                   {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                    QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd->waitForStarted(5000)) {
        m_lastError = QStringLiteral("cupsd did not start: ") + m_cupsd->errorString();
        m_cupsd.reset();
        return false;
    }

    // lpstat -r exits with 0 whether or not the scheduler answers.
    const QDeadlineTimer deadline(10000);
    QString status;
    while (!deadline.hasExpired()) {
        if (m_cupsd->state() != QProcess::Running) {
            m_lastError = QStringLiteral("cupsd stopped at start: ")
                + QString::fromLocal8Bit(m_cupsd->readAll());
            // The reason for an early end often stands only in the log, so it is added to what
            // cupsd printed.
            QFile log(path(QStringLiteral("log/error_log")));
            if (log.open(QIODevice::ReadOnly))
                m_lastError += QString::fromLocal8Bit(log.readAll());
            m_cupsd.reset();
            return false;
        }
        // The text decides, not the exit code: "scheduler is not running" does not contain "is
        // running". The match relies on the C locale that run() sets.
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &status)
            && status.contains(QStringLiteral("is running")))
            return true;
        QThread::msleep(20);
    }
    // Replaces what the last failed lpstat left in m_lastError; stop() does not touch it.
    m_lastError = QStringLiteral("cupsd did not answer within 10 s: ") + status;
    stop();
    return false;
}

void CupsSpooler::stop()
{
    if (!m_cupsd)
        return;
    if (m_cupsd->state() != QProcess::NotRunning) {
        // The order of terminate and SIGCONT does not lose the request: SIGTERM stays pending
        // while the process is suspended and takes effect when it continues.
        m_cupsd->terminate();
        // A suspended scheduler gets the signal only once it runs again.
        ::kill(pid_t(m_cupsd->processId()), SIGCONT);
        if (!m_cupsd->waitForFinished(3000)) {
            // SIGKILL is the last resort after 3 s; it cannot be caught or ignored.
            m_cupsd->kill();
            m_cupsd->waitForFinished(3000);
        }
    }
    m_cupsd.reset();
}

bool CupsSpooler::isRunning() const
{
    return m_cupsd && m_cupsd->state() == QProcess::Running;
}

bool CupsSpooler::suspend()
{
    // The :: is needed, since a plain kill would find the member function. A suspended process
    // still counts as Running for QProcess, which is why resume() can pass the same isRunning()
    // test.
    return isRunning() && ::kill(pid_t(m_cupsd->processId()), SIGSTOP) == 0;
}

bool CupsSpooler::resume()
{
    return isRunning() && ::kill(pid_t(m_cupsd->processId()), SIGCONT) == 0;
}

bool CupsSpooler::kill()
{
    if (!isRunning())
        return false;
    // SIGKILL: cupsd gets no chance to remove its socket.
    m_cupsd->kill();
    // Waits for the end so that no half-dead process remains when the QProcess is deleted.
    const bool ended = m_cupsd->waitForFinished(3000);
    m_cupsd.reset();
    // True only if the stale socket is really there, as that is the state a test asks for.
    return ended && QFile::exists(serverName());
}

bool CupsSpooler::removeSocket()
{
    // Removes just the name: cupsd keeps running, but new clients can no longer find it.
    return QFile::remove(serverName());
}

bool CupsSpooler::run(const QString &tool, const QStringList &arguments, QString *output) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the tool to the private scheduler; without it the tool would talk to the machine's
    // own.
    environment.insert(QStringLiteral("CUPS_SERVER"), serverName());
    // Fixed English messages, because start() searches the output for a phrase.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // LPDEST and PRINTER would override the default queue that a test sets.
    environment.remove(QStringLiteral("LPDEST"));
    environment.remove(QStringLiteral("PRINTER"));
    process.setProcessEnvironment(environment);
    process.start(toolPath(tool), arguments);
    // Also false when the tool could not be started at all.
    const bool finished = process.waitForFinished(10000);
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    // Filled on failure too, so a caller can quote what the tool said.
    if (output)
        *output = stdOut;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The message is put together before the kill below, which would change errorString().
        m_lastError = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed: ")
            + (finished ? stdErr + stdOut : process.errorString());
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        return false;
    }
    return true;
}

bool CupsSpooler::addQueue(const QString &name, bool makeDefault, const QString &device,
                           const QStringList &options)
{
    QStringList arguments = {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                             device.isEmpty() ? QStringLiteral("file://") + outputFile(name) : device,
                             QStringLiteral("-P"), pdfDriver};
    for (const QString &option : options)
        arguments << QStringLiteral("-o") << option;
    if (!run(QStringLiteral("lpadmin"), arguments))
        return false;
    // If only setting the default fails, the result is false but the queue exists.
    return !makeDefault || setDefaultQueue(name);
}

bool CupsSpooler::setDevice(const QString &name, const QString &device)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"), device});
}

bool CupsSpooler::pauseQueue(const QString &name)
{
    return run(QStringLiteral("cupsdisable"), {name});
}

bool CupsSpooler::cancelAllJobs(const QString &name)
{
    return run(QStringLiteral("cancel"), {QStringLiteral("-a"), name});
}

bool CupsSpooler::setDefaultQueue(const QString &name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool CupsSpooler::deleteQueue(const QString &name)
{
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}))
        return false;
    // The result is ignored: a queue that never printed has no file.
    QFile::remove(outputFile(name));
    return true;
}

bool CupsSpooler::deleteAllQueues()
{
    // A copy of the names taken beforehand, as each pass removes a queue. The first failure ends
    // the loop and leaves the remaining queues in place.
    const QStringList names = queues();
    for (const QString &name : names) {
        if (!deleteQueue(name))
            return false;
    }
    return true;
}

bool CupsSpooler::rejectJobs(const QString &name)
{
    return run(QStringLiteral("cupsreject"), {name});
}

bool CupsSpooler::acceptJobs(const QString &name)
{
    return run(QStringLiteral("cupsaccept"), {name});
}

QStringList CupsSpooler::queues() const
{
    // "lpstat -e" lists one destination a line and fails when there is none.
    QString output;
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &output))
        return {};
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool CupsSpooler::waitUntilIdle(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString pending;
    // The test comes last, so lpstat is asked at least once, even with a timeout of 0.
    do {
        // Lists the jobs not yet completed, cancelled or aborted.
        if (!run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"),
                                            QStringLiteral("-o")}, &pending))
            return false;
        if (pending.trimmed().isEmpty())
            return true;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    // The number is filled in before the job list is appended, so a % in the list is left as it
    // is.
    m_lastError = QStringLiteral("jobs still pending after %1 ms: ").arg(timeoutMs) + pending;
    return false;
}

QStringList CupsSpooler::jobFiles() const
{
    QDir spool(path(QStringLiteral("spool")));
    // cupsd pads the job number to five digits, as in d00012-001, so sorting by name gives job
    // order. The ending -001 picks the first document of each job.
    QStringList files = spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    for (QString &file : files)
        file = spool.filePath(file);
    return files;
}
