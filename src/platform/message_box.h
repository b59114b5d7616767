#pragma once

#include <QString>

enum class MessageStyle {
    OkOnly = 0,    // an OK button, no icon
    Critical = 16, // an OK button and the error icon
};

// A modal message box; with no title it bears the application title.
void showMessageBox(const QString &text, MessageStyle style = MessageStyle::OkOnly,
                    const QString &title = QString());
