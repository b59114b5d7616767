/*
 * Builds the toolbar from two small tables and turns its clicks into signals, so that the slip
 * window is touched here only to read its position. The constructor creates the controls once;
 * Load() then fills in the version label, and placeBeside() has to name the slip window before the
 * toolbar can stand next to it. From then on event() places the toolbar again at every show and
 * activation. Clicks on the pictures pass through Image2Click and clicks on the layout choice
 * through Option1Click, and both finish by asking for the focus to go back, except after the end
 * command.
 */
#include "form2.h"

#include "platform/app_info.h"
#include "platform/controls.h"
#include "platform/desktop_window.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/window_design.h"

#include <QCloseEvent>
#include <QEvent>
#include <QRadioButton>

namespace {

const QColor peach(255, 224, 192);
const QColor teal(0, 192, 192);

// Geometry in twips; every picture button is 255 by 255.
struct ButtonDesign {
    int index;
    int left, top;
    const char *toolTip;
    const char *icon;
};

// Rows follow the layout on the window, not the index. The index picks both the slot in m_image2
// and the case in Image2Click, so it must stay unique and within 0 to 4.
const ButtonDesign buttonDesigns[] = {
    {2, 120, 120, "Minimizza Maschera", ":/assets/minimise.png"},
    {3, 480, 120, "Info Autore", ":/assets/about.png"},
    {0, 120, 480, "Chiudi Programa", ":/assets/close.png"},
    {1, 480, 480, "Istruzioni per la compilazione", ":/assets/help.png"},
    {4, 120, 840, "Stampa c/c", ":/assets/print.png"},
};
constexpr int buttonSide = 255;

struct OptionDesign {
    // PrintSlip reads the layout from slots 0 and 1 of m_option1, so this number, not the row's
    // position, decides what a button means.
    int index;
    int left, top, width, height;
    const char *caption;
    const char *toolTip;
    bool chosen;
};

// In tab order.
const OptionDesign optionDesigns[] = {
    {1, 120, 1200, 735, 240, "2 fra", "Conto Corrente 2frame", true},
    {0, 120, 1440, 735, 255, "prem", "Conto Corrente Premarcato", false},
};

QString fillingInstructions()
{
    const QString paragraphs[] = {
        QStringLiteral("Credo che tutti sappiano compilare un c/c postale, quindi non mi soffermerò "
                       "molto sulle modalità di compilazione. Quello che mi preme segnalare è la "
                       "compilazione del campo 'EURO' e del campo 'IMPORTO IN LETTERE'."),
        QStringLiteral("Nel campo 'EURO' immettere l'importo da versare, avendo cura di scrivere la "
                       "parte intera poi una virgola e poi due cifre decimali dopo la virgola: es. "
                       "418,46."),
        QStringLiteral("Nel campo 'IMPORTO IN LETTERE' scrivere per esteso (in lettere) solo la parte "
                       "intera del valore, quindi inserire un simbolo '/' e quindi la parte decimale "
                       "scritta in numeri. Secondo l'esempio sopra, occorre scrivere "
                       "quattrocentodiciotto/46."),
        QStringLiteral("Vi ricordo che nei conti correnti premarcati, NON COMPARE LA CIFRA SCRITTA IN "
                       "LETTERE, ma solo quella numerica."),
    };
    const QString lineBreak = QStringLiteral("\r\n");
    // A blank line sets off the first and the last paragraph; the two about the fields follow each
    // other with a single break.
    return paragraphs[0] + lineBreak + lineBreak + paragraphs[1] + lineBreak + paragraphs[2]
        + lineBreak + lineBreak + paragraphs[3];
}

} // namespace

Form2::Form2()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    // The height leaves room for the version label, which starts at 1800 twips, and the width for
    // the options, which end at 120 + 735 = 855.
    setFixedSize(Twips::toPixels(885), Twips::toPixels(2115));
    setBackground(this, peach);
    // After every command the slip window is the active one; the pictures'
    // tooltips must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    buildDesign();
}

