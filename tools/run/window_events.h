#pragma once
// The text of a window event for KORV_TRACE_EVENTS.
#include <optional>
#include <string>

union SDL_Event;

namespace korv::run {

// "window event: " and the event's form, one line; nothing for a redraw
// request, which comes with every frame.
std::optional<std::string> window_event_trace(const SDL_Event& event);

}  // namespace korv::run
