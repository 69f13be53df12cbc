/*
 * Edits one colour, which is held in v_Color. A pick on the panel and a component typed into a
 * field both end in ShowColor, which stores the colour and rewrites all three fields and the
 * preview. Edit records the index and shows the starting colour. Continue emits Accepted with that
 * index and the colour last shown, and Back emits Closed without changing anything.
 */
#include "screens/settings/ColorEditor.h"

#include "widgets/ColorPanel.h"
#include "widgets/Screen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrm_ColorEditor::TFrm_ColorEditor(QWidget* Parent) : QFrame(Parent)
{
    setObjectName(QStringLiteral("FColorEditor"));
    setFrameShape(QFrame::StyledPanel);
    v_Panel = new TColorPanel(this);
    v_Panel->setObjectName(QStringLiteral("Rect_ColorPanel"));
    Img_Preview = new QLabel(this);
    Img_Preview->setObjectName(QStringLiteral("Img_Preview"));
    Img_Preview->setFixedSize(64, 64);
    Img_Preview->setAutoFillBackground(true);
    Img_Preview->setFrameShape(QFrame::Box);
    auto* fields = new QFormLayout;
    // Each field is labelled as the buddy of its caption and reports back through ComponentLeft.
    const auto field = [&](const char* Name, const char* Caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(Name));
        // At most eight characters can be typed; ComponentFromText still bounds the value.
        edit->setMaxLength(8);
        auto* label = new QLabel(QString::fromLatin1(Caption), this);
        label->setBuddy(edit);
        fields->addRow(label, edit);
        // editingFinished fires on Return or when focus leaves, so typing alone leaves the colour
        // unchanged.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ComponentLeft(edit); });
        return edit;
    };
    Txt_Red = field("Txt_Red", "Red");
    Txt_Green = field("Txt_Green", "Green");
    Txt_Blue = field("Txt_Blue", "Blue");
    Btn_Back = new QPushButton(QStringLiteral("Back"), this);
    Btn_Back->setObjectName(QStringLiteral("Btn_Back"));
    Btn_Continue = new QPushButton(QStringLiteral("Continue"), this);
    Btn_Continue->setObjectName(QStringLiteral("Btn_Continue"));

    auto* values = new QHBoxLayout;
    values->addWidget(Img_Preview);
    values->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Back);
    buttons->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(v_Panel, 1);
    layout->addLayout(values);
    layout->addLayout(buttons);

    connect(v_Panel, &TColorPanel::ColorPicked, this, &TFrm_ColorEditor::ShowColor);
    connect(Btn_Back, &QPushButton::clicked, this, &TFrm_ColorEditor::Closed);
    connect(Btn_Continue, &QPushButton::clicked, this,
            [this] { Q_EMIT Accepted(v_Index, v_Color); });
}

void TFrm_ColorEditor::Edit(int ColorIndex, const QColor& Color)
{
    // The index is only carried through to Accepted.
    v_Index = ColorIndex;
    ShowColor(Color);
    show();
}

void TFrm_ColorEditor::DefineShortHelp()
{
    TScreen::SetHelp(v_Panel, 169);
    for (QLineEdit* component : {Txt_Red, Txt_Green, Txt_Blue})
        TScreen::SetHelp(component, 143);
    TScreen::SetHelp(Btn_Back, 136);
    TScreen::SetHelp(Btn_Continue, 175);
}

int TFrm_ColorEditor::ComponentFromText(const QString& Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    // For example, " 300 " gives 255, "-5" gives 0, and "abc" or an empty field gives 0.
    return ok ? qBound(0, value, 255) : 0;
}

void TFrm_ColorEditor::ShowColor(const QColor& Color)
{
    v_Color = Color;
    Txt_Red->setText(QString::number(Color.red()));
    Txt_Green->setText(QString::number(Color.green()));
    Txt_Blue->setText(QString::number(Color.blue()));
    // Together with autofill, the window colour of the palette fills the label with the colour.
    QPalette colours = Img_Preview->palette();
    colours.setColor(QPalette::Window, Color);
    Img_Preview->setPalette(colours);
}

void TFrm_ColorEditor::ComponentLeft(QLineEdit* Field)
{
    const int value = ComponentFromText(Field->text());
    // Starts from the shown colour, so the other two components stay.
    QColor color = v_Color;
    if (Field == Txt_Red)
        color.setRed(value);
    else if (Field == Txt_Green)
        color.setGreen(value);
    else
        color.setBlue(value);
    // Rewrites the field with the bounded value, so a typed "300" shows as "255".
    ShowColor(color);
}
