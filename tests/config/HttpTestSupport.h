#pragma once
// Helpers for the tests of the config layer's HTTP users.
#include <string>
#include <vector>

#include "platform/IHttpClient.h"

namespace ok::test {

// Waits for every request sent through the process's client and runs their answers, as the
// main loop would on its next frame.
void PumpHttp();

// A loopback port that nothing listens on.
int ClosedLoopbackPort();

// Answers every request at once with a fixed result and keeps what was sent.
class ScriptedHttpClient final : public IHttpClient {
public:
    static HttpResult Ok(std::string body);
    static HttpResult Status(int status, std::string error, std::string body);

    void Send(const HttpRequestOptions& request, Callback onDone) override;
    void WaitIdle() override {}

    std::vector<HttpRequestOptions> sent;
    HttpResult answer = Ok("");
};

}  // namespace ok::test
