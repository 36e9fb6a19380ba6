// The window's trace and statistics lines.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "run/window_events.h"
#include "run/window_statistics.h"

namespace korv::run {
namespace {

// event{} zeroes the fields the helper does not set, so no case depends on stray memory.
SDL_Event window_event(Uint8 kind, Sint32 a = 0, Sint32 b = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.data1 = a;
  event.window.data2 = b;
  return event;
}

TEST(WindowEventTrace, EveryEventButARedrawRequestPrintsOneLine) {
  EXPECT_FALSE(window_event_trace(window_event(SDL_WINDOWEVENT_EXPOSED)));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  // SDL_SCANCODE_X is 27, the number the expected line shows; repeat stays 0 from the zeroed event
  // and prints as false.
  key.key.keysym.scancode = SDL_SCANCODE_X;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event motion{};
  // Mouse motion, type 0x400, has no wording of its own and stands for the events printed by
  // number.
  motion.type = SDL_MOUSEMOTION;
  const struct {
    SDL_Event event;
    const char* line;
  } cases[] = {
      {window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720), "window event: SizeChanged(1280, 720)\n"},
      {window_event(SDL_WINDOWEVENT_CLOSE), "window event: CloseRequested\n"},
      {window_event(SDL_WINDOWEVENT_FOCUS_LOST), "window event: Focused(false)\n"},
      {key, "window event: KeyboardInput { scancode: 27, state: Pressed, repeat: false }\n"},
      {quit, "window event: Quit\n"},
      {motion, "window event: Event(0x400)\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(window_event_trace(c.event), c.line);
}

TEST(WindowStatistics, ALineOfRatesAfterFiveWholeSeconds) {
  using namespace std::chrono_literals;
  EXPECT_FALSE(statistics_due(4999ms));
  EXPECT_TRUE(statistics_due(5s));
  // Each count is divided by the seconds: 300 / 5 gives 60.00, 150 / 5 gives 30.00 and 299 / 5
  // gives 59.8, the presents with one decimal.
  EXPECT_EQ(statistics_line(300, 150, 299, 5.0), "window: 60.00 fields/s, 30.00 game frames/s, 59.8 presents/s\n");
  EXPECT_EQ(statistics_line(0, 0, 0, 6.5), "window: 0.00 fields/s, 0.00 game frames/s, 0.0 presents/s\n");
}

}  // namespace
}  // namespace korv::run
