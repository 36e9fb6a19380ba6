# Guest code of the match camera's tests, written from the functions' steps at
# their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub37_framing_steps SOURCES sub37_framing_steps.s BASE 0x80029AAC)
korv_guest_code(TARGET game_test_support NAME sub37_literals SOURCES sub37_literals.s BASE 0x803BFF00)
