# Guest code of the second boss's hover lockstep test: its two hover entries
# and its arrival test written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME skarrum_hover_lockstep SOURCES skarrum_hover_lockstep.s
  BASE 0x8015B8FC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4)
