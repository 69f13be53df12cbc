// The update helper as the window program starts it: a copy of the built Helper in the
// program's folder, the hand-over values in the user's settings.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

namespace {

using TFiles = std::map<QString, QByteArray>;

// The file name of the new program as handed over; the helper must rename it to the old name.
const QString NewName = QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1");
// The old program does nothing, so only its bytes matter after the renames.
const QByteArray OldProgram = "#!/bin/sh\nexit 0\n";
// Leaves a mark in its working folder, so that the test sees it was started there.
const QByteArray NewProgram = "#!/bin/sh\ntouch started\n";

// Each test gets a fresh program folder and config folder; QTemporaryDir removes both when the
// fixture is destroyed.
class HelperRenew : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v_Program.isValid());
        ASSERT_TRUE(v_Config.isValid());
        // The helper is copied into the program folder, since it works on the files next to
        // itself.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VENTORAMA_HELPER), Path("Helper")));
        Write("Ventorama", OldProgram);
        Write(NewName, NewProgram);
    }

    QString Path(const QString& Name) const { return QDir(v_Program.path()).filePath(Name); }
    void Write(const QString& Name, const QByteArray& Bytes) const
    {
        QFile file(Path(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        file.close();
        // The execute bit lets the helper start the new script as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The hand-over values; a value not given is not written.
    void HandOver(const std::map<QString, QString>& Values) const
    {
        // The helper reads this same file through the XDG_CONFIG_HOME that RunHelper sets, so the
        // path here must match. QSettings writes it to disk when settings is destroyed at the end
        // of this function.
        QSettings settings(
            QDir(v_Config.path()).filePath(QStringLiteral("NordClima/Ventorama.ini")),
            QSettings::IniFormat);
        for (const auto& [key, value] : Values)
            settings.setValue(QStringLiteral("Renew/") + key, value);
    }
    // The folder's files and their bytes, the helper excepted.
    TFiles Files() const
    {
        TFiles files;
        // The helper is left out of the listing, so comparisons see only the program files.
        for (const QString& name : QDir(v_Program.path()).entryList(QDir::Files))
            if (name != QLatin1String("Helper")) {
                QFile file(Path(name));
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                files[name] = file.readAll();
            }
        return files;
    }
    // Runs the helper from another working folder: it works in its own.
    QString RunHelper(int& ExitCode) const
    {
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the helper's user config at v_Config, so it never reads the real user's settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), v_Config.path());
        helper.setProcessEnvironment(environment);
        helper.setWorkingDirectory(QDir::tempPath());
        // The helper gets no arguments; everything it needs comes from the hand-over values.
        helper.start(Path(QStringLiteral("Helper")), {});
        // A helper that waits for more than 60 s fails the check but still leaves its exit code
        // and output to be read.
        EXPECT_TRUE(helper.waitForFinished(60000));
        ExitCode = helper.exitCode();
        return QString::fromUtf8(helper.readAllStandardOutput());
    }

    QTemporaryDir v_Program;
    QTemporaryDir v_Config;
};

TEST_F(HelperRenew, RenamesTheFilesAndStartsTheNewProgram)
{
    HandOver({{QStringLiteral("NewVersion"), NewName},
              {QStringLiteral("OldVersion"), QStringLiteral("Ventorama")}});
    int exitCode = -1;
    // A successful run prints nothing and exits with 0.
    EXPECT_EQ(RunHelper(exitCode), QString());
    EXPECT_EQ(exitCode, 0);
    // The new program runs detached; its mark comes when it has run.
    for (int i = 0; i < 600 && !QFile::exists(Path(QStringLiteral("started"))); ++i)
        QThread::msleep(50);
    // The loop above waits up to 600 × 50 ms = 30 s for the detached program to leave its mark.
    TFiles files = Files();
    // erase returns how many entries it removed, so 1 means the mark was found and the rest can be
    // compared alone.
    EXPECT_EQ(files.erase(QStringLiteral("started")), 1u) << "the new program was not started";
    // After the renames, the new file carries the old program's name and the old program carries
    // that name plus _Old; the new name itself is gone.
    EXPECT_EQ(files, (TFiles{{QStringLiteral("Ventorama"), NewProgram},
                             {QStringLiteral("Ventorama_Old"), OldProgram}}));
}

TEST_F(HelperRenew, DoesNothingWithoutAHandOverOrWithAWrongOne)
{
    // Each failure prints one "Kind: text" line and exits with 1, while an absent or empty new
    // name ends quietly with 0. In every case the folder has to stay exactly as it was.
    const struct
    {
        const char* Case;
        std::map<QString, QString> Values;
        const char* Output;
        int ExitCode;
    } cases[] = {
        {"no Renew values", {}, "", 0},
        {"empty NewVersion",
         {{QStringLiteral("NewVersion"), QString()},
          {QStringLiteral("OldVersion"), QStringLiteral("Ventorama")}},
         "",
         0},
        {"a folder in a name",
         {{QStringLiteral("NewVersion"), QStringLiteral("../") + NewName},
          {QStringLiteral("OldVersion"), QStringLiteral("Ventorama")}},
         "SettingsError: The hand-over values are no file names\n",
         1},
        {"an old program that is not there",
         {{QStringLiteral("NewVersion"), NewName},
          {QStringLiteral("OldVersion"), QStringLiteral("Ventorama.exe")}},
         "RenameError: Cannot rename Ventorama (old version)\n",
         1},
    };
    // Taken once, since no case may change the folder for the next.
    const TFiles before = Files();
    for (const auto& c : cases) {
        HandOver(c.Values);
        int exitCode = -1;
        EXPECT_EQ(RunHelper(exitCode), QString::fromUtf8(c.Output)) << c.Case;
        EXPECT_EQ(exitCode, c.ExitCode) << c.Case;
        EXPECT_EQ(Files(), before) << c.Case;
        // Removing the settings file lets the next case start with only its own values.
        QFile::remove(QDir(v_Config.path()).filePath(QStringLiteral("NordClima/Ventorama.ini")));
    }
}

TEST_F(HelperRenew, NeverRenamesOverALeftoverOldProgram)
{
    // A leftover file with the _Old name blocks the first rename, so nothing may be overwritten.
    Write(QStringLiteral("Ventorama_Old"), "leftover");
    HandOver({{QStringLiteral("NewVersion"), NewName},
              {QStringLiteral("OldVersion"), QStringLiteral("Ventorama")}});
    const TFiles before = Files();
    int exitCode = -1;
    EXPECT_EQ(RunHelper(exitCode),
              QStringLiteral("RenameError: Cannot rename Ventorama (old version)\n"));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(Files(), before);
}

TEST_F(HelperRenew, AfterAFailedSecondRenameTheOldProgramStaysRenamed)
{
    HandOver({{QStringLiteral("NewVersion"), QStringLiteral("missing")},
              {QStringLiteral("OldVersion"), QStringLiteral("Ventorama")}});
    int exitCode = -1;
    EXPECT_EQ(RunHelper(exitCode),
              QStringLiteral("RenameError: Cannot rename Ventorama (new version)\n"));
    EXPECT_EQ(exitCode, 1);
    // The old program is renamed before the missing new file makes the second rename fail, and it
    // is not renamed back.
    EXPECT_EQ(Files(),
              (TFiles{{QStringLiteral("Ventorama_Old"), OldProgram}, {NewName, NewProgram}}));
}

} // namespace
