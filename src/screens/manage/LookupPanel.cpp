/*
 * Builds the lookup column: a caption, a text field with an icon button, and a list of matches.
 * Callers can append more captioned lists and an "Open Project" button below these. Every widget
 * is a child of Panel, so the struct itself can be discarded once its pointers are taken.
 */
#include "screens/manage/LookupPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int PanelWidth = 260;
constexpr int MatchFontSize = 12;

} // namespace

TLookupPanel::TLookupPanel(QWidget* Parent, const QString& TextCaption,
                           const QString& MatchesCaption)
{
    // Panel takes Parent's ownership. The fixed width keeps the column from growing when the body
    // beside it resizes.
    Panel = new QWidget(Parent);
    Panel->setObjectName(QStringLiteral("Rect_Lookup"));
    Panel->setFixedWidth(PanelWidth);
    auto* caption = new QLabel(TextCaption, Panel);
    Text = new QLineEdit(Panel);
    caption->setBuddy(Text);
    Button = new QPushButton(Panel);
    Button->setObjectName(QStringLiteral("Btn_Lookup"));
    Button->setIcon(Panel->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(Text, 1);
    textRow->addWidget(Button);
    v_Layout = new QVBoxLayout(Panel);
    v_Layout->setContentsMargins(0, 0, 0, 0);
    v_Layout->addWidget(caption);
    v_Layout->addLayout(textRow);
    // Matches is built through AddList, so it gets the same font and stretch as any list added
    // later.
    Matches = AddList(MatchesCaption);
}

QListWidget* TLookupPanel::AddList(const QString& Caption)
{
    auto* caption = new QLabel(Caption, Panel);
    auto* list = new QListWidget(Panel);
    QFont font = list->font();
    font.setPointSize(MatchFontSize);
    list->setFont(font);
    caption->setBuddy(list);
    v_Layout->addWidget(caption);
    // A stretch of 1 shares the spare height among all lists. Widgets are stacked in call order,
    // which is why AddOpenButton must come after the lists it belongs under.
    v_Layout->addWidget(list, 1);
    return list;
}

QPushButton* TLookupPanel::AddOpenButton()
{
    auto* button = new QPushButton(QStringLiteral("Open Project"), Panel);
    button->setObjectName(QStringLiteral("Btn_OpenProject"));
    v_Layout->addWidget(button);
    return button;
}

QString TLookupPanel::Pattern(const QString& Typed)
{
    QString pattern = Typed.trimmed();
    // For example, "  Off " becomes "Off*", "Off*" stays as it is, and a blank entry stays empty
    // so that callers can skip the lookup.
    if (!pattern.isEmpty() && !pattern.endsWith(QLatin1Char('*')))
        pattern += QLatin1Char('*');
    return pattern;
}
