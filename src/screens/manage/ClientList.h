#pragma once

#include "screens/manage/RecordList.h"

#include <vector>

class Cls_Client;
class Cls_User;

// The user's clients as cards, with the menu of each card: edit, copy, export and delete.
class TFrm_ClientList : public TRecordList
{
    Q_OBJECT

public:
    TFrm_ClientList(TScreenServices& Services, QWidget* Parent = nullptr);

    void DisplayClients(Cls_User& TheUser, Cls_Client* CurrentClient);
    void DefineShortHelp();

Q_SIGNALS:
    void ClientChosen(Cls_Client* Client);
    void EditWanted(Cls_Client* Client);
    // The list changed (copy, delete): show it anew with Current (nullptr when the
    // current client went).
    void ClientsChanged(Cls_Client* Current);

protected:
    void Redisplay() override;
    void Choose(int Index) override;
    void Edit(int Index) override;
    void Copy(int Index) override;
    void Export(int Index, const QString& FileName) override;
    QString NameAt(int Index) const override;
    int DeleteRefusal(int Index) const override;
    void Delete(int Index) override;

private:
    Cls_User* v_User = nullptr;
    Cls_Client* v_Current = nullptr;
    std::vector<Cls_Client*> v_Shown;
};
