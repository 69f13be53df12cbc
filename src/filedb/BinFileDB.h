#pragma once

#include "filedb/FileDB.h"

#include <QString>

class QIODevice;
class TByteIO;

// The header of a binary database file.
struct TBinFileHeader
{
    QString Signature;
    int Version = 0;
};

// The binary file database: a logical database kept as one self-describing file (header,
// table directory, then the records of every table). AccessDB loads the file named by the
// database's open name into the tables' record lists, SaveDB writes them to the file named
// by its save name; in between every record operation is the in-memory engine's.
//
// A load replaces what the database's tables held; once it has begun reading, a failure
// leaves them empty, never half-filled. A save goes to a temporary file that replaces the
// target only once it is completely written, so a failed save leaves the previous file as
// it was.
class TBinFileDBAccess : public TFileDBAccess
{
public:
    // Messages 77 (no file name), 63 (no such file), 64 (not a readable file), 87 (another
    // signature), 88 (a newer version), 60 (a field of unknown type), 702 (damaged).
    void AccessDB(TDatabase& Database) override;
    // Messages 77 (no file name), 65 (the file cannot be written).
    void SaveDB(TDatabase& Database) override;

    // The same on a stream, for a file's bytes held elsewhere. WriteDB returns false when
    // the stream refused bytes.
    void LoadDB(TDatabase& Database, QIODevice& TheStream);
    bool WriteDB(TDatabase& Database, QIODevice& TheStream);

    // Reads the signature and the version at the start of a file; PastEnd tells whether
    // the file was too short to hold them.
    static TBinFileHeader ReadHeader(TByteIO& Reader);

private:
    void ReadData(TByteIO& Reader, const TMetaData& MetaData, const TDatabase& Database);
    void ReadRecord(TByteIO& Reader, const TMetaData& MetaData, const TDatabase& Database,
                    const TFileDBTable& FileTable);
};
