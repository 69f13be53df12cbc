/*
 * Lays out a reusable pool of cards in a scrolling grid under two sort radio buttons. Display
 * reuses or creates one card per entry, hides the surplus and forces a relayout. Relayout reflows
 * the shown cards whenever a viewport resize changes the column count. Card signals are re-emitted
 * with the card's index, and expanding one card folds all others.
 */
#include "widgets/CardList.h"

#include "foundation/FormTranslation.h"
#include "foundation/PreferenceStore.h"
#include "widgets/Card.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

TCardList::TCardList(QWidget* Parent) : QWidget(Parent)
{
    RB_Alphabetical = new QRadioButton(QStringLiteral("Sorted on name"), this);
    RB_Alphabetical->setObjectName(QStringLiteral("RB_Alphabetical"));
    RB_Alphabetical->setChecked(true);
    RB_Historycal = new QRadioButton(QStringLiteral("Sorted on date"), this);
    RB_Historycal->setObjectName(QStringLiteral("RB_Historycal"));
    auto* sort = new QHBoxLayout;
    sort->addWidget(RB_Alphabetical);
    sort->addWidget(RB_Historycal);
    sort->addStretch();

    v_Area = new QWidget;
    v_Area->setObjectName(QStringLiteral("Rect_Cards"));
    v_Grid = new QGridLayout(v_Area);
    v_Grid->setContentsMargins(0, 0, 0, 0);
    // The horizontal gap is the pitch less the card width, so each column starts CardPitch pixels
    // after the previous one.
    v_Grid->setHorizontalSpacing(CardPitch - TCard::CardWidth);
    v_Grid->setVerticalSpacing(8);
    v_Grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v_Scroll = new QScrollArea(this);
    v_Scroll->setWidget(v_Area);
    v_Scroll->setWidgetResizable(true);
    v_Scroll->setFrameShape(QFrame::NoFrame);
    v_Scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#Rect_Cards { background: white; }"));
    // Viewport resizes reach eventFilter, which reflows the grid.
    v_Scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sort);
    layout->addWidget(v_Scroll, 1);
    // Only this button's toggle is connected; the two buttons are exclusive, so each change of
    // sort emits SortChanged once.
    connect(RB_Alphabetical, &QRadioButton::toggled, this, [this] { Q_EMIT SortChanged(); });
}

bool TCardList::IsAlphabetical() const
{
    return RB_Alphabetical->isChecked();
}

void TCardList::SetSortHelp(const QString& ByName, const QString& ByDate)
{
    RB_Alphabetical->setStatusTip(ByName);
    RB_Historycal->setStatusTip(ByDate);
}

TCard* TCardList::CardFor(int Index)
{
    // Cards are never destroyed; an index past the pool appends a new card, so Index must then
    // equal the pool size, as Display's in-order loop ensures.
    if (Index < static_cast<int>(v_Cards.size()))
        return v_Cards[Index];
    auto* card = new TCard(v_Area);
    card->setObjectName(QStringLiteral("Card_%1").arg(Index));
    // The index is captured once, so a card keeps it for its whole life.
    connect(card, &TCard::Chosen, this, [this, Index] { Q_EMIT Chosen(Index); });
    connect(card, &TCard::MenuWanted, this, [this, Index] { Q_EMIT MenuWanted(Index); });
    connect(card, &TCard::ExpandWanted, this,
            [this, Index](bool Expanded) { Expand(Index, Expanded); });
    v_Cards.push_back(card);
    return card;
}

void TCardList::Display(const std::vector<TEntry>& Entries)
{
    const int language = TPreferenceStore::GetLanguageIndex();
    v_Shown = static_cast<int>(Entries.size());
    for (int i = 0; i < v_Shown; ++i) {
        TCard* card = CardFor(i);
        // Each shown card is translated into the current language before its texts are set.
        TFormTranslation::FormToTranslate(card, language);
        card->Show(Entries[i].Name, Entries[i].Details, Entries[i].Selected);
        // Every display starts with all cards folded.
        card->SetExpanded(false);
        card->show();
    }
    for (std::size_t i = Entries.size(); i < v_Cards.size(); ++i)
        v_Cards[i]->hide();
    // Zeroing the column count makes Relayout re-place the cards even when the width has not
    // changed.
    v_Columns = 0;
    Relayout();
}

void TCardList::Expand(int Index, bool Expanded)
{
    // Expanding one card folds the rest; folding any card folds them all.
    for (int i = 0; i < v_Shown; ++i)
        v_Cards[i]->SetExpanded(Expanded && i == Index);
}

bool TCardList::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == v_Scroll->viewport() && Event->type() == QEvent::Resize)
        Relayout();
    return QWidget::eventFilter(Watched, Event);
}

// As many cards in a row as fit at their pitch, at least one.
void TCardList::Relayout()
{
    const int columns = qMax(1, (v_Scroll->viewport()->width() + 20) / CardPitch);
    // Returns early when the count is unchanged, so ordinary resizes do not rebuild the grid.
    if (columns == v_Columns)
        return;
    v_Columns = columns;
    // Every pooled card leaves the grid, hidden ones too, and only the shown ones go back row by
    // row: with 3 columns, index 5 lands in row 1, column 2.
    for (TCard* card : v_Cards)
        v_Grid->removeWidget(card);
    for (int i = 0; i < v_Shown; ++i)
        v_Grid->addWidget(v_Cards[i], i / columns, i % columns, Qt::AlignTop);
}
