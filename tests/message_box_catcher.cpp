/*
 * Polls every 10 ms for an active modal widget, records it in seen and then dismisses it. The
 * timer also fires inside the dialog's own event loop, which is what lets it end a blocking
 * exec().
 */
#include "message_box_catcher.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxCatcher::MessageBoxCatcher()
{
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCatcher::closeOpenDialog);
    m_timer.start(10);
}

void MessageBoxCatcher::closeOpenDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    SeenBox noted;
    noted.shownAfterMs = m_clock.elapsed();
    if (!box) {
        noted.title = QString::fromLatin1(modal->metaObject()->className());
        seen.append(noted);
        if (onSeen)
            onSeen(noted);
        modal->close();
        return;
    }
    noted.isMessageBox = true;
    noted.title = box->windowTitle();
    noted.text = box->text();
    noted.icon = box->icon();
    noted.buttons = box->standardButtons();
    noted.buttonCount = box->buttons().size();
    // Recorded before the click, because closing hands control back to the code that opened the
    // box.
    seen.append(noted);
    if (onSeen)
        onSeen(noted);
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}
