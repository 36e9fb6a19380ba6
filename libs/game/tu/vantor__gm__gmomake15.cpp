// The bonus movie scene: one movie in a picture centred on the screen,
// ended by the movie's end, A or Start, or a system interruption.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_scene_steps.h"

namespace korv::game::tu::u_vantor_gm_gmomake15 {
namespace {

namespace at {
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015DB0C = 0x8015DB0C;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_Scene_Omake15_OnEnter = 0x801ACE94;
constexpr u32 gm_Scene_Omake15_OnFrame = 0x801ACF8C;
constexpr u32 gm_804D6858 = 0x804D6858;  // the movie picture
}  // namespace at

constexpr u32 kMovieFile = 0x803DD3F8;
constexpr u32 kMusic = 82;
constexpr u32 kPictureWidth = 448, kPictureHeight = 336;
constexpr u32 kSkipButtons = movie_scene::kButtonA | movie_scene::kButtonStart;

void gm_Scene_Omake15_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Omake15_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  movie_scene::make_picture_camera<self, 0>(cpu, 8, 0, movie_scene::kPictureLinks);
  movie_scene::centre_small_picture(
      cpu, movie_scene::make_picture<self, 1>(cpu, at::gm_804D6858, kPictureWidth, kPictureHeight));
  movie_scene::open_movie<self>(cpu, kMusic, kMovieFile, 0);
}

// The watched count of the how-to movie starts again after this one.
void gm_Scene_Omake15_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Omake15_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const auto [ok, plays_on] = movie_scene::step_skippable_movie<self>(cpu, kSkipButtons);
  if (plays_on) return;
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  if (ok)
    call_from<self, at::gm_801A4B60>(cpu);
  else
    call_from<self, at::gm_801A4B74>(cpu);
  call_from<self, at::gmMainLib_8015DB0C>(cpu, {0});
  // The movie ended by itself: the mode's next scene follows.
  const u32 buttons = movie_scene::buttons_pressed<self, 1>(cpu);
  if (ok && !(buttons & kSkipButtons)) return;
  if (ok) call_from<self, at::lbAudioAx_80024030>(cpu, {1});
  call_from<self, at::gm_SetPendingGameMode>(cpu, {0});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_Scene_Omake15_OnEnter, gm_Scene_Omake15_OnEnter, kNone},
    {at::gm_Scene_Omake15_OnFrame, gm_Scene_Omake15_OnFrame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmomake15
