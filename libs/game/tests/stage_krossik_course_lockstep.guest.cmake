# Guest code of the lockstep test of the krossik stage's map object 10
# process, each block at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_course_lockstep SOURCES stage_krossik_course_lockstep.s
  BASE 0x801F7A2C
  LDFLAGS --defsym=grKrossik_801FA364=0x801FA364 --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_IsInHitstun=0x80086EC0
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220
          --defsym=grKrossik_801F96E0=0x801F96E0 --defsym=grKrossik_801F9ACC=0x801F9ACC
          --defsym=grKrossik_801F9668=0x801F9668 --defsym=Ground_801C5750=0x801C5750
          --defsym=gm_801674C4=0x801674C4 --defsym=grYelkGenerator_801CAF08=0x801CAF08
          --defsym=Ground_801C5764=0x801C5764 --defsym=Ground_801C1D6C=0x801C1D6C)
