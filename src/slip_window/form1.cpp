#include "form1.h"

#include "platform/app_info.h"
#include "platform/controls.h"
#include "platform/desktop_window.h"
#include "platform/message_box.h"
#include "platform/runtime.h"
#include "platform/twips.h"
#include "platform/window_design.h"
#include "slip/amount_in_words.h"
#include "slip/code_line.h"
#include "slip/field_rules.h"
#include "slip/office_stamp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

#include <algorithm>

namespace {

const QColor red(255, 0, 0);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

// One row of the window design: geometry in twips, fonts in points.
struct LabelDesign {
    const char *name;
    int left, top, width, height;
    const char *caption;
    qreal points;
    bool bold;
    QColor text;
    bool autoSize;
    bool opaque;
    QColor back = white;
    // The window's typed member for the labels its code writes.
    Label *Form1::*member = nullptr;
};

struct FieldDesign {
    SlipField field;
    int left, top, width, height;
};

const char *const header =
    "   CONTI CORRENTI POSTALI  -  Ricevuta di Accredito"
    "                                                                BancoPosta";


// In tab order.
const FieldDesign fieldDesigns[] = {
    {SlipField::AccountNumber, 1680, 600, 1215, 315},
    {SlipField::Amount, 6360, 600, 1935, 315},
    {SlipField::DocumentType, 480, 1200, 735, 315},
    {SlipField::AmountInWords, 4080, 1200, 4215, 315},
    {SlipField::HolderLine1, 120, 1920, 8175, 315},
    {SlipField::HolderLine2, 120, 2280, 8175, 315},
    {SlipField::HolderLine3, 120, 2640, 8175, 315},
    {SlipField::Causale, 120, 3360, 8175, 315},
    {SlipField::PayerName, 4440, 4200, 3855, 315},
    {SlipField::PayerAddress, 3840, 4560, 3135, 315},
    {SlipField::PayerPostcode, 7560, 4560, 735, 315},
    {SlipField::PayerCity, 3600, 4920, 4695, 315},
};

QLine twipsLine(int x1, int y1, int x2, int y2)
{
    return QLine(Twips::toPixels(x1), Twips::toPixels(y1), Twips::toPixels(x2), Twips::toPixels(y2));
}

void setBackColor(TextBox *box, Palette::Color paletteNumber)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Runtime::paletteColor(paletteNumber));
    box->setPalette(palette);
}

} // namespace

Form1::Form1()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_fieldFocus({
          [this](int index) { GotFocus(index); },
          [this](int index) {
              m_messageShown = false;
              LostFocus(index);
              return m_messageShown;
          },
          [this](const QWidget *widget) { return m_pressLeavesField && m_pressLeavesField(widget); },
      })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Conti Correnti Postali"));
    QIcon icon;
    for (const char *file : {":/assets/quintavo.png", ":/assets/quintavo-64.png", ":/assets/quintavo-128.png"})
        icon.addFile(QString::fromLatin1(file));
    setWindowIcon(icon);
    setFixedSize(Twips::toPixels(WidthTwips), Twips::toPixels(HeightTwips));
    setFont(arialFont(9.75, false));
    setBackground(this, white);
    buildDesign();
    connectFieldRules();

    // Centred on the screen from the start, so that the toolbar, shown
    // during the load, already finds the slip window where it will stand.
    centreOnScreen(this);
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
}

