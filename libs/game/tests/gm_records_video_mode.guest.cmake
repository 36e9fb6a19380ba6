# Guest code of the video-mode choices' lockstep tests: the three functions
# written from their steps at their guest addresses; their callees are the
# tests' stand-ins. The two mode records without a known address get
# addresses of the test's own.
korv_guest_code(TARGET game_test_support NAME gm_records_video_mode SOURCES gm_records_video_mode.s BASE 0x8015F500
  LDFLAGS --defsym=TUL_VISetConfigure=0x80376718 --defsym=gmMainLib_803D4A80=0x803D4A80
          --defsym=GXNtsc480IntDf=0x80401168 --defsym=GXNtsc480Prog=0x80401240 --defsym=GXNtsc480Int=0x804012C0
          --defsym=lb_8001B6E0=0x8001B6E0 --defsym=gm_IncrementPowerCount=0x80162B98
          --defsym=gmMainLib_8015F600=0x8015F600 --defsym=gm_80164F18=0x80164F18 --defsym=gm_8016468C=0x8016468C
          --defsym=gm_8017297C=0x8017297C --defsym=gm_801741FC=0x801741FC
          --defsym=lbAudioAx_80028690=0x80028690 --defsym=gmMainLib_GetCardData=0x8015CC40)
korv_guest_code(TARGET game_test_support NAME gm_records_video_mode_reordered
  SOURCES gm_records_video_mode_reordered.s BASE 0x8015F500
  LDFLAGS --defsym=TUL_VISetConfigure=0x80376718 --defsym=gmMainLib_803D4A80=0x803D4A80
          --defsym=GXNtsc480IntDf=0x80401168 --defsym=GXNtsc480Prog=0x80401240 --defsym=GXNtsc480Int=0x804012C0)
