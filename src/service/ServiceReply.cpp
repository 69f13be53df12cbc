#include "service/ServiceReply.h"

#include "service/RecordXml.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

void ServiceReply::Xml(httplib::Response& Response, const QByteArray& Body, int Status)
{
    Response.status = Status;
    Response.set_content(Body.toStdString(), "application/xml");
}

void ServiceReply::Json(httplib::Response& Response, const QJsonObject& Body, int Status)
{
    Response.status = Status;
    Response.set_content(QJsonDocument(Body).toJson(QJsonDocument::Compact).toStdString(),
                         "application/vnd.api+json");
}

void ServiceReply::Html(httplib::Response& Response, const QString& Title, const QString& Message,
                        const QString& Form, int Status)
{
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<title>%1</title></head>\n<body><h1>%1</h1>\n<p>%2</p>\n%3</body></html>\n")
            .arg(Title.toHtmlEscaped(), Message.toHtmlEscaped(), Form);
    Response.status = Status;
    Response.set_header("Content-Security-Policy",
                        "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
    Response.set_header("X-Content-Type-Options", "nosniff");
    Response.set_header("Cache-Control", "no-store");
    Response.set_content(page.toStdString(), "text/html; charset=utf-8");
}

void ServiceReply::Error(httplib::Response& Response, TForm Form, int Status,
                         const QString& Message)
{
    switch (Form) {
    case TForm::Xml:
        Xml(Response, TRecordXml::WriteError(Status, Message), Status);
        return;
    case TForm::Json:
        Json(Response,
             QJsonObject{
                 {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), Status},
                                                       {QStringLiteral("message"), Message}}}},
             Status);
        return;
    case TForm::Html:
        Html(Response, QStringLiteral("Error %1").arg(Status), Message, {}, Status);
        return;
    }
}
