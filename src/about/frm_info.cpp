#include "frm_info.h"

#include "platform/controls.h"
#include "platform/desktop_window.h"
#include "platform/twips.h"
#include "platform/window_design.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
const QColor green(0, 192, 0);
const QColor blue(0, 0, 255);

enum class Fit {
    AutoSize,       // takes the size of its one-line text
    WrappedCentred, // keeps its box; lines wrapped in it, each centred
};

// Geometry in twips (the design size for an autosize label), fonts in points.
struct LabelDesign {
    const char *name;
    int left, top, width, height;
    const char *caption;
    qreal points;
    QColor text;
    Fit fit;
    bool opaque = false;
    QColor back = black;
};

const LabelDesign labelDesigns[] = {
    {"Label1", 120, 120, 2175, 480, "quintavo: bollettini di c/c postale", 9.75, black,
     Fit::WrappedCentred},
    {"Label2", 4080, 240, 1455, 450, "per Linux e Qt 6", 6.75, black,
     Fit::WrappedCentred},
    {"Label3", 240, 840, 1410, 225, "tel.: non disponibile", 9, red, Fit::AutoSize},
    {"Label8", 240, 2940, 1440, 240, "www.example.org", 9.75, white, Fit::AutoSize, true, red},
    {"Label4", 3720, 2760, 660, 240, "e-mail:", 9.75, green, Fit::AutoSize},
    {"Label5", 3720, 3000, 1440, 240, "info@example.org", 9.75, blue, Fit::AutoSize},
};

struct ImageDesign {
    const char *name;
    int left, top, width, height;
    const char *picture;
    // The window's typed member for the pictures its code changes.
    Image *frm_info::*member = nullptr;
};

} // namespace

frm_info::frm_info()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_info"));
    setFixedSize(Twips::toPixels(5550), Twips::toPixels(3420));
    setBackground(this, black);
    buildDesign();

    centreOnScreen(this);
    m_place = pos();
}

void frm_info::buildDesign()
{
    // Image1 first: it lies behind every other control. Written here, so
    // that its rows may name the window's private members.
    static const ImageDesign imageDesigns[] = {
        {"Image1", 120, 120, 5295, 3135, ":/assets/about_background.png"},
        {"Image5", 2880, 270, 120, 150, ":/assets/about_blink.png", &frm_info::m_image5},
        {"Image6", 3825, 195, 225, 195, ":/assets/about_blink.png", &frm_info::m_image6},
    };
    for (const ImageDesign &design : imageDesigns) {
        auto *image = new Image(this);
        image->setObjectName(QString::fromLatin1(design.name));
        image->setGeometry(Twips::rect(design.left, design.top, design.width, design.height));
        image->setPicture(QImage(QString::fromLatin1(design.picture)));
        if (design.member)
            this->*design.member = image;
    }

    // Plain labels: the wrapped captions must wrap, not be narrowed into one line.
    for (const LabelDesign &design : labelDesigns) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(Twips::rect(design.left, design.top, design.width, design.height));
        label->setFont(arialFont(design.points, true));
        setTextColor(label, design.text);
        if (design.opaque)
            setBackground(label, design.back);
        if (design.fit == Fit::WrappedCentred) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        label->setText(QString::fromUtf8(design.caption));
        if (design.fit == Fit::AutoSize)
            label->adjustSize();
    }

    m_command1 = new QPushButton(QStringLiteral("Torna"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::rect(240, 1080, 495, 255));
    m_command1->setFont(arialFont(6.75, false));
    m_command1->setAutoDefault(false);
    m_command1->setDefault(false);
    m_command1->setFocus();
    connect(m_command1, &QPushButton::clicked, this, &frm_info::Command1Click);

    // Every key reaches the window before the focused control.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(200);
    connect(m_timer2, &QTimer::timeout, this, &frm_info::Timer2Timer);
    m_timer2->start();
}

void frm_info::Command1Click()
{
    // Run once only, even if a click and a key arrive before the object is gone.
    if (m_unloaded)
        return;
    m_unloaded = true;

    // Unload: the window goes now; the object only after the event that got
    // here (its own button's click or key) has been delivered.
    m_timer2->stop();
    hide();
    deleteLater();
    emit closed();
}

bool frm_info::KeyDown(int keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_Escape)
        return false;
    Command1Click();
    return true;
}

void frm_info::Timer2Timer()
{
    m_image5->setHidden(!m_image5->isHidden());
    m_image6->setHidden(!m_image6->isHidden());
}

bool frm_info::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KeyDown(key->key(), key->modifiers()))
            return true;
        // Enter on the focused button clicks it, as on the desktop this
        // window was designed for, though Torna is not the default button.
        if (watched == m_command1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat())
                m_command1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_info::keyPressEvent(QKeyEvent *event)
{
    if (!KeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void frm_info::showEvent(QShowEvent *event)
{
    DesktopWindow::skipTaskbar(this);
    DesktopWindow::forbidMove(this);
    QWidget::showEvent(event);
    // Shown, a window becomes the active one; without that (no window
    // manager, or one that does not focus tool windows) Esc and Torna's
    // keys would go nowhere.
    raise();
    activateWindow();
}

void frm_info::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moved anyway, by a window manager that ignores the hint or by another
    // program: back to its place.
    if (event->pos() != m_place)
        move(m_place);
}

void frm_info::closeEvent(QCloseEvent *event)
{
    // Closed by the desktop (Alt+F4, say), the window must still bring the
    // slip window and the toolbar back, or the program would run on unseen.
    event->ignore();
    Command1Click();
}
