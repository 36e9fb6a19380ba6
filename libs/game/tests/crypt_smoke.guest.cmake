# Guest code of the crypt smoke test: the save-data protection written from
# its steps with constants of its own, at the functions' guest addresses.
korv_guest_code(TARGET game_test_support NAME crypt_smoke_checksum SOURCES crypt_smoke_checksum.s BASE 0x803B2B20
                LDFLAGS --defsym=memcpy=0x800031F4)
korv_guest_code(TARGET game_test_support NAME crypt_smoke_encrypt_byte SOURCES crypt_smoke_encrypt_byte.c BASE 0x803B2E04)
korv_guest_code(TARGET game_test_support NAME crypt_smoke_decrypt_byte SOURCES crypt_smoke_decrypt_byte.c BASE 0x803B302C)
korv_guest_code(TARGET game_test_support NAME crypt_smoke_encrypt SOURCES crypt_smoke_encrypt.c BASE 0x803B2FA0
                LDFLAGS --defsym=TUL_Checksum=0x803B2B20 --defsym=encryptByte=0x803B2E04)
korv_guest_code(TARGET game_test_support NAME crypt_smoke_decrypt SOURCES crypt_smoke_decrypt.c BASE 0x803B31CC
                LDFLAGS --defsym=TUL_Checksum=0x803B2B20 --defsym=decryptByte=0x803B302C)
