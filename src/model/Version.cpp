#include "model/Version.h"

#include "foundation/StringMatching.h"

std::unique_ptr<Cls_Version> Cls_Version::Find(const QString& ProgName)
{
    std::vector<std::unique_ptr<Cls_Version>> versions = GetRecords();
    for (std::unique_ptr<Cls_Version>& version : versions)
        if (TStringMatching::SameText(version->GetProgramName(), ProgName))
            return std::move(version);
    return nullptr;
}

QStringList Cls_Version::GetVersionParams(int ProgVersion, int PDBVersion, int UDBVersion)
{
    return {Version2String(ProgVersion), Version2String(PDBVersion), Version2String(UDBVersion)};
}

bool Cls_Version::HasOldVersion(int ProgVersion, int PDBVersion, int UDBVersion) const
{
    return ProgVersion < GetProgramNr() || PDBVersion < GetProductDBNr() ||
           UDBVersion < GetUserDBNr();
}

QString Cls_Version::GetFileNameVersion() const
{
    return QStringLiteral("_PV") + Version2String(GetProgramNr()) + QStringLiteral("_PDBV") +
           Version2String(GetProductDBNr()) + QStringLiteral("_UDBV") +
           Version2String(GetUserDBNr());
}

QStringList Cls_Version::CheckVersionDiff(const QString& ProgName, int ProgVersion, int PDBVersion,
                                          int UDBVersion, int& MsgNr) const
{
    const struct
    {
        int Own;
        int Record;
        int MsgNr;
    } checks[] = {{ProgVersion, GetProgramNr(), 425},
                  {PDBVersion, GetProductDBNr(), 424},
                  {UDBVersion, GetUserDBNr(), 426}};
    for (const auto& check : checks) {
        if (check.Own < check.Record) {
            MsgNr = check.MsgNr;
            return {ProgName, Version2String(check.Own), Version2String(check.Record)};
        }
    }
    MsgNr = 0;
    return {};
}
