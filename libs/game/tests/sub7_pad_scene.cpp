#include "sub7_pad_scene.h"

namespace korv::game::pad_testing {

PadMachine::PadMachine(bool lockstep, std::initializer_list<std::string_view> units) : DriverMachine(lockstep) {
  load(guest_code_sub7_pad());
  for (const std::string_view unit : units) register_unit(unit);
  stub(guest::memset, driver_testing::memset_effect);
  stub_result(guest::OSDisableInterrupts, 1);
  stub(guest::OSRestoreInterrupts);
  forget_calls();
}

}  // namespace korv::game::pad_testing
