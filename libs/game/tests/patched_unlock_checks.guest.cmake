# The saved-progress checks that the general codes change, written from their
# steps, one image per stretch of the guest's code.
set(patched_unlock_callees --defsym=gmMainLib_8015DA90=0x8015DA90 --defsym=lbTime_GetTimeInSeconds=0x8000AFBC
    --defsym=gmMainLib_8015D9F4=0x8015D9F4 --defsym=gmMainLib_8015DA40=0x8015DA40
    --defsym=gmMainLib_GetUnlockedCharactersBitmaskPtr=0x8015ED8C --defsym=__shl2i=0x80322D30)
korv_guest_code(TARGET game_test_support NAME patched_unlock_messages SOURCES patched_unlock_messages.s
  BASE 0x8015D94C LDFLAGS ${patched_unlock_callees})
korv_guest_code(TARGET game_test_support NAME patched_unlock_options SOURCES patched_unlock_options.s
  BASE 0x8015EDD4)
korv_guest_code(TARGET game_test_support NAME patched_unlock_kinds SOURCES patched_unlock_kinds.s
  BASE 0x80164840 LDFLAGS ${patched_unlock_callees})
