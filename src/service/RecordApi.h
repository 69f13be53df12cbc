#pragma once

#include "service/AccountStore.h"

#include <optional>
#include <vector>

class TServiceFolder;
struct TServedTable;

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// The record tables under "/api/v2/products/_table/<table>":
//   GET    ?fields=*&filter=(...)&accept=application/xml  the records, ascending identity
//   POST   ?accept=application/xml, record XML               the new identity
//   PUT    ?filter=Fld_ID=17&accept=application/xml, XML     overwrites the given fields
//   DELETE ?filter=Fld_ID=17&accept=application/xml          deletes
// Updates and deletes answer the identities they touched and need a filter; one that
// selects nothing is 404. What a caller may see and change is TOwnership's. The API key
// has been checked before a request gets here.
class TRecordApi
{
public:
    explicit TRecordApi(TServiceFolder& Folder);

    void Get(const httplib::Request& Request, httplib::Response& Response) const;
    void Post(const httplib::Request& Request, httplib::Response& Response) const;
    void Put(const httplib::Request& Request, httplib::Response& Response) const;
    void Delete(const httplib::Request& Request, httplib::Response& Response) const;

    static inline const char* SessionHeader = "X-DreamFactory-Session-Token";

private:
    const TServedTable& Table(const httplib::Request& Request) const;
    // The account of the request's session; std::nullopt without one. 401 for a token
    // that is unknown or has ended.
    std::optional<TAccount> Caller(const httplib::Request& Request) const;
    // The account allowed to write the table: 403 for a read-only table, 401 without a
    // session.
    TAccount Writer(const httplib::Request& Request, const TServedTable& Table) const;
    static std::vector<int> Fields(const QString& FieldList, const TServedTable& Table);

    TServiceFolder& v_Folder;
};