void Form2::buildDesign()
{
    for (const ButtonDesign &design : buttonDesigns) {
        auto *image = new Image(this);
        image->setObjectName(QStringLiteral("Image2(%1)").arg(design.index));
        image->setGeometry(Twips::rect(design.left, design.top, buttonSide, buttonSide));
        image->setToolTip(QString::fromUtf8(design.toolTip));
        image->setPicture(QImage(QString::fromLatin1(design.icon)));
        connect(image, &Image::clicked, this, [this, index = design.index] { Image2Click(index); });
        m_image2[design.index] = image;
    }

    m_picture1 = new Image(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(Twips::rect(480, 840, 255, 255));
    m_picture1->setPicture(QImage(QStringLiteral(":/assets/euro_logo.png")));
    // Hidden explicitly, because showing the toolbar would otherwise show this child too.
    // PrintSlip still takes its picture.
    m_picture1->hide();

    // Both buttons share this window as their parent, so they form one
    // exclusive group.
    QRadioButton *previous = nullptr;
    for (const OptionDesign &design : optionDesigns) {
        auto *option = new QRadioButton(QString::fromUtf8(design.caption), this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(design.index));
        option->setGeometry(Twips::rect(design.left, design.top, design.width, design.height));
        option->setToolTip(QString::fromUtf8(design.toolTip));
        option->setFont(arialFont(8.25, false));
        setTextColor(option, teal);
        // Setting the choice from code does not emit clicked, so building the window asks for no
        // focus return.
        option->setChecked(design.chosen);
        // clicked also comes when the button already chosen is pressed again, so the focus goes
        // back in that case too.
        connect(option, &QRadioButton::clicked, this, [this, index = design.index] { Option1Click(index); });
        m_option1[design.index] = option;
        if (previous)
            setTabOrder(previous, option);
        previous = option;
    }

    m_label1 = new Label(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(Twips::toPixels(120), Twips::toPixels(1800));
    m_label1->setFont(arialFont(6.75, true));
    m_label1->setAutoSize(true);
}

void Form2::Load()
{
    m_label1->setCaption(QStringLiteral("ver. ") + App::Version());
}

void Form2::placeBeside(const QWidget *window)
{
    // Held without ownership: the pointer turns null by itself if the slip window is destroyed
    // first.
    m_slipWindow = window;
    Activate();
}

// Works in twips and converts at the end. With 15 twips to a pixel, a slip window at x = 100 and
// 561 pixels wide gives 1500 + 8415 + 300 = 10215 twips, so the toolbar goes to x = 681. A move of
// the slip window alone does not bring the toolbar along; the next activation does.
void Form2::Activate()
{
    // Show and activation events can arrive before placeBeside() has been called; the toolbar then
    // stays where it is.
    if (!m_slipWindow)
        return;
    const QWidget &slip = *m_slipWindow;
    const int left = Twips::fromPixels(slip.x()) + Twips::fromPixels(slip.width()) + GapTwips;
    const int top = Twips::fromPixels(slip.y());
    move(Twips::toPixels(left), Twips::toPixels(top));
}

void Form2::Image2Click(int index)
{
    switch (index) {
    case 0:
        // Nothing is kept that would need saving: the end is at once, with
        // no focus return after it.
        emit endRequested();
        return;
    case 1:
        showMessageBox(fillingInstructions());
        break;
    case 2:
        // The focus request below still follows; Form1::takeFocus ignores it while the slip window
        // is minimised.
        emit minimiseRequested();
        break;
    case 3:
        emit aboutRequested();
        break;
    case 4:
        emit printRequested();
        break;
    }
    emit focusReturnRequested();
}

// The index is not needed: the radio buttons hold the choice themselves, and PrintSlip asks them
// when it prints.
void Form2::Option1Click(int)
{
    emit focusReturnRequested();
}

bool Form2::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        DesktopWindow::skipTaskbar(this);
    // The base class handles every event first and its result is passed on, so the placement adds
    // to the normal handling and replaces none of it. A show followed by an activation places the
    // toolbar twice, at the same spot if the slip window has not moved.
    const bool result = QWidget::event(event);
    // Shown without being activated (no window manager, or one that does
    // not focus tool windows), the toolbar still has to stand beside the
    // slip window.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Activate();
    return result;
}

void Form2::closeEvent(QCloseEvent *event)
{
    // The toolbar is never unloaded while the program runs: without it the
    // slip could not be printed or the program ended.
    event->ignore();
}
