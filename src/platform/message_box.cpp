/*
 * Shows a plain-text box with an OK button and blocks until it closes; markup in the text appears
 * literally.
 */
#include "message_box.h"

#include "app_info.h"

#include <QMessageBox>

void showMessageBox(const QString &text, MessageStyle style, const QString &title)
{
    const QMessageBox::Icon icon =
        style == MessageStyle::Critical ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, title.isEmpty() ? App::Title() : title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
