#pragma once

// Small helpers for the windows' code-built designs.

#include <QColor>
#include <QFont>

class QWidget;

QFont arialFont(qreal points, bool bold);

// Fills the widget's background with the colour (an opaque control or window).
void setBackground(QWidget *widget, const QColor &color);

void setTextColor(QWidget *widget, const QColor &color);

// Moves a top-level window to the centre of the primary screen.
void centreOnScreen(QWidget *window);
