# The fighter voice starter, written from its steps, with the playback
# codes' injected words.
korv_guest_code(TARGET game_test_support NAME patched_voice_start SOURCES patched_voice_start.s BASE 0x800881D8
  LDFLAGS --defsym=ft_80087D0C=0x80087D0C --defsym=ft_80088770=0x80088770 --defsym=ft_800887CC=0x800887CC
          --defsym=lbAudioAx_80023870=0x80023870)
