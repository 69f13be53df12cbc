/*
 * Builds a throwaway set of certificates by running the openssl command-line tool in a temporary
 * folder that lives as long as the object. Make() writes the config first, because every later
 * openssl call reads its sections. It then makes both authorities, then a server key and signing
 * request, and last signs that request with "ca". Path() only names files in the folder, so they
 * exist only after Make().
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Certificates made by the openssl tool for a TLS test, in a temporary folder: an authority
// "ca.pem" that signed the server certificate "server.pem" (key "server.key") for 127.0.0.1,
// and a second authority "other-ca.pem" that signed nothing. Make() fails the test on error.
class TThrowawayAuthority
{
public:
    void Make()
    {
        ASSERT_TRUE(v_Dir.isValid());
        // The "ca" and "server" sections pick each certificate's extensions. The empty "dn"
        // section lets req run with the whole subject taken from -subj.
        QFile config(Path("openssl.cnf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(OpenSslConfig);
        config.close();
        MakeAuthority("ca");
        MakeAuthority("other-ca");
        OpenSsl({"req", "-new", "-config", Path("openssl.cnf"), "-newkey", "ec", "-pkeyopt",
                 "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", Path("server.key"), "-out",
                 Path("server.csr"), "-subj", "/CN=127.0.0.1"});
        // -CAcreateserial also leaves a serial file for "ca" in the folder.
        OpenSsl({"x509", "-req", "-in", Path("server.csr"), "-CA", Path("ca.pem"), "-CAkey",
                 Path("ca.key"), "-CAcreateserial", "-out", Path("server.pem"), "-days", "2",
                 "-extfile", Path("openssl.cnf"), "-extensions", "server"});
    }

    QString Path(const char* Name) const { return v_Dir.filePath(QLatin1String(Name)); }

private:
    static constexpr const char* OpenSslConfig = R"([req]
distinguished_name = dn
[dn]
[ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
)";

    // A self-signed authority with an unencrypted P-256 key in "<Name>.key" and its certificate in
    // "<Name>.pem", valid for two days.
    void MakeAuthority(const char* Name)
    {
        OpenSsl({"req", "-x509", "-config", Path("openssl.cnf"), "-extensions", "ca", "-newkey",
                 "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                 Path(Name) + QStringLiteral(".key"), "-out", Path(Name) + QStringLiteral(".pem"),
                 "-days", "2", "-subj",
                 QStringLiteral("/CN=Throwaway %1").arg(QLatin1String(Name))});
    }

    // Fails the test when openssl runs longer than 60 s or exits with a code other than 0, and
    // shows its error output.
    static void OpenSsl(const QStringList& Args)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), Args);
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QTemporaryDir v_Dir;
};
