#pragma once

#include <QByteArray>
#include <QStringView>

// Byte encodings of the PDF file.
class TPdfEncoding
{
public:
    static constexpr int BestLevel = 9;

    // A zlib stream (/FlateDecode), at the best compression level unless told. Throws on
    // failure.
    static QByteArray Deflate(const QByteArray& Data, int Level = BestLevel);
    // ASCII85 as its PDF filter defines it, lines broken once they reach 81 characters,
    // ended by "~>".
    static QByteArray Ascii85(const QByteArray& Data);
    // A literal string of characters below 256, one byte each, with "\", "(" and ")" and the
    // line ends escaped.
    static QByteArray LiteralString(QStringView Run);
    // Fixed-point with "." and no grouping; never "-0".
    static QByteArray Number(double Value, int Decimals);
    // The same, appended.
    static void AppendNumber(QByteArray& Out, double Value, int Decimals);
    // Four upper-case hexadecimal digits, high byte first.
    static QByteArray Hex4(unsigned Value);
};
