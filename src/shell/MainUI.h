#pragma once

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QFrame;
class TFrm_Msgs;
class TOnlineStart;

// The program's one window: the command list of the workflow steps, the work area in
// which the step screens are placed, and the message strips.
class TFrm_Ventorama : public QWidget
{
    Q_OBJECT

public:
    enum TStep : int
    {
        Item_Login,
        Item_Manage,
        Item_Project,
        Item_Config,
        Item_Product,
        Item_Positioning,
        Item_Simulation,
        Item_Reporting,
        Item_Units,
        Item_Preferences,
        Item_Colors,
        StepCount
    };

    explicit TFrm_Ventorama(QWidget* Parent = nullptr);
    ~TFrm_Ventorama() override;

    bool IsStepEnabled(TStep Step) const { return v_Enabled[Step]; }
    void EnableStep(TStep Step, bool Enabled);
    // Disables the workflow steps after Step, from Reporting backwards.
    void DisableAfter(TStep Step);
    void SelectStep(TStep Step);
    TStep SelectedStep() const { return v_Selected; }
    QListWidget* Commands() const { return LB_Commands; }

    // Brings the window and the message table to the language of the preferences.
    void LanguageChanged() { TranslateWindow(); }

    // Connects the databases (the configured record service, else the program's own),
    // checks the program's version, starts loading the catalogue and opens the Connect
    // step. A failure, now or of a later catalogue load, is shown in the error strip.
    void StartDatabases();
    // nullptr before StartDatabases and when it failed.
    const TOnlineStart* GetOnlineStart() const { return v_OnlineStart.get(); }
    QString GetShortError() const;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    // Closing or quitting: lets the running communication task end and skips the others.
    void StopCommunication();
    void BuildLayout();
    void TranslateWindow();
    void RefreshItem(TStep Step);
    void ItemClicked(QListWidgetItem* Item);
    void ShowHoverHelp(QListWidgetItem* Item);
    void ShowShortError(const QString& Message);

    TFrm_Msgs* v_FrmMsgs = nullptr;
    QListWidget* LB_Commands = nullptr;
    QLabel* Frm_ShortError = nullptr;
    QLabel* Frm_ShortExplain = nullptr;
    QFrame* Rect_Ventorama = nullptr;
    QLabel* Lbl_Title = nullptr;
    QLabel* Lbl_Connection = nullptr;
    std::array<bool, StepCount> v_Enabled{};
    TStep v_Selected = StepCount;
    std::unique_ptr<TOnlineStart> v_OnlineStart;
};
