#pragma once

#include "screens/manage/RecordList.h"

#include <vector>

class Cls_Client;
class Cls_Project;

// A client's projects as cards, with the menu of each card: edit, copy, export and delete.
class TFrm_ProjectList : public TRecordList
{
    Q_OBJECT

public:
    TFrm_ProjectList(TScreenServices& Services, QWidget* Parent = nullptr);

    void DisplayProjects(Cls_Client& TheClient, Cls_Project* CurrentProject);
    void DefineShortHelp();

    // The details of a card: dates as the language writes them, counts and description.
    static QString CardDetails(const Cls_Project& TheProject);

Q_SIGNALS:
    void ProjectChosen(Cls_Project* Project);
    void EditWanted(Cls_Project* Project);
    // The list changed (copy, delete): show it anew with Current (nullptr when the
    // current project went).
    void ProjectsChanged(Cls_Project* Current);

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
    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Current = nullptr;
    std::vector<Cls_Project*> v_Shown;
};
