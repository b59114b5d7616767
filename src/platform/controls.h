#pragma once

// The few window controls the designs need beyond plain Qt widgets: a text
// box whose keystrokes and pasted text pass through a character filter, a
// label that can size itself to its caption, a clickable picture, and the
// rectangle and line shapes drawn on a window's background.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    // Given a typed character's code, returns the code the box receives;
    // 13 (Enter) inserts nothing.
    using KeyPressFilter = std::function<int(int)>;

    explicit TextBox(QWidget *parent = nullptr);

    void setKeyPressFilter(KeyPressFilter filter);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString filtered(const QString &text) const;
    void pasteFiltered(const QString &text);

    KeyPressFilter m_filter;
};

class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setAutoSize(bool autoSize);
    void setCaption(const QString &caption);

private:
    bool m_autoSize = false;
};

// A picture stretched to its control; reports clicks.
class Image : public QLabel
{
    Q_OBJECT

public:
    explicit Image(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_pressed = false;
};

// A rectangle's border, drawn inside the control's own geometry.
class RectShape : public QWidget
{
    Q_OBJECT

public:
    RectShape(QWidget *parent, const QColor &color, int width, Qt::PenStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_width;
    Qt::PenStyle m_style;
};

// A horizontal or vertical line from (x1, y1) to (x2, y2), in the parent's pixels.
class LineShape : public QWidget
{
    Q_OBJECT

public:
    LineShape(QWidget *parent, QLine line, const QColor &color, int width, Qt::PenStyle style);

    QLine line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;
    QColor m_color;
    int m_width;
    Qt::PenStyle m_style;
};
