# Stage Last's map-object update and the stage resource-slot release, written
# from their steps, with the playback codes.
korv_guest_code(TARGET game_test_support NAME patched_stage_anime SOURCES patched_stage_anime.s BASE 0x801C65B0
  LDFLAGS --defsym=lbArchive_80016EFC=0x80016EFC --defsym=lbHeap_80015CA8=0x80015CA8 --defsym=memzero=0x8000C160)
korv_guest_code(TARGET game_test_support NAME patched_stage_last SOURCES patched_stage_last.s BASE 0x8021AAB0
  LDFLAGS --defsym=grLast_8021B2E8=0x8021B2E8 --defsym=grLast_8021B5C4=0x8021B5C4 --defsym=grLast_8021B920=0x8021B920
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=lb_800115F4=0x800115F4)
