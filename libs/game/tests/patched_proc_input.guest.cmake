# The fighter's input proc, written from its steps, with the three playback
# codes of its sites.
korv_guest_code(TARGET game_test_support NAME patched_proc_input SOURCES patched_proc_input.s BASE 0x8006AD10
  LDFLAGS --defsym=Fighter_UnkIncrementCounters_8006ABEC=0x8006ABEC --defsym=lb_8000D148=0x8000D148
          --defsym=ftCommon_8007FFD8=0x8007FFD8 --defsym=ftCo_IsCpuControlled=0x800A2040
          --defsym=ftCo_GetCpuLStickX=0x800A17E4 --defsym=ftCo_GetCpuLStickY=0x800A1874
          --defsym=ftCo_GetCpuCStickX=0x800A1994 --defsym=ftCo_GetCpuCStickY=0x800A1A24
          --defsym=ftCo_GetCpuLTrigger=0x800A1904 --defsym=ftCo_GetCpuRTrigger=0x800A1948
          --defsym=ftCo_GetCpuButtons=0x800A198C --defsym=ftCo_800DF0D0=0x800DF0D0
          --defsym=ftCommon_8008031C=0x8008031C --defsym=gm_8016B0FC=0x8016B0FC
          --defsym=gm_IsCurrently1PMode_inline=0x8016B41C --defsym=gm_GetDbPauseFlag=0x801A45E8)
