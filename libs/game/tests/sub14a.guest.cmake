# Guest code of the game-services tests (heaps, files, ARAM requests, the
# preload cache, language and time), written from the functions' steps at
# their guest addresses.
korv_guest_code(TARGET game_tests NAME sub14a_time SOURCES sub14a_time.s BASE 0x8000AEC8)
korv_guest_code(TARGET game_tests NAME sub14a_arq SOURCES sub14a_arq.s BASE 0x80014D2C)
korv_guest_code(TARGET game_tests NAME sub14a_command SOURCES sub14a_command.s BASE 0x80005940)
