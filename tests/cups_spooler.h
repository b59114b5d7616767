#pragma once

// A private CUPS scheduler for tests: its own cupsd, started from a temporary
// folder and listening only on a socket inside it, with queues that print
// into files there and every submitted job kept in its spool folder. The
// machine's own CUPS set-up is never read or changed. Point libcups at it by
// putting serverName() into CUPS_SERVER before anything in the process talks
// to CUPS (libcups keeps the first server it sees).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CupsSpooler
{
public:
    CupsSpooler();
    ~CupsSpooler();
    CupsSpooler(const CupsSpooler &) = delete;
    CupsSpooler &operator=(const CupsSpooler &) = delete;

    // Empty when cupsd, its tools, the PDF queue's driver and poppler's tools
    // are all installed; otherwise what is missing.
    static QString missingTools();

    QString serverName() const; // the socket path, for CUPS_SERVER
    QString folder() const { return m_root.path(); }

    // Each returns false and leaves the reason in lastError() on failure.
    bool start();
    // The queue prints into outputFile(name), or on the device given; each
    // option is an lpadmin -o setting, such as printer-error-policy=abort-job.
    bool addQueue(const QString &name, bool makeDefault = false, const QString &device = {},
                  const QStringList &options = {});
    bool setDevice(const QString &name, const QString &device);
    bool cancelAllJobs(const QString &name);
    bool pauseQueue(const QString &name); // cupsdisable: jobs wait
    bool setDefaultQueue(const QString &name);
    bool deleteQueue(const QString &name); // and the file it printed into
    bool deleteAllQueues();
    bool rejectJobs(const QString &name);
    bool acceptJobs(const QString &name);
    bool waitUntilIdle(int timeoutMs = 10000);
    QString lastError() const { return m_lastError; }

    void stop();
    bool isRunning() const;

    // The ways a scheduler fails: it hangs (SIGSTOP; resume() sends SIGCONT),
    // it dies and leaves its socket behind, or its socket goes away while it
    // runs. Nothing may talk to a suspended scheduler through this class.
    bool suspend();
    bool resume();
    bool kill();
    bool removeSocket();

    QStringList queues() const;
    // Paths of the job files kept in the spool folder (d<job>-001), in job order.
    QStringList jobFiles() const;
    // The file a queue made with addQueue() prints into.
    QString outputFile(const QString &queue) const;

private:
    bool run(const QString &tool, const QStringList &arguments, QString *output = nullptr) const;
    bool writeConfiguration();
    QString path(const QString &relative) const;

    QTemporaryDir m_root;
    std::unique_ptr<QProcess> m_cupsd;
    mutable QString m_lastError;
};
