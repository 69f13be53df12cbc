#include "service/VersionRecord.h"

#include "model/Version.h"
#include "service/RecordStore.h"
#include "service/ServiceSql.h"

#include <stdexcept>

void VersionRecord::Write(TRecordStore& Store, const QString& ProgramName, int Program,
                          int ProductDatabase, int UserDatabase)
{
    if (Program < 0 || ProductDatabase < 0 || UserDatabase < 0)
        throw std::invalid_argument("a version is a number of 0 or more");
    const TServedTable& table = *Store.GetSchema().FindTable(Cls_Version::TID);
    TRecordRow row = table.InitialRow();
    const auto set = [&row](const TIntegerField& Field, int Value) {
        row[Field.Index] = qint64(Value);
    };
    row[Cls_Version::Fld_ProgramName.Index] = ProgramName;
    set(Cls_Version::Fld_ProgramVersion, Program / 10);
    set(Cls_Version::Fld_ProgramSubVersion, Program % 10);
    set(Cls_Version::Fld_ProductDBVersion, ProductDatabase / 10);
    set(Cls_Version::Fld_ProductDBSubVersion, ProductDatabase % 10);
    set(Cls_Version::Fld_UserDBVersion, UserDatabase / 10);
    set(Cls_Version::Fld_UserDBSubVersion, UserDatabase % 10);

    const TSqlCondition sameName{
        TSqlDatabase::QuoteName(QString::fromLatin1(Cls_Version::Fld_ProgramName.Name)) +
            QStringLiteral(" = ?"),
        {ProgramName}};
    const std::vector<qint64> ids = Store.SelectIds(table, sameName, std::nullopt);
    if (ids.empty()) {
        Store.Insert(table, row, std::nullopt);
        return;
    }
    TRecordValues values(row.begin(), row.end());
    Store.Update(table, ids.front(), values);
}
