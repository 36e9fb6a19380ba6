# Guest code of the rest area's figures lockstep test: map object 1's
# on-init, written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_heal_figures_lockstep SOURCES stage_heal_figures_lockstep.s
  BASE 0x8021F180
  LDFLAGS --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C2D24=0x801C2D24
          --defsym=Ground_801C5840=0x801C5840 --defsym=it_802F2094=0x802F2094 --defsym=Toy_80304A58=0x80304A58
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grHeal_8021F70C=0x8021F70C
          --defsym=grHeal_8021F4E8=0x8021F4E8 --defsym=grHeal_8021F628=0x8021F628
          --defsym=mpJointSetCb1=0x800580C8 --defsym=onJointCollision=0x8021F4C0)
