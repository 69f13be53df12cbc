// The signed self-update from end to end: a server offers a newer program, the window
// shows the download panel, downloads and checks the file, starts the helper and closes;
// the helper puts the new program in place. Each test has its own program folder,
// settings, server and throwaway key pair.
#include "WindowFixture.h"

#include "foundation/BaseMsg.h"
#include "foundation/SettingsManager.h"
#include "OnlineTestSupport.h"
#include "screens/login/Download.h"
#include "shell/OnlineStart.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <map>

namespace {

using TFiles = std::map<QString, QByteArray>;

const QString NewName = QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1");
const QByteArray OldProgram = "#!/bin/sh\nexit 0\n";
// Leaves a mark in its working folder, so that the test sees it was started there.
const QByteArray NewProgram = "#!/bin/sh\ntouch started\n";

QByteArray ReadAll(const QString& Path)
{
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return file.readAll();
}

void WriteAll(const QString& Path, const QByteArray& Bytes)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
    file.write(Bytes);
}

class TSelfUpdate : public TWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v_Release.isValid());
        // The helper reads the hand-over values where the window writes them.
        qputenv("XDG_CONFIG_HOME", v_Settings.Path().toUtf8());
        WriteAll(InProgramFolder(QStringLiteral("Ventorama")), OldProgram);
        QFile::setPermissions(InProgramFolder(QStringLiteral("Ventorama")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        v_PublicKey = NewKey(QStringLiteral("maker.key"));
        v_Server.SetVersion(QStringLiteral("Ventorama 4D"), 67, 11, 21);
        v_Server.Start();
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"),
                                 v_Server.GetBaseUrl());
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("ApiKeyFile"),
                                 v_Server.GetApiKeyFile());
        UsePlace(v_ProgramFolder.path());
    }

    QString InProgramFolder(const QString& Name) const
    {
        return QDir(v_ProgramFolder.path()).filePath(Name);
    }
    QString InRelease(const QString& Name) const { return QDir(v_Release.path()).filePath(Name); }
    void UsePlace(const QString& Folder)
    {
        v_Window->SetProgramPlace({Folder, QStringLiteral("Ventorama"), v_PublicKey});
    }
    // A key pair made by the release tool; its public key.
    QByteArray NewKey(const QString& KeyFile) const
    {
        const QString out = RunServerTool({QStringLiteral("signing-key"), InRelease(KeyFile)});
        EXPECT_TRUE(out.startsWith(QLatin1String("public key "))) << out.toStdString();
        return out.section(QLatin1Char(' '), 2).trimmed().toLatin1();
    }
    // Signs Signed with the key in KeyFile and offers Published with that signature.
    void Publish(const QByteArray& Signed, const QByteArray& Published, const QString& KeyFile)
    {
        const QString file = InRelease(NewName);
        WriteAll(file, Signed);
        RunServerTool(
            {QStringLiteral("sign-program"), file, QStringLiteral("--key"), InRelease(KeyFile)});
        WriteAll(file, Published);
        v_Server.PublishProgram(file, file + QStringLiteral(".sig"));
    }
    // Starts the window, which finds itself outdated.
    void StartOutdated()
    {
        v_Window->resize(1024, 800);
        v_Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v_Window.get()));
        v_Window->StartDatabases();
        ASSERT_NE(Window().GetOnlineStart(), nullptr) << Window().ShownMessage().toStdString();
    }
    TFrm_Download* Panel() const
    {
        return v_Window->findChild<TFrm_Download*>(QStringLiteral("FDownload"));
    }
    QString FailureText() const
    {
        const QLabel* failure = Panel()->findChild<QLabel*>(QStringLiteral("Lbl_Failure"));
        return failure->isVisibleTo(Panel()) ? failure->text() : QString();
    }
    TFiles ProgramFiles() const
    {
        TFiles files;
        for (const QString& name : QDir(v_ProgramFolder.path()).entryList(QDir::Files))
            files[name] = ReadAll(InProgramFolder(name));
        return files;
    }
    static QByteArray BuiltHelper() { return ReadAll(QStringLiteral(VENTORAMA_HELPER)); }

    QTemporaryDir v_Release;
    TServerProcess v_Server;
    QByteArray v_PublicKey;
};

