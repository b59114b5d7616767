/*
 * Talks to the CUPS scheduler on behalf of the printing code: finds the default printer, finds a
 * job just submitted, cancels a job and reports its state. Each public function opens its own
 * Connection, bounded by the caller's deadline, and closes it on return. The deadline covers both
 * connecting and the waits inside requests. Failures come back as values, not exceptions: an
 * Answer, 0, false or an unchanged JobState.
 */
#include "print_service.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace PrintService {

namespace {

// Called by libcups each time a wait on the connection runs out: go on
// waiting until the deadline, then give up.
int keepWaiting(http_t *, void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1;
}

struct HttpClose
{
    void operator()(http_t *http) const { httpClose(http); }
};

class Connection
{
public:
    explicit Connection(const QDeadlineTimer &deadline)
        : m_deadline(deadline)
    {
        // An expired deadline leaves 0, which is raised to 1 millisecond; 90000 is cut to 60000.
        // The connection may still be null afterwards, so users test get() first.
        const int msec = int(std::clamp<qint64>(m_deadline.remainingTime(), 1, 60000));
        m_http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  msec, nullptr));
        if (m_http)
            httpSetTimeout(m_http.get(), 0.2, keepWaiting, &m_deadline);
    }

    http_t *get() const { return m_http.get(); }
    bool expired() const { return m_deadline.hasExpired(); }

    // What a failed request means: the scheduler did not answer in time,
    // or it went away.
    Answer failure() const { return expired() ? Answer::NoAnswer : Answer::Unreachable; }

private:
    // Declared before m_http so that it is destroyed after it: libcups holds this address as long
    // as the connection is open. For the same reason a Connection must stay where it was built.
    QDeadlineTimer m_deadline; // its address is handed to libcups
    std::unique_ptr<http_t, HttpClose> m_http;
};

// Our newest job's id on the printer, among those with the title (any title
// when it is empty); 0 when there is none.
int newestJob(http_t *http, const char *printer, const QByteArray &title, int after)
{
    cups_job_t *jobs = nullptr;
    // The 1 limits the list to the current user's jobs. A failure gives a count of -1, so the loop
    // is skipped and the result is 0, as for an empty list.
    const int count = cupsGetJobs2(http, &jobs, printer, 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i) {
        // No order of the list is assumed: with after = 40, the jobs 39, 42 and 41 give 42.
        if (jobs[i].id > after && jobs[i].id > newest && (title.isEmpty() || title == jobs[i].title))
            newest = jobs[i].id;
    }
    cupsFreeJobs(count, jobs);
    return newest;
}

QString failureReason(ipp_jstate_t state, const char *message)
{
    QString reason;
    switch (state) {
    case IPP_JSTATE_STOPPED:
        reason = QStringLiteral("il servizio di stampa ha fermato il lavoro di stampa");
        break;
    case IPP_JSTATE_CANCELED:
        reason = QStringLiteral("il lavoro di stampa è stato annullato");
        break;
    // Reached for aborted jobs, as jobState() asks only about stopped, cancelled and aborted ones.
    default:
        reason = QStringLiteral("il servizio di stampa ha interrotto il lavoro di stampa per un errore");
        break;
    }
    // The scheduler's own words, when it gives any, tell the administrator
    // what to look at.
    const QString detail = QString::fromUtf8(message ? message : "").trimmed();
    if (!detail.isEmpty())
        reason += QStringLiteral(" (") + detail + QLatin1Char(')');
    return reason + QLatin1Char('.');
}

} // namespace

DefaultPrinter findDefaultPrinter(QDeadlineTimer deadline)
{
    DefaultPrinter found;
    const Connection connection(deadline);
    if (!connection.get()) {
        found.answer = connection.expired() ? Answer::NoAnswer : Answer::Unreachable;
        return found;
    }
    // A null name asks for the user's or the system's default printer.
    cups_dest_t *dest = cupsGetNamedDest(connection.get(), nullptr, nullptr);
    if (!dest) {
        // Not found is believed only while time remains; after the deadline the failure is
        // reported as no answer.
        found.answer = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND && !connection.expired()
            ? Answer::NotFound
            : connection.failure();
        return found;
    }
    // Copied before the destination that owns the string is freed.
    found.name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    found.newestJob = newestJob(connection.get(), found.name.toUtf8().constData(), {}, 0);
    // A job id of 0 can mean no jobs or a failed request, so the library's last status decides.
    // The name stays filled in even when the answer is a failure.
    found.answer = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE ? Answer::Ok : connection.failure();
    return found;
}

// The result is 0 both when no job matches and when the scheduler cannot be reached.
int newestJobAfter(const QString &printer, const QString &title, int after, QDeadlineTimer deadline)
{
    const Connection connection(deadline);
    if (!connection.get())
        return 0;
    return newestJob(connection.get(), printer.toUtf8().constData(), title.toUtf8(), after);
}

bool cancelJob(const QString &printer, int job, QDeadlineTimer deadline)
{
    const Connection connection(deadline);
    // The final 0 cancels the job without purging its record from the scheduler.
    return connection.get()
        && cupsCancelJob2(connection.get(), printer.toUtf8().constData(), job, 0) == IPP_STATUS_OK;
}

JobState jobState(int job, QDeadlineTimer deadline)
{
    JobState result;
    const Connection connection(deadline);
    if (!connection.get())
        return result;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The URI only names the job; the request itself travels over the connection opened above.
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    static const char *const wanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest() frees the request whether or not it succeeds, so only the response is left
    // to delete.
    ipp_t *response = cupsDoRequest(connection.get(), request, "/");
    if (!response)
        return result;
    ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t *message = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT);
    if (state) {
        const auto value = ipp_jstate_t(ippGetInteger(state, 0));
        // A missing state, or a value not listed here, leaves the result as it was constructed.
        switch (value) {
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING:
            result.state = JobState::MayPrint;
            break;
        case IPP_JSTATE_COMPLETED:
            result.state = JobState::Completed;
            break;
        case IPP_JSTATE_STOPPED:
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            result.state = JobState::Failed;
            result.reason = failureReason(value, message ? ippGetString(message, 0, nullptr) : nullptr);
            break;
        }
    }
    // The message text belongs to the response, so the response goes only after failureReason()
    // has copied it.
    ippDelete(response);
    return result;
}

} // namespace PrintService
