/*
 * Base for the client and project card lists. It owns the card list and a card menu, turns the
 * card signals into calls of the subclass's virtual methods, and carries out the menu commands.
 * Exports go through the file dialog and a worker thread. Deletes ask a question, then check the
 * subclass's refusal, then delete. v_MenuIndex links a menu command to the card the menu was
 * opened beside.
 */
#include "screens/manage/RecordList.h"

#include "screens/manage/ExportDialog.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QVBoxLayout>

TRecordList::TRecordList(TScreenServices& Services, TCardMenu* Menu, int DeleteQuestionMsgNr,
                         QWidget* Parent)
    : QWidget(Parent), v_Services(Services), v_Menu(Menu),
      v_DeleteQuestionMsgNr(DeleteQuestionMsgNr)
{
    // setParent resets the window flags unless they are passed again, so the menu keeps its own
    // flags while this widget takes ownership of it.
    v_Menu->setParent(this, v_Menu->windowFlags());
    v_Cards = new TCardList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(v_Cards);
    connect(v_Cards, &TCardList::SortChanged, this, [this] { Redisplay(); });
    connect(v_Cards, &TCardList::Chosen, this, [this](int Index) { Choose(Index); });
    connect(v_Cards, &TCardList::MenuWanted, this, [this](int Index) {
        // The card index is kept until the menu reports a command, because the menu signal carries
        // no index.
        v_MenuIndex = Index;
        v_Menu->ShowBeside(v_Cards->Card(Index));
    });
    connect(v_Menu, &TCardMenu::CommandChosen, this, &TRecordList::MenuCommand);
}

void TRecordList::MenuCommand(TCardMenu::TCommand Command)
{
    // The cards may have been redisplayed since the menu opened, so a stale index beyond the
    // current count is ignored.
    if (v_MenuIndex < 0 || v_MenuIndex >= v_Cards->Count())
        return;
    switch (Command) {
    case TCardMenu::Edit:
        Edit(v_MenuIndex);
        break;
    case TCardMenu::Copy:
        Copy(v_MenuIndex);
        break;
    case TCardMenu::Export:
        if (const QString file = TExportDialog::AskExportFile(this); !file.isEmpty())
            ExportRecord(v_MenuIndex, file);
        break;
    case TCardMenu::Delete:
        AskDelete(v_MenuIndex);
        break;
    }
}

void TRecordList::ExportRecord(int Index, const QString& FileName)
{
    // Export runs on the worker thread with the index and file name captured by value. The
    // subclass's Export must therefore not touch widgets.
    TExportDialog::Run(v_Services, this, [this, Index, FileName] { Export(Index, FileName); });
}

void TRecordList::AskDelete(int Index)
{
    // The list stays disabled while the question is open, and is enabled again whatever the
    // answer.
    setEnabled(false);
    v_Services.AskQuestion(v_DeleteQuestionMsgNr, {NameAt(Index)}, [this, Index](bool Yes) {
        setEnabled(true);
        if (!Yes)
            return;
        // The refusal is checked only after a yes, so the record's state is read as it is when the
        // user confirms.
        if (const int refusal = DeleteRefusal(Index)) {
            v_Services.ErrorStrip().ShowErrorMessage(refusal);
            return;
        }
        Delete(Index);
    });
}
