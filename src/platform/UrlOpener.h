#pragma once
// Opens a web page in the system browser. The window installs the system opener; headless runs
// and tests keep the default, which only logs the address. Only plain http and https addresses
// are ever handed on, as one argument to the browser launcher and never through a shell.
#include <memory>
#include <string_view>

namespace ok {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // True when the browser was asked to open the page.
    virtual bool Open(std::string_view url) = 0;
};

class UrlOpener {
public:
    static IUrlOpener& Get();
    // Installs an opener (none: back to the logging default).
    static void Set(std::shared_ptr<IUrlOpener> opener);

    // An http or https address with a host and no spaces or control characters.
    [[nodiscard]] static bool IsWebAddress(std::string_view url);
    // Checks the address, then asks the installed opener; a refused address is logged.
    static bool Open(std::string_view url);
};

// The default: "Would open {url}" in the log, nothing else.
class LoggingUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

// The desktop's launcher (xdg-open), spawned with the address as its only argument.
class SystemUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace ok
