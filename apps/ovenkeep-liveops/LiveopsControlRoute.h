#pragma once
// The control route of a service started with --control, for tests that run the service as its
// own program. Only a loopback peer reaches it; anyone else gets the ordinary 404.
//   GET  /control   {"time":<now>,"requests":{"<path>":<count>,...}}
//   POST /control   one JSON object a request:
//     {"op":"time-shift","seconds":S}      the clock S seconds on (negative: back)
//     {"op":"time-at","timestamp":T}       the clock reads T, running on from there
//     {"op":"freeze"[,"timestamp":T]}      the clock stands still (at T, else where it is)
//     {"op":"unfreeze"}                    it runs on from where it stood
//     {"op":"answer","path":P,"status":N[,"body":B]}   P answers N with B (100 <= N <= 599)
//     {"op":"hang","path":P}               P is never answered
//     {"op":"reset","path":P}              P's connection is reset without an answer
//     {"op":"clear"[,"path":P]}            P (else every path) answers as usual again
//     {"op":"reset-counts"}
// Bodies are bounded by the service's request cap (64 KiB); paths as LiveopsControl allows.
#include <string_view>

#include "LiveopsControl.h"
#include "LiveopsRoutes.h"

namespace ok {

inline constexpr std::string_view kControlPath = "/control";

LiveopsAnswer ControlAnswer(LiveopsControl& control, const LiveopsRequest& request);

}  // namespace ok