void Form1::buildDesign()
{
    // Shapes and lines first: they lie under every other control.
    auto *shape3 = new RectShape(this, red, 2, Qt::SolidLine);
    shape3->setObjectName(QStringLiteral("Shape3"));
    shape3->setGeometry(Twips::rect(0, 0, WidthTwips, HeightTwips));
    auto *shape1 = new RectShape(this, black, 1, Qt::DotLine);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(Twips::rect(240, 4080, 2055, 1095));
    auto *line3 = new LineShape(this, twipsLine(240, 4320, 2280, 4320), black, 1, Qt::DotLine);
    line3->setObjectName(QStringLiteral("Line3"));
    auto *line4 = new LineShape(this, twipsLine(240, 4920, 2280, 4920), black, 1, Qt::SolidLine);
    line4->setObjectName(QStringLiteral("Line4"));
    auto *line1 = new LineShape(this, twipsLine(0, 5760, 8400, 5760), red, 2, Qt::SolidLine);
    line1->setObjectName(QStringLiteral("Line1"));

    auto *image1 = new Image(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(Twips::rect(120, 360, 615, 615));
    image1->setPicture(QImage(QStringLiteral(":/assets/euro_logo.png")));

    // Written here rather than beside the fields' table, so that its rows
    // may name the window's private members.
    static const LabelDesign labelDesigns[] = {
        {"Label1", 0, 0, 8415, 225, header, 9, true, white, false, true, red},
        {"Label17", 960, 600, 555, 225, "nr. C/C", 9, true, red, true, false},
        {"Label8", 5640, 600, 675, 225, "di EURO", 9, true, red, true, false},
        {"Label11", 120, 1200, 225, 225, "TD", 9, true, black, true, false},
        {"Label9", 2160, 1200, 1650, 225, "Importo in LETTERE", 9, true, red, true, false},
        {"Label13", 120, 1680, 1125, 225, "INTESTATO A", 9, true, red, true, false},
        {"Label10", 120, 3120, 810, 225, "CAUSALE", 9, true, red, true, false},
        {"Label2", 2880, 3840, 1140, 225, "ESEGUITO DA", 9, true, red, true, false},
        {"Label3", 3120, 4200, 1215, 165, "Cognome e Nome", 6.75, true, red, true, false},
        {"Label4", 3120, 4560, 615, 165, "Indirizzo", 6.75, true, red, true, false},
        {"Label5", 7080, 4560, 405, 165, "C.A.P.", 6.75, true, red, true, false},
        {"Label6", 3120, 4920, 315, 165, "Città", 6.75, true, red, true, false},
        {"Label23", 360, 4115, 1815, 255, "", 6.75, false, black, false, false, white, &Form1::m_label23},
        {"Label24", 360, 4440, 45, 180, "", 6.75, false, black, true, false, white, &Form1::m_label24},
        {"Label25", 360, 4680, 45, 180, "", 6.75, false, black, true, false, white, &Form1::m_label25},
        {"Label26", 360, 4950, 45, 180, "", 6.75, false, black, true, false, white, &Form1::m_label26},
        {"Label7", 240, 5400, 1845, 150, "BOLLO DELL'UFFICIO POSTALE", 6, true, red, true, false},
        {"Label18", 4080, 5400, 3435, 150, "IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE", 6, true,
         red, true, false},
        {"Label19", 600, 5520, 1050, 150, "codice bancoposta", 6, true, red, true, false},
        {"Label20", 4560, 5520, 870, 150, "importo in euro", 6, true, red, true, false},
        {"Label21", 6120, 5520, 795, 150, "numero conto", 6, true, red, true, false},
        {"Label22", 7440, 5520, 900, 150, "tipo documento", 6, true, red, true, false},
        {"Label15", 4440, 5880, 60, 240, "", 9.75, false, black, true, true, white, &Form1::m_label15},
        {"Label14", 6120, 5880, 60, 240, "", 9.75, false, black, true, true, white, &Form1::m_label14},
        {"Label12", 7680, 5880, 60, 240, "", 9.75, false, black, true, true, white, &Form1::m_label12},
    };

    for (const LabelDesign &design : labelDesigns) {
        auto *label = new Label(this);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setGeometry(Twips::rect(design.left, design.top, design.width, design.height));
        label->setFont(arialFont(design.points, design.bold));
        setTextColor(label, design.text);
        if (design.opaque)
            setBackground(label, design.back);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setCaption(QString::fromUtf8(design.caption));
        label->setAutoSize(design.autoSize);
        if (design.member)
            this->*design.member = label;
    }

    TextBox *previous = nullptr;
    for (const FieldDesign &design : fieldDesigns) {
        auto *box = new TextBox(this);
        const int index = int(design.field);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
        box->setGeometry(Twips::rect(design.left, design.top, design.width, design.height));
        box->setFont(arialFont(8.25, false));
        m_text1[index] = box;
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    Text1(SlipField::DocumentType)->setText(QStringLiteral("123"));
    Text1(SlipField::PayerPostcode)->setMaxLength(5);
    Text1(SlipField::AccountNumber)->setFocus();
}

SlipFields Form1::fields() const
{
    SlipFields fields;
    for (int i = 0; i < SlipFieldCount; ++i)
        fields[SlipField(i)] = Text1(i)->text();
    return fields;
}

void Form1::Load()
{
    setWindowTitle(QStringLiteral("Conti Correnti Postali      [ver. ") + App::Version() + u']');

    const auto draw = [] { return Runtime::randomDraw(); };
    const std::array<QString, 4> stamp = OfficeStamp(draw, Runtime::today());
    m_label23->setCaption(stamp[0]);
    m_label24->setCaption(stamp[1]);
    m_label25->setCaption(stamp[2]);
    m_label26->setCaption(stamp[3]);

    ShowAmountInWords(true);
}

void Form1::ShowAmountInWords(bool visible)
{
    Text1(SlipField::AmountInWords)->setText(QString());
    Text1(SlipField::AmountInWords)->setVisible(visible);
}

void Form1::Resize()
{
    emit minimisedChanged(windowState() & Qt::WindowMinimized);
}

void Form1::setPressLeavesField(std::function<bool(const QWidget *)> pressLeaves)
{
    m_pressLeavesField = std::move(pressLeaves);
}

void Form1::minimise()
{
    // Resize then hides the toolbar.
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

void Form1::takeFocus()
{
    // A minimised slip window keeps its fields' focus; activating it would
    // ask the window manager to restore it.
    if (!isVisible() || isMinimized())
        return;
    raise();
    activateWindow();
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Resize();
}

void Form1::showEvent(QShowEvent *event)
{
    // Shown again after the About window, the window must not come back
    // minimised because it once was.
    if (!isMinimized())
        DesktopWindow::showNormally(this);
    QWidget::showEvent(event);
    if (!m_firstShowDone && !event->spontaneous()) {
        m_firstShowDone = true;
        Resize();
        // The account number has the focus at start, and its rules apply
        // from the first key: ask for the activation rather than wait for a
        // window manager to give it, since there may be none.
        activateWindow();
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing the slip window ends the program, as the toolbar's end command
    // does: the toolbar alone would keep it running with nothing to show.
    event->ignore();
    emit closeRequested();
}

void Form1::connectFieldRules()
{
    for (int i = 0; i < SlipFieldCount; ++i) {
        if (filtersKeys(SlipField(i))) {
            Text1(i)->setKeyPressFilter([this, i](int code) {
                int keyAscii = code;
                KeyPress(i, keyAscii);
                return keyAscii;
            });
        }
    }
    m_fieldFocus.setFields(QList<QWidget *>(m_text1.begin(), m_text1.end()));
    // Application-wide, to see a click on the minimised window.
    qApp->installEventFilter(this);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // With no window manager a minimised window stays on the screen and
    // nothing could restore it; a click on it means the user has it back.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this && isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    return QWidget::eventFilter(watched, event);
}

void Form1::GotFocus(int Index)
{
    setBackColor(Text1(Index), Palette::Yellow);
}

void Form1::KeyPress(int Index, int &KeyAscii)
{
    KeyAscii = keyAfterFilter(SlipField(Index), KeyAscii);
}

void Form1::LostFocus(int Index)
{
    for (TextBox *box : m_text1)
        setBackColor(box, Palette::BrightWhite);
    for (TextBox *box : m_text1) {
        // Rewriting an unchanged text would only lose its undo history.
        const QString trimmed = Runtime::trimBlanks(box->text());
        if (trimmed != box->text())
            box->setText(trimmed);
    }

    switch (SlipField(Index)) {
    case SlipField::Amount:
        CheckAmount();
        break;
    case SlipField::AccountNumber:
        m_label14->setCaption(AccountGroup(Text1(SlipField::AccountNumber)->text()));
        break;
    case SlipField::DocumentType:
        m_label12->setCaption(DocTypeGroup(Text1(SlipField::DocumentType)->text()));
        break;
    default:
        break;
    }
}

void Form1::CheckAmount()
{
    TextBox *amount = Text1(SlipField::Amount);
    const std::optional<QString> formatted = acceptedAmount(amount->text());
    if (!formatted) {
        m_messageShown = true;
        showMessageBox(QStringLiteral("Formato IMPORTO non valido!!!"), MessageStyle::Critical,
                       App::EXEName());
        // The box took the activation with it; give it back, so that the
        // focus is in the field the user moved to.
        if (isVisible() && !isMinimized())
            activateWindow();
        amount->setText(QString());
        return;
    }
    amount->setText(*formatted);
    const QString accepted = amount->text();
    m_label15->setCaption(AmountGroup(accepted));
    WriteAmountInWords(accepted);
}

void Form1::WriteAmountInWords(const QString &amount)
{
    Text1(SlipField::AmountInWords)->setText(AmountInWords(amount));
}
