# Guest code of the push-on stage's light-settings lockstep test: the two
# appended lights and the settings of the chain, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_rig_lockstep SOURCES stage_pushon_rig_lockstep.s
  BASE 0x80218ED4
  LDFLAGS --defsym=TUL_LObjLoadDesc=0x803672DC --defsym=TUL_LObjSetPosition=0x80366CE8
          --defsym=TUL_LObjSetFlags=0x803653B4 --defsym=TUL_LObjSetColor=0x80366CA4
          --defsym=TUL_LObjSetDistAttn=0x80366CD0 --defsym=Ground_801C0498=0x801C0498
          --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME stage_pushon_rig_init_lockstep SOURCES stage_pushon_rig_init_lockstep.s
  BASE 0x802187A8
  LDFLAGS --defsym=grPushOn_802190D0=0x802190D0 --defsym=TUL_LObjGetFlags=0x8036539C
          --defsym=grPushOn_80218ED4=0x80218ED4 --defsym=grPushOn_80218FC0=0x80218FC0
          --defsym=grPushOn_80218888=0x80218888)