TEST_F(TSelfUpdate, ASignedNewerProgramReplacesTheOldOne)
{
    Publish(NewProgram, NewProgram, QStringLiteral("maker.key"));
    StartOutdated();

    // The Connect step shows the version message and the download panel.
    const TOnlineStart::TVersionCheck check = Window().GetOnlineStart()->CheckVersion();
    ASSERT_EQ(check.MsgNr, 425);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(425, check.Params));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_TRUE(Panel()->HasActiveTimer());
    EXPECT_EQ(TSettingsManager::GetKey(QStringLiteral("Renew"), QStringLiteral("NewVersion"), {}),
              NewName);
    EXPECT_EQ(TSettingsManager::GetKey(QStringLiteral("Renew"), QStringLiteral("OldVersion"), {}),
              QStringLiteral("Ventorama"));

    // No event has been served since the download started, so it has not completed.
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());

    // Once the download is accepted the window starts the helper and closes itself.
    ASSERT_TRUE(ServeUntil([&] { return !Window().isVisible(); }));
    // The bar showed the transport's progress, not its half-minute animation.
    EXPECT_EQ(Panel()->findChild<QProgressBar*>(QStringLiteral("Prg_Download"))->value(), 100);
    ASSERT_TRUE(
        ServeUntil([&] { return QFile::exists(InProgramFolder(QStringLiteral("started"))); }));
    EXPECT_EQ(ProgramFiles(), (TFiles{{QStringLiteral("Helper"), BuiltHelper()},
                                      {QStringLiteral("Ventorama"), NewProgram},
                                      {QStringLiteral("Ventorama_Old"), OldProgram},
                                      {QStringLiteral("started"), {}}}));

    // The new program's start removes the leftovers of the update and nothing else.
    v_Server.SetVersion(QStringLiteral("Ventorama 4D"), 66, 11, 21);
    v_Window.reset();
    v_Window = std::make_unique<TFrm_Ventorama>();
    UsePlace(v_ProgramFolder.path());
    StartOutdated();
    EXPECT_EQ(Panel(), nullptr) << "up to date";
    EXPECT_EQ(ProgramFiles(),
              (TFiles{{QStringLiteral("Ventorama"), NewProgram}, {QStringLiteral("started"), {}}}));
}

TEST_F(TSelfUpdate, AnUnsignedOrAlteredProgramIsRefusedAndNothingIsRenamed)
{
    NewKey(QStringLiteral("stranger.key"));
    const QString signatureOnServer =
        QDir(v_Server.GetFolder())
            .filePath(QStringLiteral("programs/") + NewName + QStringLiteral(".sig"));
    const struct
    {
        const char* Case;
        std::function<void()> Offer;
    } cases[] = {
        {"signed with another key",
         [&] { Publish(NewProgram, NewProgram, QStringLiteral("stranger.key")); }},
        {"altered after signing",
         [&] { Publish(NewProgram, NewProgram + "rm -rf ~\n", QStringLiteral("maker.key")); }},
        {"no signature",
         [&] {
             Publish(NewProgram, NewProgram, QStringLiteral("maker.key"));
             ASSERT_TRUE(QFile::remove(signatureOnServer));
         }},
    };
    for (const auto& c : cases) {
        c.Offer();
        v_Window.reset();
        v_Window = std::make_unique<TFrm_Ventorama>();
        UsePlace(v_ProgramFolder.path());
        StartOutdated();
        ASSERT_NE(Panel(), nullptr) << c.Case;
        ASSERT_TRUE(ServeUntil([&] { return !FailureText().isEmpty(); })) << c.Case;
        EXPECT_EQ(FailureText(),
                  TBaseMsg::GetUnicodeString(709, {TBaseMsg::GetUnicodeString(708, {NewName})}))
            << c.Case;
        EXPECT_TRUE(Window().findChild<QAbstractButton*>(QStringLiteral("Btn_Retry"))->isVisible())
            << c.Case;
        EXPECT_EQ(ProgramFiles(), (TFiles{{QStringLiteral("Helper"), BuiltHelper()},
                                          {QStringLiteral("Ventorama"), OldProgram}}))
            << c.Case;
        // The program keeps running and may be closed.
        EXPECT_TRUE(Window().close()) << c.Case;
    }
}

TEST_F(TSelfUpdate, RetryAfterARefusalTakesTheMendedProgram)
{
    Publish(NewProgram, NewProgram, QStringLiteral("maker.key"));
    QFile::remove(QDir(v_Server.GetFolder())
                      .filePath(QStringLiteral("programs/") + NewName + QStringLiteral(".sig")));
    StartOutdated();
    ASSERT_TRUE(ServeUntil([&] { return !FailureText().isEmpty(); }));
    Publish(NewProgram, NewProgram, QStringLiteral("maker.key"));
    QTest::mouseClick(Window().findChild<QAbstractButton*>(QStringLiteral("Btn_Retry")),
                      Qt::LeftButton);
    EXPECT_TRUE(FailureText().isEmpty());
    EXPECT_FALSE(Window().close()) << "the download runs again";
    ASSERT_TRUE(
        ServeUntil([&] { return QFile::exists(InProgramFolder(QStringLiteral("started"))); }));
    EXPECT_EQ(ReadAll(InProgramFolder(QStringLiteral("Ventorama"))), NewProgram);
}

TEST_F(TSelfUpdate, AFolderTheUserCannotWriteIsNotTouched)
{
    // Also root may not write into a folder that is not there.
    const QString packaged = InProgramFolder(QStringLiteral("usr-bin"));
    UsePlace(packaged);
    StartOutdated();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(FailureText(), TBaseMsg::GetUnicodeString(707, {packaged}));
    EXPECT_FALSE(Window().findChild<QAbstractButton*>(QStringLiteral("Btn_Retry"))->isVisible());
    EXPECT_EQ(TSettingsManager::GetKey(QStringLiteral("Renew"), QStringLiteral("NewVersion"), {}),
              QString());
    EXPECT_EQ(ProgramFiles(), (TFiles{{QStringLiteral("Ventorama"), OldProgram}}));
    EXPECT_TRUE(Window().close());
}

} // namespace
