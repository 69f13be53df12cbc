#pragma once

#include "widgets/FieldError.h"
#include "widgets/Screen.h"

#include <memory>

class Cls_Client;
class Cls_User;
class TScreenServices;
namespace Ui {
class TFrm_EditClient;
}

// The client panel: name, telephone, address and logo of one client. Saving with the
// name of another client of the user merges this client into that one.
class TFrm_EditClient : public TScreen
{
    Q_OBJECT

public:
    TFrm_EditClient(TScreenServices& Services, QWidget* Parent = nullptr);
    ~TFrm_EditClient() override;

    void DisplayClientData(Cls_User& TheUser, Cls_Client& TheClient);
    void DefineShortHelp() override;

Q_SIGNALS:
    // The client as saved; Merged when another client was merged into it.
    void Saved(Cls_Client* Client, bool Merged);
    void Closed();

private:
    void Continue();

    std::unique_ptr<Ui::TFrm_EditClient> v_Ui;
    TScreenServices& v_Services;
    TFieldError v_Error;
    Cls_User* v_User = nullptr;
    Cls_Client* v_Client = nullptr;
};
