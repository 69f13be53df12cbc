/*
 * Turns report data into the byte forms a PDF file is written in: zlib-compressed and ASCII85
 * stream data, literal strings, fixed-point numbers and hexadecimal codes. Each function works
 * only on its arguments and keeps no state between calls.
 */
#include "reporting/PdfEncoding.h"

#include <zlib.h>

#include <cmath>
#include <iterator>
#include <stdexcept>

// The header's level must equal zlib's best level, and this is checked when compiling.
static_assert(TPdfEncoding::BestLevel == Z_BEST_COMPRESSION);

QByteArray TPdfEncoding::Deflate(const QByteArray& Data, int Level)
{
    // compressBound is the largest output zlib can produce, so a single compress2 call always
    // fits; Size then holds the real length, and the buffer is cut to it.
    uLongf Size = compressBound(static_cast<uLong>(Data.size()));
    QByteArray Result(static_cast<qsizetype>(Size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(Result.data()), &Size,
                  reinterpret_cast<const Bytef*>(Data.constData()), static_cast<uLong>(Data.size()),
                  Level) != Z_OK)
        throw std::runtime_error("Compressing PDF stream data failed");
    Result.truncate(static_cast<qsizetype>(Size));
    return Result;
}

QByteArray TPdfEncoding::Ascii85(const QByteArray& Data)
{
    QByteArray Result;
    // Five characters per four bytes, plus room for the line breaks and the end mark.
    Result.reserve(Data.size() * 5 / 4 + Data.size() / 64 * 2 + 8);
    int LineLength = 0;
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Data.constData());
    for (qsizetype Start = 0; Start < Data.size(); Start += 4) {
        const int Count = static_cast<int>(std::min<qsizetype>(4, Data.size() - Start));
        uint32_t Word = 0;
        for (int Index = 0; Index < 4; ++Index)
            Word = (Word << 8) | (Index < Count ? Bytes[Start + Index] : 0);
        // Only a full group of four zero bytes may shrink to "z".
        if (Word == 0 && Count == 4) {
            Result.append('z');
            ++LineLength;
        } else {
            char Group[5];
            for (int Index = 4; Index >= 0; --Index) {
                Group[Index] = static_cast<char>('!' + Word % 85);
                Word /= 85;
            }
            Result.append(Group, Count + 1);
            LineLength += Count + 1;
        }
        // A line ends once it has reached 81 characters, so a line can hold up to 85.
        if (LineLength >= 81) {
            Result.append("\r\n");
            LineLength = 0;
        }
    }
    Result.append("~>");
    return Result;
}

QByteArray TPdfEncoding::LiteralString(QStringView Run)
{
    QByteArray Result;
    Result.reserve(Run.size() + 2);
    Result.append('(');
    for (QChar Ch : Run) {
        // Only the low byte of each character is kept, so a character from 256 up is written as
        // that byte.
        const char Byte = static_cast<char>(Ch.unicode() & 0xFF);
        // Backslash and parentheses would end or change the string, and a raw CR or LF would be
        // read back as a plain line end, so all of them are escaped.
        switch (Byte) {
        case '\\':
        case '(':
        case ')':
            Result.append('\\').append(Byte);
            break;
        case '\r':
            Result.append("\\r");
            break;
        case '\n':
            Result.append("\\n");
            break;
        default:
            Result.append(Byte);
        }
    }
    Result.append(')');
    return Result;
}

QByteArray TPdfEncoding::Number(double Value, int Decimals)
{
    QByteArray Result;
    AppendNumber(Result, Value, Decimals);
    return Result;
}

// Content streams hold many numbers. Most are formatted from the rounded integer of the
// scaled value; those that lie too near a tie for the scaling to decide the rounding, or
// are too large, take Qt's exact conversion, so that every number reads as Qt writes it.
void TPdfEncoding::AppendNumber(QByteArray& Out, double Value, int Decimals)
{
    constexpr double Scales[] = {1, 10, 100, 1000, 10000};
    constexpr double Largest = 1e9;
    constexpr double NearTie = 1e-6;
    if (Decimals >= 0 && Decimals < static_cast<int>(std::size(Scales))) {
        const double Scaled = Value * Scales[Decimals];
        const double Rounded = std::nearbyint(Scaled);
        // Any scaled value within NearTie of a .5 tie or of magnitude 1e9 or more, and any
        // Decimals outside 0 to 4, go to Qt below.
        if (std::abs(Scaled) < Largest && std::abs(std::abs(Scaled - Rounded) - 0.5) > NearTie) {
            auto Units = static_cast<long long>(Rounded);
            // A value that rounds to zero has Units 0 and gets no sign, so -0.001 with 2 decimals
            // reads "0.00".
            if (Units < 0) {
                Out.append('-');
                Units = -Units;
            }
            char Digits[24];
            int Count = 0;
            // The digits are collected lowest first and padded with zeros until there is one
            // before the point. For example, 1.2345 with 2 decimals scales to 123.45, rounds to
            // 123 and reads "1.23", while 0.05 gives the digits 5, 0, 0 and reads "0.05".
            do {
                Digits[Count++] = static_cast<char>('0' + Units % 10);
                Units /= 10;
            } while (Units > 0 || Count <= Decimals);
            while (Count > 0) {
                Out.append(Digits[--Count]);
                if (Count == Decimals && Count > 0)
                    Out.append('.');
            }
            return;
        }
    }
    QByteArray Result = QByteArray::number(Value, 'f', Decimals);
    // Qt can write a negative value that rounds to zero as "-0.00"; when every other character is
    // a zero or the point, the sign is dropped.
    if (Result.startsWith('-') && Result.count('0') == Result.size() - (Decimals > 0 ? 2 : 1))
        Result.remove(0, 1);
    Out.append(Result);
}

QByteArray TPdfEncoding::Hex4(unsigned Value)
{
    // The value is cut to its low 16 bits and padded to four digits, so 0x3A gives "003A" and
    // 0x12345 gives "2345".
    return QByteArray::number(Value & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}
