#pragma once

#include "foundation/ProgramVersion.h"
#include "objectstore/RecordClass.h"

#include <QStringList>

// The record service's version record of a program and of its product and user databases,
// against which the running program checks itself. A version is one number, major * 10 +
// minor (6.6 is 66).
class Cls_Version : public TRecordClass<Cls_Version, 27>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_ProgramName{1, "Fld_ProgramName"};
    static constexpr TIntegerField Fld_ProgramSubVersion{2, "Fld_ProgramSubVersion"};
    static constexpr TIntegerField Fld_ProgramVersion{3, "Fld_ProgramVersion"};
    static constexpr TIntegerField Fld_ProductDBVersion{4, "Fld_ProductDBVersion"};
    static constexpr TIntegerField Fld_ProductDBSubVersion{5, "Fld_ProductDBSubVersion"};
    static constexpr TIntegerField Fld_UserDBVersion{6, "Fld_UserDBVersion"};
    static constexpr TIntegerField Fld_UserDBSubVersion{7, "Fld_UserDBSubVersion"};
    static constexpr auto Fields = std::tuple(
        Fld_ID, Fld_ProgramName, Fld_ProgramSubVersion, Fld_ProgramVersion, Fld_ProductDBVersion,
        Fld_ProductDBSubVersion, Fld_UserDBVersion, Fld_UserDBSubVersion);

    QString GetProgramName() const { return Get(Fld_ProgramName); }
    void SetProgramName(const QString& TheVal) { Set(Fld_ProgramName, TheVal); }
    int GetProgramSubVersion() const { return Get(Fld_ProgramSubVersion); }
    void SetProgramSubVersion(int TheVal) { Set(Fld_ProgramSubVersion, TheVal); }
    int GetProgramVersion() const { return Get(Fld_ProgramVersion); }
    void SetProgramVersion(int TheVal) { Set(Fld_ProgramVersion, TheVal); }
    int GetProductDBVersion() const { return Get(Fld_ProductDBVersion); }
    void SetProductDBVersion(int TheVal) { Set(Fld_ProductDBVersion, TheVal); }
    int GetProductDBSubVersion() const { return Get(Fld_ProductDBSubVersion); }
    void SetProductDBSubVersion(int TheVal) { Set(Fld_ProductDBSubVersion, TheVal); }
    int GetUserDBVersion() const { return Get(Fld_UserDBVersion); }
    void SetUserDBVersion(int TheVal) { Set(Fld_UserDBVersion, TheVal); }
    int GetUserDBSubVersion() const { return Get(Fld_UserDBSubVersion); }
    void SetUserDBSubVersion(int TheVal) { Set(Fld_UserDBSubVersion, TheVal); }

    // Reads the version table through the object store: the record of ProgName, ignoring
    // case, or null. The record belongs to the caller.
    static std::unique_ptr<Cls_Version> Find(const QString& ProgName);

    // 66 gives "6.6".
    static QString Version2String(int VersionNr) { return ProgramVersion::ToString(VersionNr); }
    // The three version texts, in this order (the parameters of the window title).
    static QStringList GetVersionParams(int ProgVersion, int PDBVersion, int UDBVersion);

    // Whether one of the numbers is below the record's.
    bool HasOldVersion(int ProgVersion = ProgramVersion::Program,
                       int PDBVersion = ProgramVersion::ProductDatabase,
                       int UDBVersion = ProgramVersion::UserDatabase) const;
    // "_PV", "_PDBV" and "_UDBV", each followed by the record's version text
    // ("_PV6.7_PDBV1.1_UDBV2.1"): the suffix of a downloaded program's file name.
    QString GetFileNameVersion() const;
    // Empty with MsgNr 0 when no number is below the record's. Otherwise the first lower
    // one, in the order program, product database, user database, decides: MsgNr 425, 424
    // or 426, and the message parameters ProgName, the program's own version text and the
    // record's.
    QStringList CheckVersionDiff(const QString& ProgName, int ProgVersion, int PDBVersion,
                                 int UDBVersion, int& MsgNr) const;

private:
    int GetProgramNr() const { return GetProgramVersion() * 10 + GetProgramSubVersion(); }
    int GetProductDBNr() const { return GetProductDBVersion() * 10 + GetProductDBSubVersion(); }
    int GetUserDBNr() const { return GetUserDBVersion() * 10 + GetUserDBSubVersion(); }
};
