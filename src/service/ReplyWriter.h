#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <vector>

// Writes a reply document straight into its UTF-8 bytes, byte for byte as QXmlStreamWriter
// writes it (declaration, no indentation), at a fraction of its cost: replies of whole
// tables are megabytes. A text with characters that the stream writer treats specially
// (controls other than tab, line feed and carriage return, non-characters, unpaired
// surrogates) makes TextElement refuse it: the caller then writes the whole document with
// QXmlStreamWriter, so that such replies stay what they were.
class TReplyWriter
{
public:
    // Element names are UTF-8 bytes, written as they are.
    explicit TReplyWriter(QByteArrayView RootName);

    void StartElement(QByteArrayView Name);
    void EndElement();
    // An element holding Text; false, with nothing written, when Text needs the stream writer.
    bool TextElement(QByteArrayView Name, QStringView Text);
    // The document, its open elements closed, ending in a line feed.
    QByteArray Finish();

private:
    void CloseStartTag();

    QByteArray v_Bytes;
    std::vector<QByteArray> v_Open;
    // The last start tag still lacks its ">": an element closed at once is written "<a/>".
    bool v_InStartTag = false;
};
