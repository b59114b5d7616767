/*
 * Checks a message box as the user would get it. Each data row calls showMessageBox once while a
 * MessageBoxCatcher is alive, then compares the first recorded box by title, text, icon and
 * buttons. The catcher has to exist before the call, and the box has to be recorded by the time
 * the call returns, as nothing waits afterwards.
 */
#include "message_box_catcher.h"
#include "platform/message_box.h"

#include <QMessageBox>
#include <QTest>

class tst_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    void styles_data();
    void styles();
};

void tst_MessageBox::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("expectedIcon");

    QTest::newRow("OK only, no title: the application title")
        << 0 << QString() << "quintavo" << int(QMessageBox::NoIcon);
    QTest::newRow("error icon, own title") << 16 << "tst_message_box" << "tst_message_box"
                                           << int(QMessageBox::Critical);
}

void tst_MessageBox::styles()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, expectedTitle);
    QFETCH(int, expectedIcon);

    MessageBoxCatcher catcher;
    showMessageBox(QStringLiteral("Riga uno\r\n\r\nRiga due"), MessageStyle(style), title);

    QVERIFY(!catcher.seen.isEmpty());
    const SeenBox &seen = catcher.seen.front();
    QCOMPARE(seen.title, expectedTitle);
    // The text must come through unchanged, with its \r\n pairs and the blank line between them.
    QCOMPARE(seen.text, QStringLiteral("Riga uno\r\n\r\nRiga due"));
    QCOMPARE(int(seen.icon), expectedIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
}

QTEST_MAIN(tst_MessageBox)
#include "tst_message_box.moc"
