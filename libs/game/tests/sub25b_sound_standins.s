# Stand-ins of the fighter sound functions: the sound-id mapping and the
# start functions of channel kinds 0 to 6.
        .include "sub25b_standin.inc"
        .text
base:
        standin 1, 2
        .org    0x80088148 - 0x80087D0C
        standin 10, 4
        .org    0x800881D8 - 0x80087D0C
        standin 12, 4
        .org    0x80088328 - 0x80087D0C
        standin 16, 4
        .org    0x80088478 - 0x80087D0C
        standin 11, 4
        .org    0x80088510 - 0x80087D0C
        standin 13, 4
        .org    0x800885A8 - 0x80087D0C
        standin 14, 4
        .org    0x80088640 - 0x80087D0C
        standin 15, 4
