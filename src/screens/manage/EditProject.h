#pragma once

#include "widgets/FieldError.h"
#include "widgets/Screen.h"

#include <memory>

class Cls_Client;
class Cls_Project;
class Cls_User;
class TScreenServices;
namespace Ui {
class TFrm_EditProject;
}

// The project panel: the project's data, its owner (the user) and its client. Saving can
// move the project to another client, or to a new one when the client's name changed
// while it has other projects.
class TFrm_EditProject : public TScreen
{
    Q_OBJECT

public:
    TFrm_EditProject(TScreenServices& Services, QWidget* Parent = nullptr);
    ~TFrm_EditProject() override;

    // Client and project may be nullptr: a new project (of a new client).
    void DisplayProjectData(Cls_User& TheUser, Cls_Client* TheClient, Cls_Project* TheProject);
    void DefineShortHelp() override;

    static inline const QString NewVersion = QStringLiteral("V1.0");

Q_SIGNALS:
    // The saved client and project; both nullptr when the panel was left with Back.
    void ProjectSaved(Cls_Client* Client, Cls_Project* Project);

private:
    void Continue();
    // The client the project goes to, created or chosen by the entered name.
    Cls_Client* TargetClient(const QString& ClientName, Cls_Project*& Project);

    std::unique_ptr<Ui::TFrm_EditProject> v_Ui;
    TScreenServices& v_Services;
    TFieldError v_Error;
    Cls_User* v_User = nullptr;
    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Project = nullptr;
};
