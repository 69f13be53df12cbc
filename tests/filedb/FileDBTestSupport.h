#pragma once

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "objectstore/MetaDBException.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Bytes of a database file put together by hand, without the engine under test.
class TRawFile
{
public:
    TRawFile() = default;
    explicit TRawFile(const QByteArray& Start) : v_Bytes(Start) {}

    // One byte per UTF-16 code unit below 255, 255 and two bytes above, a 0 byte at the end.
    TRawFile& String(const QString& Text);
    TRawFile& Int(qint32 Value);
    TRawFile& Double(double Value);
    TRawFile& Byte(quint8 Value);
    TRawFile& Bytes(const QByteArray& Raw);
    // A table of the directory: name, TID, fields "Name:T ..." (T a type code 1 to 5, or
    // any number), then the empty field name.
    TRawFile& Table(const QString& Name, qint32 TID, const QString& Fields);

    const QByteArray& Get() const { return v_Bytes; }

private:
    QByteArray v_Bytes;
};

// The message number an action raises, 0 when it raises nothing.
int RaisedMsgNr(const std::function<void()>& Action);

// The application's schema with the binary file engine as access and save engine of
// "SimulationProject" and "ExportImport", and a temporary folder for files.
class TAppFileTest : public ::testing::Test
{
protected:
    TAppFileTest();

    TDatabase& Project() const;
    TDatabase& Exchange() const;
    QString FilePath(const QString& Name) const { return v_Folder.filePath(Name); }

    // Saves the database into a file and returns its bytes.
    QByteArray Saved(TDatabase& Database);
    // Writes the bytes into a file and loads the database from it.
    void Load(TDatabase& Database, const QByteArray& Bytes);
    // The number of records in the database's tables.
    int RecordCount(const TDatabase& Database) const;
    // The header and table directory of the database's files: what the database saves
    // while it is empty, without its data blocks.
    QByteArray Directory(TDatabase& Database);

    std::unique_ptr<TAppMetaData> v_MetaData;
    QTemporaryDir v_Folder;
};
