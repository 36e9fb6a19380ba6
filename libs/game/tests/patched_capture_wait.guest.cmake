# The capture-wait entries, written from their steps, with the playback
# code's injected words.
korv_guest_code(TARGET game_test_support NAME patched_capture_wait SOURCES patched_capture_wait.s BASE 0x800DB790
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftColl_8007B0C0=0x8007B0C0
          --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftCommon_GetModelScale=0x8007F694
          --defsym=ftUv_Init_8012BAC0=0x8012BAC0 --defsym=ftColl_HurtboxInit=0x8007B5AC
          --defsym=ftCommon_8007E2F4=0x8007E2F4)
