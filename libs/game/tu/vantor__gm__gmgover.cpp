// The game-over record's accessors, and the Decide after the game-over
// scene: the unlock, milestone and challenger checks that pick the next
// major mode.
#include "game/port.h"
#include "game/records/game_over.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_teardown.h"
#include "game/shared/record_byte_fields.h"

namespace korv::game::tu::u_vantor_gm_gmgover {
namespace {

namespace at {
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173224 = 0x80173224;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801BEE9C = 0x801BEE9C;
constexpr u32 gm_801BEF84 = 0x801BEF84;
constexpr u32 gm_801BEFA4 = 0x801BEFA4;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BEFC0 = 0x801BEFC0;
constexpr u32 gm_801BEFD0 = 0x801BEFD0;
constexpr u32 gm_801BEFE0 = 0x801BEFE0;
constexpr u32 gm_801BEFF0 = 0x801BEFF0;
constexpr u32 gm_801BF000 = 0x801BF000;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF020 = 0x801BF020;
constexpr u32 gm_801BF030 = 0x801BF030;
constexpr u32 gm_801BF040 = 0x801BF040;
constexpr u32 gm_801BF050 = 0x801BF050;
}  // namespace at

constexpr u32 kExitData = 20;  // GameModeState word: the exit-data pointer
// The value of gm_80173224's low byte that stands for no new challenger; any other value is taken
// as the challenger.
constexpr u32 kNoChallenger = 33;
constexpr u32 kApproachMode = 20;
constexpr u32 kFighterWithBonus = 3;
constexpr u32 kBonusUnlock = 27;
constexpr u32 kUnlockDecisions = 0x40;

// After a game over: a new challenger leads to the approach mode, pending
// notices let the approach mode run on its own, else the game-over scene's
// choice stands.
void gm_801BEE9C(Cpu& cpu) {
  // Passed to call_from as the calling function. Where one target is called twice, as with
  // gm_801BF030, gm_801BEFB0 and gm_801BEFD0, a further index of 0 or 1 tells the two calls apart.
  constexpr u32 self = at::gm_801BEE9C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Taken before the first call, because r3 is an argument and result register that calls
  // overwrite.
  const u32 exit = rt::read32(cpu, cpu.regs.gpr[3] + kExitData);
  const u32 ended = call_from<self, at::gm_801BF030, 0>(cpu);
  const u32 challenger = u8(call_from<self, at::gm_80173224>(cpu, {ended, 1}));
  // The unlock call runs only for fighter kind 3 and only while gm_80164430 returns 0 for unlock
  // 27. With another kind the && skips the query as well.
  if (call_from<self, at::gm_801BEFB0, 0>(cpu) == kFighterWithBonus &&
      call_from<self, at::gm_80164430>(cpu, {kBonusUnlock}) == 0)
    call_from<self, at::gm_80164504>(cpu, {kBonusUnlock});
  call_from<self, at::gm_8017390C>(cpu, {call_from<self, at::gm_801BF030, 1>(cpu), 1});
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {kUnlockDecisions});
  u32 next = 0;
  bool chosen = true;
  if (challenger == kNoChallenger) {
    // The costume goes where the challenger record keeps the port: the
    // guest passes it so.
    const u32 costume = call_from<self, at::gm_801BEFD0, 0>(cpu);
    // A nonzero result means that the scene's choice must not be set below. The choice is still
    // read, but next then goes unused.
    chosen = call_from<self, at::gm_80173754>(cpu, {1, costume}) == 0;
    next = rt::read8(cpu, exit);
  } else {
    // The record's fields are fetched one by one through the accessors registered below, then
    // passed on in a different order, so match them by name when changing this call.
    const u32 challenge_byte = call_from<self, at::gm_801BEFF0>(cpu);
    const u32 port = call_from<self, at::gm_801BF010>(cpu);
    const u32 costume = call_from<self, at::gm_801BEFD0, 1>(cpu);
    const u32 kind = call_from<self, at::gm_801BEFB0, 1>(cpu);
    // The scene's own choice is not lost when a challenger appears: it goes along as the last
    // argument while next becomes the approach mode.
    const u32 mode = rt::read8(cpu, exit);
    call_from<self, at::gm_InitChallengerData>(cpu, {kind, costume, port, challenge_byte, challenger, mode});
    next = kApproachMode;
  }
  // Skipped only when there is no challenger and gm_80173754 returned nonzero. With challenger 33
  // and a result of 0, the byte at exit becomes the pending mode; with challenger 5 it is mode 20.
  if (chosen) call_from<self, at::gm_SetPendingGameMode>(cpu, {next});
  // Runs on every path, including the one where no mode was set above.
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

// One host function per record field, chosen at compile time by the field's offset.
template <u32 Field>
constexpr rt::HostFn kStore = store_record_byte<game_over::kRecord, Field>;
template <u32 Field>
constexpr rt::HostFn kLoad = load_record_byte<game_over::kRecord, Field>;

// The loads are marked r3 because callers such as gm_801BEE9C take the byte from that register;
// the stores give nothing back.
constexpr Port kPorts[] = {
    {at::gm_801BEE9C, gm_801BEE9C, rt::return_kind::none},
    {at::gm_801BEF84, tear_down_movie, rt::return_kind::none},
    {at::gm_801BEFA4, kStore<game_over::fighter_kind>, rt::return_kind::none},
    {at::gm_801BEFB0, kLoad<game_over::fighter_kind>, rt::return_kind::r3},
    {at::gm_801BEFC0, kStore<game_over::costume>, rt::return_kind::none},
    {at::gm_801BEFD0, kLoad<game_over::costume>, rt::return_kind::r3},
    {at::gm_801BEFE0, kStore<game_over::challenge_byte>, rt::return_kind::none},
    {at::gm_801BEFF0, kLoad<game_over::challenge_byte>, rt::return_kind::r3},
    {at::gm_801BF000, kStore<game_over::port>, rt::return_kind::none},
    {at::gm_801BF010, kLoad<game_over::port>, rt::return_kind::r3},
    {at::gm_801BF020, kStore<game_over::mode>, rt::return_kind::none},
    {at::gm_801BF030, kLoad<game_over::mode>, rt::return_kind::r3},
    {at::gm_801BF040, kStore<game_over::ending_value>, rt::return_kind::none},
    {at::gm_801BF050, kLoad<game_over::ending_value>, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmgover
