#pragma once
// The fixed command scripts the CPU player's decisions push, each element a
// single command byte or a command with its argument. The guest code pushes
// each script inline at its own place: a script's calls of the two pushers
// take their site numbers from where the script stands among the caller's
// scripts (the scripts before it in the caller's guest order), so a caller
// lists its scripts once, in that order.
#include <initializer_list>

#include "game/port.h"
#include "game/shared/cpu_command_sequences.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace command_scripts {

namespace cmd = cpu_command_sequences::cmd;

constexpr i32 kSingle = -1;
// An argument filled in by the caller at the time of the push.
constexpr i32 kRuntime = -2;
struct Command {
  u8 command;
  i32 argument = kSingle;
};
constexpr u32 kMaxCommands = 16;
struct Script {
  Command commands[kMaxCommands];
  u32 size;
};
constexpr Script script(std::initializer_list<Command> commands) {
  Script s{};
  s.size = 0;
  for (const Command& c : commands) s.commands[s.size++] = c;
  return s;
}

// Where a script's first byte push and first pair push stand in the caller.
struct Sites {
  u32 bytes, pairs;
};
template <u32 N>
constexpr Sites sites_of(const Script (&scripts)[N], u32 index) {
  Sites s{0, 0};
  for (u32 i = 0; i < index; ++i)
    for (u32 j = 0; j < scripts[i].size; ++j) ++(scripts[i].commands[j].argument == kSingle ? s.bytes : s.pairs);
  return s;
}

// The caller's Index-th script pushed for fp; `runtime` fills the arguments
// marked kRuntime.
template <u32 Caller, const auto& Scripts, u32 Index>
inline void push(rt::Cpu& cpu, u32 fp, u32 runtime = 0) {
  constexpr Script s = Scripts[Index];
  Sites at_site = sites_of(Scripts, Index);
  for (u32 j = 0; j < s.size; ++j) {
    const Command c = s.commands[j];
    if (c.argument == kSingle) {
      cpu_command_sequences::push_byte_at<Caller>(cpu, at_site.bytes++, fp, c.command);
    } else {
      const u32 argument = c.argument == kRuntime ? runtime & 0xFF : u32(c.argument);
      cpu_command_sequences::push_pair_at<Caller>(cpu, at_site.pairs++, fp, c.command, argument);
    }
  }
}

// Scripts more than one decision pushes.
constexpr Script end_only = script({{cmd::end}});
constexpr Script neutral = script({{cmd::stick_x, 0}, {cmd::stick_y, 0}, {cmd::end}});

}  // namespace command_scripts

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
