/*
 * Runs each HTTP(S) request synchronously through one libcurl handle per thread. Execute rejects
 * addresses that IsAllowedUrl refuses, takes the thread's handle with its options reset and sets
 * verification, timeouts, the size limit, the method, the body and the headers. The reply is
 * collected by WriteReply into a TReplySink, and progress is passed on by ReportProgress. A failed
 * transfer becomes a TTransportError whose kind comes from KindOf, while any HTTP status returns
 * with its body. The constructor runs the process-wide curl initialisation once, before any handle
 * exists.
 */
#include "online/HttpsTransport.h"

#include "foundation/LoopbackAddress.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

void GlobalInit()
{
    // Not thread-safe itself, so done once before any request.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared between Execute and WriteReply through CURLOPT_WRITEDATA; Handle lets the callback ask
// for the announced length.
struct TReplySink
{
    CURL* Handle = nullptr;
    QByteArray Body;
    qint64 Limit = 0;
    bool TooLarge = false;
};

size_t WriteReply(char* Data, size_t Size, size_t Count, void* UserData)
{
    auto* sink = static_cast<TReplySink*>(UserData);
    const size_t bytes = Size * Count;
    if (sink->Body.size() + qint64(bytes) > sink->Limit) {
        sink->TooLarge = true;
        // Returning fewer bytes than were given makes libcurl abort the transfer; TooLarge tells
        // Execute why.
        return 0;
    }
    if (sink->Body.isEmpty()) {
        // The whole reply's room at once: tables of the service are megabytes.
        curl_off_t length = -1;
        curl_easy_getinfo(sink->Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The buffer is reserved only when the length is known and within the limit.
        if (length > 0 && length <= sink->Limit)
            sink->Body.reserve(qsizetype(length));
    }
    sink->Body.append(Data, qsizetype(bytes));
    return bytes;
}

int ReportProgress(void* UserData, curl_off_t Total, curl_off_t Received, curl_off_t, curl_off_t)
{
    (*static_cast<const std::function<void(qint64, qint64)>*>(UserData))(qint64(Received),
                                                                         qint64(Total));
    return 0;
}

TTransportError::TKind KindOf(CURLcode Code)
{
    switch (Code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return TTransportError::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
        return TTransportError::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return TTransportError::Tls;
    case CURLE_FILESIZE_EXCEEDED:
        return TTransportError::ReplyTooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return TTransportError::AddressRefused;
    default:
        // Every code not listed here becomes Other.
        return TTransportError::Other;
    }
}

// Larger than libcurl's 16 KiB, so that a reply of megabytes takes fewer calls.
constexpr long ReceiveBufferBytes = 256 * 1024;

using TCurl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using THeaders = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The calling thread's handle, its options reset: it keeps its connections open between
// requests, so that the requests of one load share a connection (and its TLS handshake)
// instead of opening one each, and threads never share one.
CURL* ThreadHandle()
{
    // One handle per thread, created on first use and freed when the thread ends.
    thread_local TCurl curl(nullptr, &curl_easy_cleanup);
    if (!curl)
        curl.reset(curl_easy_init());
    if (!curl)
        throw TTransportError(TTransportError::Other, QStringLiteral("libcurl cannot start"));
    // Reset clears the previous request's options but keeps the handle's open connections.
    curl_easy_reset(curl.get());
    return curl.get();
}

} // namespace

THttpsTransport::THttpsTransport(const TTransportSettings& Settings) : v_Settings(Settings)
{
    GlobalInit();
}

bool THttpsTransport::IsAllowedUrl(const QString& Url)
{
    const QUrl url(Url, QUrl::StrictMode);
    // Strict parsing, plus the host check, refuses relative or host-less addresses.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && IsLoopbackHost(url.host()));
}

THttpReply THttpsTransport::Execute(const THttpRequest& Request) const
{
    if (!IsAllowedUrl(Request.Url))
        throw TTransportError(TTransportError::AddressRefused,
                              QStringLiteral("Only https:// addresses (http:// on this "
                                             "computer) are used: %1")
                                  .arg(QUrl(Request.Url).toDisplayString(QUrl::RemoveQuery)));
    CURL* handle = ThreadHandle();

    const QByteArray url = Request.Url.toUtf8();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // libcurl is limited to these protocols as well, and redirects are never followed.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Without signals, libcurl can time out safely on threads other than the main one.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = v_Settings.CaFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(v_Settings.ConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(v_Settings.TransferTimeoutMs));
    // An announced length above the limit stops the transfer early with CURLE_FILESIZE_EXCEEDED,
    // which KindOf maps to ReplyTooLarge.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(v_Settings.MaxReplyBytes));

    if (Request.Method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, Request.Method.constData());
        // A DELETE without a body sends none; every other method sends its body, even an empty one
        // with size 0.
        if (Request.Method != "DELETE" || !Request.Body.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, Request.Body.constData());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Request.Body.size()));
        }
    }

    THeaders headers(nullptr, &curl_slist_free_all);
    const auto addHeader = [&headers](const QByteArray& Line) {
        // The list keeps its head; only the first line makes a new one.
        if (curl_slist* list = curl_slist_append(headers.get(), Line.constData())) {
            (void)headers.release();
            headers.reset(list);
        }
    };
    // curl would otherwise wait for "100 Continue" before larger bodies.
    addHeader("Expect:");
    for (const auto& [name, value] : Request.Headers)
        addHeader(name + ": " + value);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    TReplySink sink;
    sink.Handle = handle;
    sink.Limit = v_Settings.MaxReplyBytes;
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    if (Request.Progress) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &Request.Progress);
    }

    const CURLcode code = curl_easy_perform(handle);
    // Checked before the code, because the aborted write would otherwise surface as a plain write
    // error, which maps to Other.
    if (sink.TooLarge)
        throw TTransportError(
            TTransportError::ReplyTooLarge,
            QStringLiteral("The reply is larger than %1 bytes.").arg(v_Settings.MaxReplyBytes));
    if (code != CURLE_OK)
        throw TTransportError(KindOf(code), QString::fromUtf8(curl_easy_strerror(code)));
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error status such as 404 is returned with its body and raises nothing.
    return {int(status), std::move(sink.Body)};
}
