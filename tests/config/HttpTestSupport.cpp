/*
 * Gives the HTTP tests a way to finish outstanding requests deterministically, a port that refuses
 * connections, and a scripted client that answers without a network.
 */
#include "config/HttpTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/MainThreadQueue.h"

namespace ok::test {

// The order matters: answers are queued while requests finish, so running the queue first would
// miss them.
void PumpHttp() {
    HttpClient::Get().WaitIdle();
    MainThreadQueue::Get().RunPending();
}

// Binding with port 0 makes the system pick a free port, getsockname reads back which one, and
// closing the socket without listening leaves it refusing connections.
int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

HttpResult ScriptedHttpClient::Ok(std::string body) {
    HttpResult r;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

HttpResult ScriptedHttpClient::Status(int status, std::string error, std::string body) {
    HttpResult r;
    r.status = status;
    r.error = std::move(error);
    r.body = std::move(body);
    return r;
}

void ScriptedHttpClient::Send(const HttpRequestOptions& request, Callback onDone) {
    sent.push_back(request);
    // Runs the callback before Send returns, unlike the real client's deferred answers. The
    // request is recorded first, so a callback can already find it in sent.
    if (onDone) onDone(answer);
}

}  // namespace ok::test
