#pragma once
#include <optional>
#include <string>

namespace ok {

// What one HttpRequest answered: the body on success, nothing on failure.
struct HttpResponse {
    bool Success = false;
    std::optional<std::string> Data;
};

}  // namespace ok
