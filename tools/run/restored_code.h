#pragma once
// The restored-code check of the call checks: once a saved call's memory is
// back (and the CALL_POKE bytes written), the code it will run is compared
// with the text sections of the main executable, so that a capture from
// another build of the game, or code changed after the boot, is seen before
// its check is believed.
#include <string>
#include <vector>

namespace korv::disc {
struct Dol;
}
namespace korv::rt {
struct Cpu;
}

namespace korv::run {

// "restored code matches the executable: {} bytes in {} text sections", or
// "restored code differs from the executable in {} of {} bytes:" and the
// first 8 differing bytes as "  {}: {}, the executable has {:02X}" (the
// described address, the byte in guest memory as two hexadecimal digits or
// "unmapped" for an address outside it, the executable's byte).
std::vector<std::string> restored_code_report(rt::Cpu& cpu, const disc::Dol& executable);

}  // namespace korv::run
