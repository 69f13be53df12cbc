// Program files: published with their signature, downloaded byte for byte with the API
// key, and no request reaching anything else of the service folder.

#include "service/ProgramFiles.h"
#include "service/ServiceFolder.h"
#include "service/ServiceRouter.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <httplib.h>

namespace {

// Route prefix for program files: the last path segment is the name looked up among the published
// files, and anything after the prefix that is not such a name must end in 404.
const std::string Prefix = "/api/v2/ventoprojects/versions/ventorama/PROD/";
// Name under which the program is published. Its signature is served under the same name plus
// ".sig", whatever the signature file was called when published.
const QString ProgramName = QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1");

// Uses v_Dir, v_Folder and v_Port from TServiceFixture. v_Dir is a scratch folder that only holds
// the files handed to Publish, not the folder the service serves from.
class ProgramFiles : public TServiceFixture
{
protected:
    // EXPECT rather than ASSERT on open, so a failed open still returns the path and the following
    // Publish reports the missing or short file. QFile's WriteOnly truncates, so writing an
    // existing name again replaces its bytes.
    QString WriteFile(const QString& Name, const QByteArray& Bytes) const
    {
        const QString path = v_Dir.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }

    // Byte i is ((i mod 251) * 31) mod 251, for example 0, 31, 62 for i = 0, 1, 2 and 28 for i =
    // 9. Over 300000 bytes the file is large enough that a reply holding it, or many copies of it,
    // stands out against the size bounds of the range test.
    static QByteArray ProgramBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 300000; ++i)
            bytes += char((i % 251) * 31 % 251);
        return bytes;
    }
};

TEST_F(ProgramFiles, DownloadsThePublishedFileAndItsSignature)
{
    const QByteArray program = ProgramBytes();
    // 64 bytes of one repeated value, so a reply mixing up the signature and the program cannot
    // match either.
    const QByteArray signature(64, '\x5a');
    // Publish takes the program file and the signature file as paths. The served names come from
    // the program file's name, not from "detached.sig".
    v_Folder->GetPrograms().Publish(WriteFile(ProgramName, program),
                                    WriteFile(QStringLiteral("detached.sig"), signature));

    // An anonymous client still carries the API key: clearing the key further down turns the same
    // request into a 401.
    const TServiceClient client = Anonymous();
    // The accept parameter asks for XML, yet a successful download is raw octet-stream bytes. Only
    // the refused request below is answered with an XML error element.
    const THttpReply file =
        client.Get(Prefix + ProgramName.toStdString() + "?accept=application/xml");
    EXPECT_EQ(file.Status, 200);
    EXPECT_EQ(file.ContentType, "application/octet-stream");
    EXPECT_EQ(QByteArray::fromStdString(file.Body), program);
    const THttpReply sig =
        client.Get(Prefix + ProgramName.toStdString() + ".sig?accept=application/xml");
    EXPECT_EQ(QByteArray::fromStdString(sig.Body), signature);

    // Publishing again replaces both.
    v_Folder->GetPrograms().Publish(WriteFile(ProgramName, "new"),
                                    WriteFile(QStringLiteral("detached.sig"), "sig2"));
    // The second Publish replaces both files in place, and the download needs no accept parameter.
    EXPECT_EQ(client.Get(Prefix + ProgramName.toStdString()).Body, "new");
    EXPECT_EQ(client.Get(Prefix + ProgramName.toStdString() + ".sig").Body, "sig2");

    // A copy, so the key is cleared on this client only and the original still downloads.
    TServiceClient withoutKey = client;
    withoutKey.SetApiKey({});
    const THttpReply refused = withoutKey.Get(Prefix + ProgramName.toStdString());
    EXPECT_EQ(refused.Status, 401);
    EXPECT_EQ(ReadXmlReply(refused.Body).ErrorCode, 401);
}

TEST_F(ProgramFiles, NothingOutsideThePublishedFiles)
{
    v_Folder->GetPrograms().Publish(WriteFile(ProgramName, "program"),
                                    WriteFile(QStringLiteral("detached.sig"), "signature"));
    const std::string apiKey = v_Folder->GetApiKey().toStdString();
    const TServiceClient client = Anonymous();
    // Each name either leaves the programs folder (encoded slashes and dots, "..", an absolute
    // path), names a file of the service folder, is hidden, carries a NUL byte, or is simply not
    // published. Every one must answer 404, and no reply may hold the API key text.
    for (const char* name :
         {"..%2Fapi-key", "..%2F..%2Fservice%2Fapi-key", "%2E%2E%2Fapi-key", "..", ".hidden",
          "api-key", "records.sqlite", "Ventorama_PV9.9", "%00",
          "Ventorama_PV6.7_PDBV1.1_UDBV2.1%00.sig", "a%2Fb", "%2Fetc%2Fpasswd"}) {
        const THttpReply reply = client.Get(Prefix + name);
        EXPECT_EQ(reply.Status, 404) << name;
        EXPECT_EQ(reply.Body.find(apiKey), std::string::npos) << name;
    }
    // Unencoded ".." segments climbing past the API root also end in 404 and never reach the key
    // file.
    EXPECT_EQ(
        client.Get("/api/v2/ventoprojects/versions/ventorama/PROD/../../../../api-key").Status,
        404);
}

