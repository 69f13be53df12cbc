#include "service/ProgramFiles.h"

#include "service/ServiceError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <httplib.h>

#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void CopyFile(const QString& Source, const QString& Target)
{
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + Source.toStdString());
    QSaveFile out(Target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + Target.toStdString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            throw std::runtime_error("cannot read " + Source.toStdString());
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            throw std::runtime_error("cannot write " + Target.toStdString());
    }
    if (!out.commit())
        throw std::runtime_error("cannot write " + Target.toStdString());
}

// The file at Path opened for reading when it is a regular file itself: a symbolic link
// put into the folder must not serve what it points to (the API key, say). Null otherwise.
std::shared_ptr<QFile> OpenRegularFile(const QString& Path)
{
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status
    {
    };
    auto file = std::make_shared<QFile>();
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

} // namespace

TProgramFiles::TProgramFiles(const QString& Folder) : v_Folder(Folder) {}

void TProgramFiles::Publish(const QString& ProgramFile, const QString& SignatureFile) const
{
    const QString name = QFileInfo(ProgramFile).fileName();
    if (!IsAllowedName(name) || !IsAllowedName(name + QStringLiteral(".sig")))
        throw std::runtime_error("\"" + name.toStdString() +
                                 "\" is no allowed program file name (letters, digits, "
                                 "\".\", \"_\" and \"-\")");
    if (!QFileInfo(ProgramFile).isFile())
        throw std::runtime_error("there is no program file " + ProgramFile.toStdString());
    if (QFileInfo(SignatureFile).size() == 0)
        throw std::runtime_error("the signature " + SignatureFile.toStdString() +
                                 " is empty or missing");
    if (!QDir().mkpath(v_Folder))
        throw std::runtime_error("cannot create " + v_Folder.toStdString());
    // The signature first: a program file is never offered without its signature.
    CopyFile(SignatureFile, QDir(v_Folder).filePath(name + QStringLiteral(".sig")));
    CopyFile(ProgramFile, QDir(v_Folder).filePath(name));
}

void TProgramFiles::Serve(const httplib::Request& Request, httplib::Response& Response) const
{
    const QString name = QString::fromStdString(Request.matches[1].str());
    if (!IsAllowedName(name))
        throw TServiceError(TServiceError::NotFound, QStringLiteral("No such program file."));
    std::shared_ptr<QFile> file = OpenRegularFile(QDir(v_Folder).filePath(name));
    if (!file)
        throw TServiceError(TServiceError::NotFound, QStringLiteral("No such program file."));
    Response.set_content_provider(
        std::size_t(file->size()), "application/octet-stream",
        [file](std::size_t Offset, std::size_t Length, httplib::DataSink& Sink) {
            constexpr std::size_t chunk = 64 * 1024;
            QByteArray buffer(qsizetype(std::min(Length, chunk)), Qt::Uninitialized);
            if (!file->seek(qint64(Offset)))
                return false;
            const qint64 read = file->read(buffer.data(), buffer.size());
            if (read <= 0)
                return false;
            return Sink.write(buffer.constData(), std::size_t(read));
        });
}

bool TProgramFiles::IsAllowedName(const QString& FileName)
{
    if (FileName.isEmpty() || FileName.size() > MaxNameLength)
        return false;
    for (qsizetype i = 0; i < FileName.size(); ++i) {
        const QChar c = FileName[i];
        const bool alnum = c.unicode() < 128 && c.isLetterOrNumber();
        if (!alnum &&
            (i == 0 || (c != QLatin1Char('.') && c != QLatin1Char('_') && c != QLatin1Char('-'))))
            return false;
    }
    return true;
}
