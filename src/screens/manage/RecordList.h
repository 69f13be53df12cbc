#pragma once

#include "widgets/CardMenu.h"

#include <QWidget>

class TCardList;
class TScreenServices;

// What the client and project lists share: a card per record, sorted on name or date, and
// the menu of each card with its commands. The subclass knows its records.
class TRecordList : public QWidget
{
    Q_OBJECT

public:
    TCardList& Cards() const { return *v_Cards; }
    TCardMenu& Menu() const { return *v_Menu; }
    // Writes the record of card Index to FileName off the user-interface thread (the
    // menu's Export after its file dialog); a failure's message goes to the error strip.
    void ExportRecord(int Index, const QString& FileName);

protected:
    // Takes Menu over; DeleteQuestionMsgNr asks before a record is deleted.
    TRecordList(TScreenServices& Services, TCardMenu* Menu, int DeleteQuestionMsgNr,
                QWidget* Parent);

    // Shows the records again (the sort changed).
    virtual void Redisplay() = 0;
    virtual void Choose(int Index) = 0;
    virtual void Edit(int Index) = 0;
    virtual void Copy(int Index) = 0;
    virtual void Export(int Index, const QString& FileName) = 0;
    virtual QString NameAt(int Index) const = 0;
    // The message refusing to delete the record, 0 when it may go.
    virtual int DeleteRefusal(int Index) const = 0;
    virtual void Delete(int Index) = 0;

    TScreenServices& v_Services;

private:
    void MenuCommand(TCardMenu::TCommand Command);
    void AskDelete(int Index);

    TCardList* v_Cards = nullptr;
    TCardMenu* v_Menu = nullptr;
    int v_DeleteQuestionMsgNr = 0;
    int v_MenuIndex = -1;
};
