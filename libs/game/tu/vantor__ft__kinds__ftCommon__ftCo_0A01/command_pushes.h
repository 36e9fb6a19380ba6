#pragma once
// The CPU player's command scripts as the unit's ports write them: each
// command one call of the command buffer's pushers (a single byte, or a
// command with its argument byte), the calls of each pusher numbered in the
// order the guest code makes them.
#include <initializer_list>

#include "game/port.h"
#include "game/shared/cpu_command_sequences.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// One command of a script: a single byte, or a command and its argument.
struct Command {
  u8 command;
  i16 argument = -1;  // none
};

// Caller: the guest function.
template <u32 Caller>
class CommandPusher {
 public:
  CommandPusher(Cpu& cpu, u32 fighter) : cpu_(cpu), fighter_(fighter) {}

  void push(u8 command) { cpu_command_sequences::push_byte_at<Caller>(cpu_, single_++, fighter_, command); }
  void push(u8 command, u8 argument) {
    cpu_command_sequences::push_pair_at<Caller>(cpu_, pair_++, fighter_, command, argument);
  }
  // The commands in their order, each by its pusher.
  void push(std::initializer_list<Command> script) {
    for (const Command& c : script) c.argument < 0 ? push(c.command) : push(c.command, u8(c.argument));
  }
  // A path of the guest code whose calls follow those of the paths before it.
  void continue_at(u32 single, u32 pair) {
    single_ = single;
    pair_ = pair;
  }

 private:
  Cpu& cpu_;
  u32 fighter_;
  u32 single_ = 0;
  u32 pair_ = 0;
};

namespace cmd = cpu_command_sequences::cmd;
inline constexpr u8 kStickFullDown = 0x81;  // -127 as a stick argument

// Y released, pressed for ten frames after a ten-frame wait, released, then
// the end byte.
template <u32 Caller>
void push_full_jump_tail(CommandPusher<Caller>& push) {
  push.push({{cmd::wait, 10}, {cmd::release_y}, {cmd::wait, 1}, {cmd::press_y}, {cmd::wait, 10}, {cmd::release_y},
             {cmd::wait, 1}, {cmd::end}});
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
