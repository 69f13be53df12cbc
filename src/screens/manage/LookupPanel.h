#pragma once

#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The lookup area beside a card list: a text, its button, the list of matches and, below,
// further lists and "Open Project". The widgets belong to Panel.
struct TLookupPanel
{
    TLookupPanel(QWidget* Parent, const QString& TextCaption, const QString& MatchesCaption);

    QListWidget* AddList(const QString& Caption);
    QPushButton* AddOpenButton();

    // The typed text as a lookup pattern: trimmed, "*" appended unless it ends with one;
    // empty when nothing was typed.
    static QString Pattern(const QString& Typed);

    QWidget* Panel = nullptr;
    QLineEdit* Text = nullptr;
    QPushButton* Button = nullptr;
    QListWidget* Matches = nullptr;

private:
    QVBoxLayout* v_Layout = nullptr;
};
