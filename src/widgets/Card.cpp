/*
 * Builds a fixed-size card frame: a bold name button and a menu button on one row, word-wrapped
 * details hidden below, and a More/Less button at the bottom. Show fills the texts and picks the
 * selected or plain style sheet. SetExpanded shows the details and grows the height. The card's
 * buttons only emit requests; unfolding is left to whoever listens and calls SetExpanded.
 */
#include "widgets/Card.h"

#include "foundation/Caption.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The selectors match the class name TCard and the object names given to the child buttons in the
// constructor.
const QString SelectedStyle =
    QStringLiteral("TCard { background: #006FAD; border: 1px solid #006FAD; border-radius: 4px; }"
                   "QPushButton, QLabel, QToolButton { color: white; }");
const QString PlainStyle =
    QStringLiteral("TCard { background: white; border: 1px solid #AAB4BD; border-radius: 4px; }"
                   "QPushButton, QLabel, QToolButton { color: #4A4A4A; }");
// Always put before one of the two colour styles, so the buttons look like plain text links.
const QString NameStyle = QStringLiteral(
    "QPushButton#Btn_Name { background: transparent; border: none; text-align: left;"
    " padding: 0; }"
    "QPushButton#Btn_More { background: transparent; border: none; text-decoration: underline;"
    " text-align: left; padding: 0; }"
    "QToolButton { background: transparent; border: none; font-weight: bold; }");

} // namespace

TCard::TCard(QWidget* Parent) : QFrame(Parent)
{
    setFixedSize(CardWidth, CardHeight);
    Btn_Name = new QPushButton(this);
    Btn_Name->setObjectName(QStringLiteral("Btn_Name"));
    Btn_Name->setCursor(Qt::PointingHandCursor);
    QFont bold = Btn_Name->font();
    bold.setBold(true);
    Btn_Name->setFont(bold);
    Btn_Menu = new QToolButton(this);
    Btn_Menu->setObjectName(QStringLiteral("Btn_Menu"));
    // A vertical ellipsis glyph; the accessible name gives screen readers a word for it.
    Btn_Menu->setText(QStringLiteral("\u22EE"));
    Btn_Menu->setAccessibleName(QStringLiteral("Menu"));
    Btn_More = new QPushButton(Caption(QStringLiteral("More information")), this);
    Btn_More->setObjectName(QStringLiteral("Btn_More"));
    Btn_More->setCursor(Qt::PointingHandCursor);
    Lbl_Details = new QLabel(this);
    Lbl_Details->setObjectName(QStringLiteral("Lbl_Details"));
    Lbl_Details->setWordWrap(true);
    // Details stay hidden until SetExpanded(true).
    Lbl_Details->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Btn_Name, 1);
    top->addWidget(Btn_Menu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 4, 6);
    layout->addLayout(top);
    layout->addWidget(Lbl_Details);
    layout->addStretch();
    layout->addWidget(Btn_More);

    connect(Btn_Name, &QPushButton::clicked, this, &TCard::Chosen);
    connect(Btn_Menu, &QToolButton::clicked, this, &TCard::MenuWanted);
    // The card asks for the opposite of its current state but does not change it; the owner
    // answers through SetExpanded.
    connect(Btn_More, &QPushButton::clicked, this, [this] { Q_EMIT ExpandWanted(!v_Expanded); });
}

void TCard::Show(const QString& Name, const QString& Details, bool Selected)
{
    v_Name = Name;
    // The card's width less its margins and the menu button.
    const int room = CardWidth - 50;
    // Elided to 120 pixels (170 less 50) in the button's bold font, so a long name ends in an
    // ellipsis.
    Btn_Name->setText(QFontMetrics(Btn_Name->font()).elidedText(Name, Qt::ElideRight, room));
    Btn_Name->setToolTip(Name);
    Btn_Name->setAccessibleName(Name);
    Lbl_Details->setText(Details);
    // Replacing the whole sheet each time swaps cleanly between the selected and plain colours.
    setStyleSheet(NameStyle + (Selected ? SelectedStyle : PlainStyle));
}

void TCard::SetExpanded(bool Expanded)
{
    v_Expanded = Expanded;
    Lbl_Details->setVisible(Expanded);
    ShowExpander();
    // Unfolded, as high as the wrapped details need at the card's width.
    QLayout* content = layout();
    // Folded, back to 75 pixels; unfolded, at least 75, using the layout's height for 170 pixels
    // of width when it supports height-for-width, otherwise its size hint.
    setFixedHeight(Expanded ? qMax(CardHeight, content->hasHeightForWidth()
                                                   ? content->totalHeightForWidth(CardWidth)
                                                   : content->totalSizeHint().height())
                            : CardHeight);
}

void TCard::SetHelp(const QString& NameHelp, const QString& MenuHelp, const QString& MoreHelp,
                    const QString& LessHelp)
{
    Btn_Name->setStatusTip(NameHelp);
    Btn_Menu->setStatusTip(MenuHelp);
    v_MoreHelp = MoreHelp;
    v_LessHelp = LessHelp;
    // Refreshes the expander's status tip at once with the new help texts.
    ShowExpander();
}

void TCard::ShowExpander()
{
    // Translated here because this caption changes after the translation pass has run.
    Btn_More->setText(Caption(v_Expanded ? QStringLiteral("Less information")
                                         : QStringLiteral("More information")));
    Btn_More->setStatusTip(v_Expanded ? v_LessHelp : v_MoreHelp);
}
