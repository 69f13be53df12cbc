/*
 * Runs the sign-in screen: it fills in the remembered email and password, checks what is typed,
 * and signs in on a worker thread so the window stays responsive. On success it stores the login,
 * reads the user, swaps the login fields for a disconnect button and emits SignedIn. Disconnect
 * first offers to save an open project, then signs out and emits SignedOut. SetupLogin shows a
 * message and, once, an update panel in place of the introduction. SetBusy pairs the wait cursor
 * with disabling the login fields.
 */
#include "screens/login/Intro.h"

#include "foundation/BaseMsg.h"
#include "foundation/FormTranslation.h"
#include "foundation/PreferenceStore.h"
#include "online/RememberedLogin.h"
#include "online/SignIn.h"
#include "screens/login/Download.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include "ui_Intro.h"

#include <QApplication>
#include <QDesktopServices>
#include <QThread>
#include <QUrl>

TFrm_Intro::TFrm_Intro(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Ui(std::make_unique<Ui::TFrm_Intro>()), v_Services(Services)
{
    v_Ui->setupUi(this);
    ShowAsTitle(v_Ui->Lbl_Welcome, 1.6);
    v_Ui->Lay_Logout->hide();

    v_Ui->Txt_Email->setText(TRememberedLogin::GetEmail());
    const QString remembered = TRememberedLogin::GetPassword();
    v_Ui->Txt_Password->setText(remembered);
    // A remembered password can never be revealed, so the show-password box stays disabled until
    // the field is emptied.
    v_PasswordRemembered = !remembered.isEmpty();
    v_Ui->Chk_ShowPassword->setEnabled(!v_PasswordRemembered);

    connect(v_Ui->Txt_Email, &QLineEdit::returnPressed, v_Ui->Txt_Password,
            qOverload<>(&QWidget::setFocus));
    connect(v_Ui->Txt_Password, &QLineEdit::returnPressed, this, &TFrm_Intro::Connect);
    connect(v_Ui->Txt_Password, &QLineEdit::textEdited, this, [this](const QString& Text) {
        // A remembered password is never shown; once emptied the field holds the user's own.
        if (v_PasswordRemembered && Text.isEmpty()) {
            v_PasswordRemembered = false;
            v_Ui->Chk_ShowPassword->setEnabled(true);
        }
    });
    connect(v_Ui->Chk_ShowPassword, &QCheckBox::toggled, this, &TFrm_Intro::ShowPasswordClicked);
    connect(v_Ui->Btn_Connect, &QPushButton::clicked, this, &TFrm_Intro::Connect);
    connect(v_Ui->Btn_Disconnect, &QPushButton::clicked, this, &TFrm_Intro::Disconnect);
    connect(v_Ui->Btn_ForgotPassword, &QPushButton::clicked, this,
            [this] { ShowPortalPage(ForgotPasswordPath); });
    connect(v_Ui->Btn_CreateAccount, &QPushButton::clicked, this,
            [this] { ShowPortalPage(CreateAccountPath); });
}

TFrm_Intro::~TFrm_Intro()
{
    // The thread is a child of the screen and captures this screen's data, so the destructor waits
    // for it to finish. SetBusy(false) then restores a wait cursor still set.
    if (v_LoginThread)
        v_LoginThread->wait();
    SetBusy(false);
}

void TFrm_Intro::SetPortal(const QString& PortalBaseUrl, const TTransportSettings& Transport)
{
    v_PortalBaseUrl = PortalBaseUrl;
    v_Transport = Transport;
}

void TFrm_Intro::SetupLogin(int MsgNr, const QStringList& Params)
{
    // Message number 0 means there is nothing to report, and the screen is left as it is.
    if (MsgNr == 0)
        return;
    v_Services.ErrorStrip().ShowErrorMessage(MsgNr, Params);
    v_Ui->Lay_Intro->hide();
    // The download panel is created only once, so later calls only show the message.
    if (v_FrmDownload)
        return;
    v_FrmDownload = new TFrm_Download(v_Ui->Rect_Login);
    // The screen's own translation walk has passed already.
    TFormTranslation::FormToTranslate(v_FrmDownload, TPreferenceStore::GetLanguageIndex());
    // The panel is inserted right after the hidden introduction, so it takes its place in the
    // card.
    v_Ui->Lay_Card->insertWidget(v_Ui->Lay_Card->indexOf(v_Ui->Lay_Intro) + 1, v_FrmDownload);
}

bool TFrm_Intro::DownloadCompleted() const
{
    // A download counts as completed only when the panel exists and its timer has stopped.
    return v_FrmDownload && !v_FrmDownload->HasActiveTimer();
}

void TFrm_Intro::StopTimer()
{
    if (v_FrmDownload)
        v_FrmDownload->StopTimer();
}

bool TFrm_Intro::IsDisconnected() const
{
    // isVisibleTo(this) looks at the logout area only, so the answer holds even while the screen
    // itself is hidden.
    return !v_Ui->Lay_Logout->isVisibleTo(this);
}

void TFrm_Intro::ShowLoginLayout()
{
    v_Ui->Lay_Logout->hide();
    v_Ui->Lbl_PleaseLogin->show();
    v_Ui->Lay_Login->show();
    FocusFirstField();
}

void TFrm_Intro::FocusFirstField()
{
    (v_Ui->Txt_Email->text().trimmed().isEmpty() ? v_Ui->Txt_Email : v_Ui->Txt_Password)
        ->setFocus();
}

void TFrm_Intro::showEvent(QShowEvent* Event)
{
    TScreen::showEvent(Event);
    if (IsDisconnected())
        FocusFirstField();
}

void TFrm_Intro::DefineShortHelp()
{
    SetHelp(v_Ui->Txt_Email, 255);
    SetHelp(v_Ui->Txt_Password, 312);
    SetHelp(v_Ui->Chk_ShowPassword, 359);
    SetHelp(v_Ui->Btn_Connect, 171);
    SetHelp(v_Ui->Btn_ForgotPassword, 277);
    SetHelp(v_Ui->Btn_CreateAccount, 181);
}

void TFrm_Intro::Connect()
{
    // A sign-in already under way, or databases that cannot be connected, make the command do
    // nothing.
    if (v_Busy || !v_Services.ConnectDatabases())
        return;
    const QString email = v_Ui->Txt_Email->text().trimmed();
    const QString password = v_Ui->Txt_Password->text();
    if (const int msgNr = TSignIn::CheckCredentials(email, password)) {
        v_Services.ErrorStrip().ShowErrorMessage(msgNr);
        (msgNr == 423 ? v_Ui->Txt_Password : v_Ui->Txt_Email)->setFocus();
        return;
    }
    SetBusy(true);
    // The portal may be slow or away: the window stays responsive meanwhile.
    auto result = std::make_shared<int>(431);
    v_LoginThread = QThread::create([=, portal = v_PortalBaseUrl, transport = v_Transport] {
        *result = TSignIn::Login(email, password, portal, transport);
    });
    // Owned by the screen, whose end waits for it.
    v_LoginThread->setParent(this);
    // The handler runs in the screen's thread and clears v_LoginThread before reporting, so the
    // destructor does not wait for a thread that has already ended.
    connect(v_LoginThread, &QThread::finished, this, [=, this] {
        v_LoginThread->deleteLater();
        v_LoginThread = nullptr;
        LoginFinished(email, password, *result);
    });
    v_LoginThread->start();
}

void TFrm_Intro::LoginFinished(const QString& EMail, const QString& Password, int MsgNr)
{
    if (MsgNr != 0) {
        SetBusy(false);
        v_Services.ErrorStrip().ShowErrorMessage(MsgNr);
        v_Ui->Btn_ForgotPassword->setFocus();
        return;
    }
    v_Services.ErrorStrip().ShowErrorMessage(0);
    // The box is cleared before the login is stored, so the remembered password starts hidden. The
    // email is stored as it was checked, and the password with its outer spaces trimmed.
    v_Ui->Chk_ShowPassword->setChecked(false);
    TRememberedLogin::SetEmail(EMail);
    TRememberedLogin::SetPassword(Password.trimmed());
    TSignIn::ReadUser(
        EMail, [this, EMail](Cls_User&) { UserRead(EMail); },
        [this](const QString& Message) { SignInFailed(Message); });
}

void TFrm_Intro::UserRead(const QString& EMail)
{
    SetBusy(false);
    v_Ui->Lay_Login->hide();
    v_Ui->Lbl_PleaseLogin->hide();
    v_Ui->Lay_Logout->show();
    v_Ui->Btn_Disconnect->setFocus();
    Q_EMIT SignedIn(EMail);
}

void TFrm_Intro::SignInFailed(const QString& Message)
{
    SetBusy(false);
    // A failure to read the user undoes the sign-in, so the screen stays disconnected while the
    // message is shown.
    TSignIn::Disconnect();
    v_Services.ErrorStrip().ShowText(Message);
    v_Services.ErrorStrip().show();
}

void TFrm_Intro::Disconnect()
{
    if (!v_Services.HasOpenProject()) {
        SignOut();
        return;
    }
    // The commands are disabled while the question is open. Either answer closes the project,
    // saving it or not, before signing out.
    v_Services.EnableCommands(false);
    v_Services.AskQuestion(505, {}, [this](bool Save) {
        v_Services.CloseOpenProject(Save);
        v_Services.EnableCommands(true);
        SignOut();
    });
}

void TFrm_Intro::SignOut()
{
    TSignIn::Disconnect();
    ShowLoginLayout();
    Q_EMIT SignedOut();
}

void TFrm_Intro::ShowPortalPage(const QString& Path)
{
    QString base = v_PortalBaseUrl;
    // Every trailing slash of the base is removed before Path is appended.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString url = base + Path;
    QDesktopServices::openUrl(QUrl(url));
    Q_EMIT WebPageShown(url);
}

void TFrm_Intro::SetBusy(bool Busy)
{
    // Returning on no change keeps each setOverrideCursor paired with exactly one
    // restoreOverrideCursor.
    if (Busy == v_Busy)
        return;
    v_Busy = Busy;
    if (Busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    v_Ui->Lay_Login->setEnabled(!Busy);
}

void TFrm_Intro::ShowPasswordClicked(bool Shown)
{
    // The box does not reveal a remembered password, even when checked.
    const bool reveal = Shown && !v_PasswordRemembered;
    v_Ui->Txt_Password->setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
}
