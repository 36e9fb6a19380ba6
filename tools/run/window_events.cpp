/*
 * Turns an SDL event into one line of trace text. window_event_trace picks the form by event type:
 * window changes go through window_change_text, keys through key_text, and other events get a
 * fixed word or their type number. Nothing is kept between calls, and printing the line is left to
 * the caller.
 */
#include "run/window_events.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace korv::run {
namespace {

std::string window_change_text(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SHOWN: return "Shown";
    case SDL_WINDOWEVENT_HIDDEN: return "Hidden";
    case SDL_WINDOWEVENT_MOVED: return fmt::format("Moved({}, {})", w.data1, w.data2);
    case SDL_WINDOWEVENT_RESIZED: return fmt::format("Resized({}, {})", w.data1, w.data2);
    case SDL_WINDOWEVENT_SIZE_CHANGED: return fmt::format("SizeChanged({}, {})", w.data1, w.data2);
    case SDL_WINDOWEVENT_MINIMIZED: return "Minimized";
    case SDL_WINDOWEVENT_MAXIMIZED: return "Maximized";
    case SDL_WINDOWEVENT_RESTORED: return "Restored";
    case SDL_WINDOWEVENT_ENTER: return "CursorEntered";
    case SDL_WINDOWEVENT_LEAVE: return "CursorLeft";
    case SDL_WINDOWEVENT_FOCUS_GAINED: return "Focused(true)";
    case SDL_WINDOWEVENT_FOCUS_LOST: return "Focused(false)";
    case SDL_WINDOWEVENT_CLOSE: return "CloseRequested";
    case SDL_WINDOWEVENT_TAKE_FOCUS: return "TakeFocus";
    case SDL_WINDOWEVENT_HIT_TEST: return "HitTest";
    case SDL_WINDOWEVENT_ICCPROF_CHANGED: return "IccProfileChanged";
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return fmt::format("DisplayChanged({})", w.data1);
    // An id without a case still leaves its number in the trace. SDL_WINDOWEVENT_EXPOSED has none
    // because window_event_trace returns before calling here.
    default: return fmt::format("WindowEvent({})", w.event);
  }
}

std::string key_text(const SDL_KeyboardEvent& key) {
  // Doubled braces print as single ones: holding the A key gives "KeyboardInput { scancode: 4,
  // state: Pressed, repeat: true }".
  return fmt::format("KeyboardInput {{ scancode: {}, state: {}, repeat: {} }}", int(key.keysym.scancode),
                     key.state == SDL_PRESSED ? "Pressed" : "Released", key.repeat != 0);
}

}  // namespace

std::optional<std::string> window_event_trace(const SDL_Event& event) {
  std::string form;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return std::nullopt;
      form = window_change_text(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: form = key_text(event.key); break;
    case SDL_QUIT: form = "Quit"; break;
    // Hex, as SDL's own header lists the types: mouse motion prints as Event(0x400).
    default: form = fmt::format("Event(0x{:x})", event.type); break;
  }
  return fmt::format("window event: {}\n", form);
}

}  // namespace korv::run
