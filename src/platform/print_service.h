#pragma once

// Talking to the CUPS scheduler with bounded waits. libcups' own calls wait
// up to a minute per request for a scheduler that accepts connections but
// does not answer (a stopped or overloaded cupsd); these open their own
// connection and give up at a deadline. All of them may run on any thread.

#include <QDeadlineTimer>
#include <QString>

namespace PrintService {

enum class Answer {
    Ok,          // the scheduler answered
    Unreachable, // nothing listens where the scheduler should be
    NoAnswer,    // it took the connection but did not answer in time
    NotFound,    // it answered, and has no such thing (no default printer)
};

struct DefaultPrinter
{
    Answer answer = Answer::NoAnswer;
    QString name;
    int newestJob = 0; // the highest job id of ours on it so far, or 0
};

// The destination this user prints on by default (lpoptions, LPDEST and
// PRINTER count, as for every CUPS program), and the newest job of ours it
// holds, so that the next one can be told apart.
DefaultPrinter findDefaultPrinter(QDeadlineTimer deadline);

// The id of our newest job on the printer with that title whose id is above
// `after`; 0 when there is none or the scheduler does not answer in time.
int newestJobAfter(const QString &printer, const QString &title, int after, QDeadlineTimer deadline);

// Cancels one job of ours; false when it could not be cancelled in time.
bool cancelJob(const QString &printer, int job, QDeadlineTimer deadline);

struct JobState
{
    enum State {
        Unknown,     // no answer: the job may still print
        MayPrint,    // pending, held or processing
        Completed,
        Failed,      // stopped, aborted or cancelled: it will not print
    };
    State state = Unknown;
    QString reason; // for a failed job, why, in Italian
};

JobState jobState(int job, QDeadlineTimer deadline);

} // namespace PrintService
