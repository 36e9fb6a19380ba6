# Guest code of the sound test's volume update lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_sound_test_volume SOURCES mn_sound_test_volume.s
  BASE 0x8024A790 LDFLAGS --defsym=gmMainLib_8015ED74=0x8015ED74 --defsym=gm_801601C4=0x801601C4
  --defsym=gm_80160244=0x80160244 --defsym=lbAudioAx_80024614=0x80024614 --defsym=lbAudioAx_800245F4=0x800245F4)
