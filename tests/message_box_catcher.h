#pragma once

// Closes every modal dialog that opens while it lives, as a user would, and
// keeps what each one showed: a message box is answered with its OK button
// (or rejected when it has none); any other dialog is noted by its class name
// and closed, so that no test hangs on it.

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct SeenBox
{
    QString title; // for a dialog that is no message box: its class name
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
    qint64 shownAfterMs = 0; // since the catcher was made
    bool isMessageBox = false;

    bool hasOk() const { return buttons.testFlag(QMessageBox::Ok); }
};

class MessageBoxCatcher : public QObject
{
public:
    MessageBoxCatcher();

    QList<SeenBox> seen;

    // Called with each dialog as it is noted, before it is closed.
    std::function<void(const SeenBox &)> onSeen;

private:
    void closeOpenDialog();

    QTimer m_timer;
    QElapsedTimer m_clock;
};
