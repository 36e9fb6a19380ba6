# The injected code of the playback codes that place routines in low memory,
# written from their steps. Each code is followed by its branch back, which
# the tests write once they know the site.
        .text

        .globl  get_fighter_num
get_fighter_num:
        li      %r3, 0x21
        blr
        .long   0
        .long   0
get_fighter_num_end:
