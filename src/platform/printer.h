#pragma once

// The drawing surface the slip is printed on: a QPainter over a QPrinter,
// driven the way the slip layouts are written. Positions and lengths are in
// centimetres from the sheet's top-left corner, font sizes in points, colours
// by palette number. A text is placed by the top-left corner of its line.
// The document begins with the first drawing and ends with endDoc(), which
// hands the page over as one job. A failing device throws PrinterError.
// The device is set to 720 dpi, where every whole-point font size is a whole
// number of device pixels and so prints exact.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>
#include <stdexcept>

class QPrinter;

// Positions, lengths and widths on the page, in centimetres, in single
// precision: the layouts were measured that way, and the printer takes them so.
using Centimetres = float;

class PrinterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Printer
{
public:
    enum PaperSize { A4 = 9 };
    enum Orientation { Landscape = 2 };
    enum ScaleMode { ScaleCentimetres = 7 };
    enum DrawStyle { Solid = 0, Dashed = 1 };

    explicit Printer(QPrinter &device);
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    void setPaperSize(PaperSize size);
    void setOrientation(Orientation orientation);
    void setScaleMode(ScaleMode mode);

    void setFontName(const QString &name);
    void setFontSize(float points);
    void setFontBold(bool bold);
    void setForeColor(int paletteNumber);
    void setDrawWidth(int width);
    void setDrawStyle(DrawStyle style);
    void setCurrentX(Centimetres x);
    void setCurrentY(Centimetres y);

    QString fontName() const { return m_font.family(); }
    float fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_font.bold(); }
    int foreColor() const { return m_foreColor; }
    DrawStyle drawStyle() const { return m_drawStyle; }
    Centimetres currentX() const { return m_currentX; }
    Centimetres currentY() const { return m_currentY; }

    // The sheet's size in centimetres, as the paper and orientation make it.
    double pageWidth() const;
    double pageHeight() const;

    void print(const QString &text);
    // Sets the current position, x first, and prints there.
    void printAt(Centimetres x, Centimetres y, const QString &text);
    Centimetres textWidth(const QString &text) const;
    void line(Centimetres x1, Centimetres y1, Centimetres x2, Centimetres y2, int paletteNumber);
    void filledBox(Centimetres x1, Centimetres y1, Centimetres x2, Centimetres y2, int paletteNumber);
    void paintPicture(const QImage &picture, double x, double y, double width, double height);
    void endDoc();

    bool documentOpen() const { return m_painter.isActive(); }

private:
    QPainter &painter(); // begins the document on first use
    QPointF toDevice(double x, double y) const;
    double dotsPerCentimetre() const;
    QPen pen(int paletteNumber) const;

    QPrinter &m_device;
    QPainter m_painter;
    QFont m_font;
    // The window toolkit's standard size; the layouts set their own before
    // their first text, so it only shows in a text width asked for earlier.
    float m_fontSize = 8.25f;
    int m_foreColor = 0;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = Solid;
    Centimetres m_currentX = 0;
    Centimetres m_currentY = 0;
};
