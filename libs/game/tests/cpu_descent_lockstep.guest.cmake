# Guest code of the descent test's lockstep test, written from its steps at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_descent_lockstep SOURCES cpu_descent_lockstep.s
  BASE 0x800A2C80
  LDFLAGS --defsym=grTremlow_801EF844=0x801EF844 --defsym=grBramwick1_801FCAAC=0x801FCAAC
          --defsym=grPelvorn_801E2D90=0x801E2D90 --defsym=grDrennic_80206D10=0x80206D10
          --defsym=lb_8000D008=0x8000D008 --defsym=lbVector_Normalize=0x8000D2EC --defsym=mpCheckFloor=0x8004F008
          --defsym=mpCheckLeftWall=0x800501CC --defsym=mpCheckRightWall=0x800509B8
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68)
