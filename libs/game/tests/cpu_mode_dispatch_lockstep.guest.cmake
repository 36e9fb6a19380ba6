# Guest code of the CPU mode dispatcher's lockstep test, written from its
# steps at its guest address with its mode blocks where the mode table finds
# them; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_mode_dispatch_lockstep SOURCES cpu_mode_dispatch_lockstep.s
  BASE 0x800B2790
  LDFLAGS --defsym=ftCo_800B462C=0x800B462C --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8
          --defsym=ftCo_800B49F4=0x800B49F4 --defsym=ftCo_800B4A78=0x800B4A78 --defsym=ftCo_800ADC28=0x800ADC28
          --defsym=ftCo_800A0148=0x800A0148 --defsym=ftCo_800A8DE4=0x800A8DE4 --defsym=ftCo_800A9904=0x800A9904
          --defsym=ftCo_800ABA34=0x800ABA34 --defsym=ftCo_800B658C=0x800B658C --defsym=ftCo_800B9020=0x800B9020
          --defsym=ftCo_800AC7D4=0x800AC7D4 --defsym=ftCo_800ACB44=0x800ACB44 --defsym=ftCo_800BA9A0=0x800BA9A0
          --defsym=ftCo_800B7180=0x800B7180 --defsym=ftCo_800B683C=0x800B683C --defsym=ftCo_800ACD5C=0x800ACD5C
          --defsym=ftCo_800AD42C=0x800AD42C --defsym=ftCo_800AD54C=0x800AD54C --defsym=ftCo_800AD7FC=0x800AD7FC
          --defsym=ftCo_800ABBA8=0x800ABBA8 --defsym=ftCo_800AC30C=0x800AC30C --defsym=ftCo_800AC434=0x800AC434
          --defsym=ftCo_800AC5A0=0x800AC5A0 --defsym=grTremlow_801EF844=0x801EF844
          --defsym=grBramwick1_801FCAAC=0x801FCAAC --defsym=grPelvorn_801E2D90=0x801E2D90
          --defsym=grDrennic_80206D10=0x80206D10 --defsym=CpuModeTable=0x803C5C98)
