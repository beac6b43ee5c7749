#include "config/HttpRequest.h"

#include <memory>

#include "config/LiveopsEndpoints.h"
#include "platform/HttpUrl.h"
#include "platform/IHttpClient.h"
#include "platform/Log.h"

namespace ok {

void HttpRequest::SendRequest(const std::string& url, const std::optional<std::string>& postData,
                              Callback callback, std::optional<std::size_t> maxBodyBytes) const {
    HttpRequestOptions request;
    request.url = url;
    request.timeoutSeconds = Timeout;
    if (maxBodyBytes) {
        request.maxBodyBytes = *maxBodyBytes;
    } else {
        const auto parsed = HttpUrl::Parse(url);
        request.maxBodyBytes = liveops::AnswerCapFor(parsed ? parsed->pathAndQuery : std::string_view("/"));
    }
    if (postData) {
        request.method = "POST";
        request.body = *postData;
    }
    // The callback belongs to the caller and captures nothing of this component, so the answer is
    // delivered even when the component is gone by then.
    HttpClient::Get().Send(request, [callback = std::move(callback)](const HttpResult& result) {
        HttpResponse response;
        if (result.Ok()) {
            response.Success = true;
            response.Data = result.body;
        } else {
            Log::Error("HttpRequest error: Error " + result.error + ", message: " + result.body);
        }
        if (callback) callback(response);
    });
}

}  // namespace ok
