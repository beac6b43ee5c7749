// The liveops service's control route: any body a loopback client might post, applied to one
// control, whose clock, rules and counts must stay within their bounds whatever it was told.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LiveopsControl.h"
#include "LiveopsControlRoute.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ok::LiveopsControl control;
    control.SetTimeSource([] { return std::int64_t{1600000000}; });
    const std::string body(reinterpret_cast<const char*>(data), size);
    const ok::LiveopsAnswer answer = ok::ControlAnswer(control, {"POST", "/control", "application/json", body});
    if (answer.status != 200 && answer.status != 400) std::abort();
    // The clock stays where a timestamp's arithmetic cannot overflow.
    const std::int64_t now = control.Now();
    if (now > (std::int64_t{1} << 42) || now < -(std::int64_t{1} << 42)) std::abort();
    control.Count("/time");
    if (control.Counts().size() > ok::LiveopsControl::kMostCountedPaths + 1) std::abort();
    return 0;
}
