#include "reporting/PdfOutput.h"

#include <stdexcept>

namespace {

constexpr qsizetype BufferSize = 32768;

} // namespace

TPdfOutput::TPdfOutput(QIODevice& Device) : v_Device(Device)
{
    v_PDFBuffer.reserve(BufferSize);
}

int TPdfOutput::NewObject(TPdfObjectTypes Type)
{
    const int ObjNr = static_cast<int>(v_XrefList.size()) + 1;
    v_XrefList.push_back({ObjNr, Type});
    return ObjNr;
}

QByteArray TPdfOutput::Ref(int ObjNr)
{
    return QByteArray::number(ObjNr) + " 0 R";
}

void TPdfOutput::BeginObject(int ObjNr)
{
    TXRefStruct& Entry = v_XrefList.at(ObjNr - 1);
    if (Entry.v_Offset >= 0)
        throw std::logic_error("PDF object written twice");
    Entry.v_Offset = v_Offset;
    Line(QByteArray::number(ObjNr) + " 0 obj");
}

void TPdfOutput::EndObject()
{
    Line("endobj");
    Line({});
}

void TPdfOutput::Line(const QByteArray& TheLine)
{
    Raw(TheLine);
    Raw("\r\n");
}

void TPdfOutput::Raw(const QByteArray& Data)
{
    if (v_PDFBuffer.size() + Data.size() > BufferSize)
        Flush();
    if (Data.size() >= BufferSize) {
        if (v_Device.write(Data) != Data.size())
            throw std::runtime_error("Writing the PDF file failed: " +
                                     v_Device.errorString().toStdString());
    } else {
        v_PDFBuffer.append(Data);
    }
    v_Offset += Data.size();
}

void TPdfOutput::BeginStream(int ObjNr, int LengthNr, bool Compressed)
{
    BeginObject(ObjNr);
    Line("<<");
    Line("/Length " + Ref(LengthNr));
    if (Compressed)
        Line("/Filter [/FlateDecode]");
    Line(">>");
    Line("stream");
}

void TPdfOutput::FinishStream(const QByteArray& Data, bool AddLineEnd, int LengthNr)
{
    Raw(Data);
    if (AddLineEnd)
        Raw("\r\n");
    Line("endstream");
    EndObject();
    BeginObject(LengthNr);
    Line(QByteArray::number(Data.size()));
    EndObject();
}

void TPdfOutput::Flush()
{
    if (v_PDFBuffer.isEmpty())
        return;
    if (v_Device.write(v_PDFBuffer) != v_PDFBuffer.size())
        throw std::runtime_error("Writing the PDF file failed: " +
                                 v_Device.errorString().toStdString());
    v_PDFBuffer.clear();
}

void TPdfOutput::WriteXRefAndTrailer(int RootNr, int InfoNr)
{
    const qint64 XRefOffset = v_Offset;
    const QByteArray Size = QByteArray::number(v_XrefList.size() + 1);
    Line("xref");
    Line("0 " + Size);
    Line("0000000000 65535 f");
    for (const TXRefStruct& Entry : v_XrefList) {
        if (Entry.v_Offset < 0)
            throw std::logic_error("PDF object created but never written");
        Line(QByteArray::number(Entry.v_Offset).rightJustified(10, '0') + " 00000 n");
    }
    Line({});
    Line("trailer");
    Line("<<");
    Line("/Size " + Size);
    Line("/Root " + Ref(RootNr));
    Line("/Info " + Ref(InfoNr));
    Line(">>");
    Line({});
    Line("startxref");
    Line(QByteArray::number(XRefOffset));
    Line("%%EOF");
    Flush();
}