// A symbolic link in the programs folder, to the API key or to a file anywhere, is not a
// published program file, whatever its name.
TEST_F(ProgramFiles, ServesNoSymbolicLink)
{
    v_Folder->GetPrograms().Publish(WriteFile(ProgramName, "program"),
                                    WriteFile(QStringLiteral("detached.sig"), "signature"));
    // Both links are made inside the served programs folder itself, next to the published files.
    const QDir programs(QDir(v_Folder->GetPath()).filePath(TServiceFolder::ProgramsName));
    const QString apiKeyFile = QDir(v_Folder->GetPath()).filePath(TServiceFolder::ApiKeyName);
    // ASSERT, since without the link the 404 below would prove nothing.
    ASSERT_TRUE(QFile::link(apiKeyFile, programs.filePath(QStringLiteral("Linked_key"))));
    // A link to the published program: even a link whose target is a served file is refused, so
    // the name alone does not decide.
    ASSERT_TRUE(QFile::link(programs.filePath(ProgramName),
                            programs.filePath(QStringLiteral("Linked_program"))));
    const std::string apiKey = v_Folder->GetApiKey().toStdString();
    const TServiceClient client = Anonymous();
    for (const char* name : {"Linked_key", "Linked_program"}) {
        const THttpReply reply = client.Get(Prefix + name);
        EXPECT_EQ(reply.Status, 404) << name;
        EXPECT_EQ(reply.Body.find(apiKey), std::string::npos) << name;
    }
    // The real file is still served, so the 404s above come from the links and not from a broken
    // publish.
    EXPECT_EQ(client.Get(Prefix + ProgramName.toStdString()).Body, "program");
}

// One byte range at most: overlapping ranges would multiply a file in the reply.
TEST_F(ProgramFiles, AnswersOneByteRangeAndRefusesSeveral)
{
    const QByteArray program = ProgramBytes();
    v_Folder->GetPrograms().Publish(WriteFile(ProgramName, program),
                                    WriteFile(QStringLiteral("detached.sig"), "signature"));
    // A plain httplib client, so a Range header can be sent. The API key header is therefore set
    // by hand in each request.
    httplib::Client client("127.0.0.1", v_Port);
    const std::string path = Prefix + ProgramName.toStdString();
    const auto get = [&](const std::string& Range) {
        return client.Get(path,
                          {{TServiceRouter::ApiKeyHeader, v_Folder->GetApiKey().toStdString()},
                           {"Range", Range}});
    };
    // Ranges are inclusive: bytes 10 to 19 are 10 bytes starting at offset 10, which is
    // program.mid(10, 10).
    const httplib::Result one = get("bytes=10-19");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    EXPECT_EQ(QByteArray::fromStdString(one->body), program.mid(10, 10));

    // 51 ranges, each covering the whole file. Served as a multipart reply, this would be about 51
    // × 300000 = 15.3 million bytes.
    std::string many = "bytes=0-299999";
    for (int i = 0; i < 50; ++i)
        many += ",0-299999";
    // Two disjoint ranges are refused as well, so the count of ranges decides and not their
    // overlap.
    for (const std::string& ranges : {std::string("bytes=0-9,20-29"), many}) {
        const httplib::Result refused = get(ranges);
        ASSERT_TRUE(refused) << ranges;
        EXPECT_EQ(refused->status, 416) << ranges;
        // The HTTP library repeats the short error element once per range, never the file.
        EXPECT_EQ(QByteArray::fromStdString(refused->body).indexOf(program.left(64)), -1) << ranges;
        // Under a tenth of the file, that is under 30000 bytes.
        EXPECT_LT(refused->body.size(), std::size_t(program.size()) / 10) << ranges;
    }
}

TEST_F(ProgramFiles, RefusesNamesThatCouldLeaveTheFolder)
{
    // A leading dot, a space, a backslash, "..", a leading dash and a non-ASCII letter are each
    // refused.
    for (const char* name : {".hidden", "a b", "x\\y", "..", "-rf", "caf\xc3\xa9"})
        EXPECT_FALSE(TProgramFiles::IsAllowedName(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(TProgramFiles::IsAllowedName(ProgramName));
    // Dots inside a name are allowed as long as the name does not start with one.
    EXPECT_TRUE(TProgramFiles::IsAllowedName(ProgramName + QStringLiteral(".exe.sig")));

    const QString signature = WriteFile(QStringLiteral("detached.sig"), "signature");
    // An unallowed program name makes Publish throw instead of copying anything.
    EXPECT_THROW(
        v_Folder->GetPrograms().Publish(WriteFile(QStringLiteral(".hidden"), "x"), signature),
        std::runtime_error);
    // An empty signature is refused even though the program name is allowed.
    EXPECT_THROW(v_Folder->GetPrograms().Publish(WriteFile(ProgramName, "x"),
                                                 WriteFile(QStringLiteral("empty.sig"), "")),
                 std::runtime_error);
    EXPECT_THROW(
        v_Folder->GetPrograms().Publish(v_Dir.filePath(QStringLiteral("missing")), signature),
        std::runtime_error);
    // None of the three refused publishes may leave the program file behind, including the one
    // that failed only on its signature.
    EXPECT_FALSE(QDir(v_Folder->GetPath() + QStringLiteral("/programs")).exists(ProgramName));
}

} // namespace
