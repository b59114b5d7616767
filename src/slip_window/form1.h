#pragma once

// The slip window: an on-screen replica of the slip's credit part, with the
// twelve fields Text1(0..11) indexed by SlipField. Their texts are the slip's
// data; fields() hands them out as a value for printing.
//
// The field rules are the handlers GotFocus, KeyPress and LostFocus, shared by
// the twelve fields and told the field by its index. FieldFocus tells them
// when the user enters and leaves a field, a mouse press on the toolbar
// included.

#include "field_focus.h"
#include "slip/slip_field.h"

#include <QWidget>

#include <array>
#include <functional>

class Label;
class TextBox;

class Form1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WidthTwips = 8415;
    static constexpr int HeightTwips = 6450;

    Form1();
    ~Form1() override;

    TextBox *Text1(int index) const { return m_text1.at(index); }
    TextBox *Text1(SlipField field) const { return Text1(int(field)); }
    // The twelve fields' texts as they stand now.
    SlipFields fields() const;

    // Sets the caption and the stamp texts and empties the amount in words;
    // the toolbar is shown before it.
    void Load();
    // Which mouse presses outside this window leave the field that has the
    // focus before they go on (those on the toolbar's commands).
    void setPressLeavesField(std::function<bool(const QWidget *)> pressLeaves);

    void minimise();
    // Gives this window the focus, unless it is hidden or minimised.
    void takeFocus();

signals:
    // The window was minimised or came back from it; also at its first showing.
    void minimisedChanged(bool minimised);
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();

    void Resize();
    void ShowAmountInWords(bool visible);

    void connectFieldRules();

    void GotFocus(int Index);
    void KeyPress(int Index, int &KeyAscii);
    void LostFocus(int Index);
    void CheckAmount();
    void WriteAmountInWords(const QString &amount);

    std::array<TextBox *, SlipFieldCount> m_text1{};
    // The code-line values and the office-stamp lines.
    Label *m_label15 = nullptr;
    Label *m_label14 = nullptr;
    Label *m_label12 = nullptr;
    Label *m_label23 = nullptr;
    Label *m_label24 = nullptr;
    Label *m_label25 = nullptr;
    Label *m_label26 = nullptr;
    bool m_firstShowDone = false;
    bool m_messageShown = false;
    std::function<bool(const QWidget *)> m_pressLeavesField;
    FieldFocus m_fieldFocus;
};
