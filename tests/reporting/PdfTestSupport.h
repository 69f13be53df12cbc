/*
 * Reads back a PDF the tests produced, and runs external tools on it. TPdfFile finds objects
 * through the cross-reference table that the startxref line points to. Object cuts out one object,
 * and Stream takes its stream data, inflating it and undoing PNG predictors. Pages and PageContent
 * follow the pages object's /Kids to each page's content stream. TPageDrawing turns that content
 * into texts, rectangles and pictures by reading its operators. RunTool runs a program found on
 * PATH and collects its combined output.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <map>
#include <vector>

// A file that cannot be opened counts as a test failure and gives empty bytes.
inline QByteArray ReadBytes(const QString& Path)
{
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path.toStdString();
    return File.readAll();
}

// Reads back what the PDF writer produced: the cross-reference table, objects, streams.
struct TPdfFile
{
    QByteArray Bytes;
    std::map<int, qint64> Offsets; // object number -> offset from the xref table
    int TrailerSize = 0;

    static TPdfFile Load(const QString& Path)
    {
        TPdfFile Pdf;
        Pdf.Bytes = ReadBytes(Path);
        // The writer ends lines with CR LF, so the search includes them, and the offset read next
        // starts 11 characters on, just past "startxref\r\n".
        const qsizetype Start = Pdf.Bytes.lastIndexOf("startxref\r\n");
        if (Start < 0) {
            ADD_FAILURE() << Path.toStdString() << " has no cross-reference table";
            return Pdf;
        }
        const qint64 XRef = Pdf.Bytes.mid(Start + 11).split('\r').front().toLongLong();
        const QList<QByteArray> Lines = Pdf.Bytes.mid(XRef).split('\n');
        EXPECT_EQ(Lines[0], "xref\r");
        const int Count = Lines[1].split(' ')[1].trimmed().toInt();
        for (int Nr = 1; Nr < Count; ++Nr)
            Pdf.Offsets[Nr] = Lines[2 + Nr].left(10).toLongLong();
        const QRegularExpression Size(QStringLiteral("/Size (\\d+)"));
        // Searching from the xref table onward finds the /Size in the trailer that follows it.
        Pdf.TrailerSize = Size.match(QString::fromLatin1(Pdf.Bytes.mid(XRef))).captured(1).toInt();
        return Pdf;
    }

    // The object's text from "n 0 obj" to "endobj".
    QByteArray Object(int Nr) const
    {
        // Throws std::out_of_range for a number missing from the table; the slice runs through the
        // first "endobj" after the offset, six letters included.
        const qint64 Offset = Offsets.at(Nr);
        return Bytes.mid(Offset, Bytes.indexOf("endobj", Offset) + 6 - Offset);
    }

    // The type must be followed directly by CR LF, so asking for "/Page" does not also match
    // "/Type /Pages".
    std::vector<int> ObjectsOfType(const QByteArray& Type) const
    {
        std::vector<int> Result;
        for (const auto& [Nr, Offset] : Offsets)
            if (Object(Nr).contains("/Type " + Type + "\r\n"))
                Result.push_back(Nr);
        return Result;
    }

    static QByteArray Inflate(const QByteArray& Data)
    {
        // The buffer starts at twenty times the input plus 1024 bytes and grows fourfold while
        // uncompress reports it too small; Size then holds the number of bytes written.
        QByteArray Result(Data.size() * 20 + 1024, Qt::Uninitialized);
        uLongf Size = Result.size();
        while (uncompress(reinterpret_cast<Bytef*>(Result.data()), &Size,
                          reinterpret_cast<const Bytef*>(Data.constData()),
                          Data.size()) == Z_BUF_ERROR) {
            Result.resize(Result.size() * 4);
            Size = Result.size();
        }
        Result.truncate(Size);
        return Result;
    }

    // The stream data of an object, decompressed when it is flate-encoded.
    QByteArray Stream(int Nr) const
    {
        const QByteArray Text = Object(Nr);
        // Stream data begins after "stream" and its CR LF, eight bytes in all.
        const qsizetype Start = Text.indexOf("stream\r\n") + 8;
        // The length is an indirect object: its number is read here, and its value is read from
        // the second line of that object.
        const int LengthNr = QRegularExpression(QStringLiteral("/Length (\\d+) 0 R"))
                                 .match(QString::fromLatin1(Text))
                                 .captured(1)
                                 .toInt();
        const int Length = Object(LengthNr).split('\n')[1].trimmed().toInt();
        const QByteArray Data = Text.mid(Start, Length);
        if (!Text.contains("/FlateDecode"))
            return Data;
        // Only this exact key order is recognised; without a match the data is just inflated.
        const QRegularExpressionMatch Predictor =
            QRegularExpression(QStringLiteral("/Predictor 15 /Colors (\\d+) /BitsPerComponent 8 "
                                              "/Columns (\\d+)"))
                .match(QString::fromLatin1(Text));
        if (!Predictor.hasMatch())
            return Inflate(Data);
        return UndoPngFilters(Inflate(Data), Predictor.captured(2).toInt(),
                              Predictor.captured(1).toInt());
    }

    // The bytes of PNG rows, each led by its filter type, with the filters undone: what a
    // reader does for /Predictor 15.
    static QByteArray UndoPngFilters(const QByteArray& Rows, int Columns, int BytesPerPixel)
    {
        // Each row is one filter byte followed by Columns times BytesPerPixel bytes, e.g. 10 RGB
        // columns give 30 data bytes and a 31-byte stride; a trailing partial row is dropped.
        const int Length = Columns * BytesPerPixel;
        QByteArray Result;
        // The row above the first one is all zeros.
        QByteArray Above(Length, '\0');
        for (qsizetype Start = 0; Start + Length + 1 <= Rows.size(); Start += Length + 1) {
            const int Filter = static_cast<unsigned char>(Rows[Start]);
            QByteArray Row = Rows.mid(Start + 1, Length);
            for (int Index = 0; Index < Length; ++Index) {
                // Left and upper-left are 0 within the first pixel; Left reads the already decoded
                // byte because Row is changed in place.
                const int Left = Index >= BytesPerPixel
                                     ? static_cast<unsigned char>(Row[Index - BytesPerPixel])
                                     : 0;
                const int Up = static_cast<unsigned char>(Above[Index]);
                const int UpperLeft = Index >= BytesPerPixel
                                          ? static_cast<unsigned char>(Above[Index - BytesPerPixel])
                                          : 0;
                int Prediction = 0;
                if (Filter == 1)
                    Prediction = Left;
                else if (Filter == 2)
                    Prediction = Up;
                else if (Filter == 3)
                    Prediction = (Left + Up) / 2;
                else if (Filter == 4) {
                    // Paeth picks whichever of left, up and upper-left is closest to
                    // left+up-upperleft, with ties going in that order; e.g. left 10, up 20 and
                    // upper-left 15 give estimate 15 and distances 5, 5 and 0, so upper-left wins.
                    const int Estimate = Left + Up - UpperLeft;
                    const int ToLeft = std::abs(Estimate - Left);
                    const int ToUp = std::abs(Estimate - Up);
                    const int ToUpperLeft = std::abs(Estimate - UpperLeft);
                    Prediction = ToLeft <= ToUp && ToLeft <= ToUpperLeft ? Left
                                 : ToUp <= ToUpperLeft                   ? Up
                                                                         : UpperLeft;
                } else if (Filter != 0) {
                    ADD_FAILURE() << "unknown PNG filter " << Filter;
                }
                // The char addition wraps modulo 256, which is the byte arithmetic the filters
                // use.
                Row[Index] = static_cast<char>(Row[Index] + Prediction);
            }
            Result.append(Row);
            Above = Row;
        }
        return Result;
    }

    // Page objects in page order, as the pages object lists them.
    std::vector<int> Pages() const
    {
        // Uses the first pages object by number and counts every "n 0 R" after /Kids as a page.
        const int PagesNr = ObjectsOfType("/Pages").front();
        std::vector<int> Result;
        const QRegularExpression Ref(QStringLiteral("(\\d+) 0 R"));
        const QString Kids =
            QString::fromLatin1(Object(PagesNr).mid(Object(PagesNr).indexOf("/Kids")));
        for (auto Match = Ref.globalMatch(Kids); Match.hasNext();)
            Result.push_back(Match.next().captured(1).toInt());
        return Result;
    }

    QByteArray PageContent(int PageNr) const
    {
        const QByteArray Page = Object(PageNr);
        // /Contents must be a single indirect reference, and its stream is decoded as Stream does.
        const int Contents = QRegularExpression(QStringLiteral("/Contents (\\d+) 0 R"))
                                 .match(QString::fromLatin1(Page))
                                 .captured(1)
                                 .toInt();
        return Stream(Contents);
    }
};

// What a page's content stream draws, read back from its operators.
struct TPageDrawing
{
    struct TText
    {
        QByteArray Font;
        double Size;
        double X;
        double Y;
        QByteArray String;
    };
    struct TBox
    {
        double X;
        double Y;
        double Width;
        double Height;
    };
    std::vector<TText> Texts;
    std::vector<TBox> Rectangles;
    std::vector<TBox> Pictures;

    // One operator per line; the font and size from the last Tf apply to every text that follows.
    static TPageDrawing Parse(const QByteArray& Content)
    {
        TPageDrawing Drawing;
        QByteArray Font;
        double Size = 0;
        const QList<QByteArray> Lines = Content.split('\n');
        for (qsizetype Index = 0; Index < Lines.size(); ++Index) {
            const QByteArray Line = Lines[Index].trimmed();
            const QList<QByteArray> Words = Line.split(' ');
            if (Line.endsWith(" Tf")) {
                Font = Words[0].mid(1);
                Size = Words[1].toDouble();
            } else if (Line.endsWith(" Td")) {
                // The shown string is on the next line, with its last three characters cut off:
                // the space and the two-letter show operator.
                const QByteArray Shown = Lines[Index + 1].trimmed();
                Drawing.Texts.push_back({Font, Size, Words[0].toDouble(), Words[1].toDouble(),
                                         Shown.left(Shown.size() - 3)});
            } else if (Line.endsWith(" re")) {
                Drawing.Rectangles.push_back({Words[0].toDouble(), Words[1].toDouble(),
                                              Words[2].toDouble(), Words[3].toDouble()});
            } else if (Line.endsWith(" cm")) {
                // A cm line is read as an image placement: for "a b c d e f", the position is (e,
                // f) and the size is a by d, with no rotation taken into account.
                Drawing.Pictures.push_back({Words[4].toDouble(), Words[5].toDouble(),
                                            Words[0].toDouble(), Words[3].toDouble()});
            }
        }
        return Drawing;
    }

    const TText* Find(const QByteArray& String) const
    {
        for (const TText& Text : Texts)
            if (Text.String == String)
                return &Text;
        return nullptr;
    }
};

// The output of a command-line tool of real PDF users; fails the test when it is missing.
struct TToolRun
{
    int ExitCode = -1;
    QByteArray Output;
};

inline TToolRun RunTool(const QString& Program, const QStringList& Arguments)
{
    // A tool missing from PATH fails the test and returns exit code -1 with empty output.
    const QString Path = QStandardPaths::findExecutable(Program);
    if (Path.isEmpty()) {
        ADD_FAILURE() << Program.toStdString()
                      << " is not on PATH; install the Debian packages qpdf and poppler-utils";
        return {};
    }
    QProcess Process;
    // Error output is merged into Output; a crashed tool gives exit code -1.
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Process.start(Path, Arguments);
    Process.waitForFinished(120000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            Process.readAll()};
}
