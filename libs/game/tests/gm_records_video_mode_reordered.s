# The boot-time video-mode choice with its four cases laid out in the other
# order (no progressive scan first, the progressive record with deflicker
# last): the records are known by the branches that reach them, not by
# their places in the code.
        .include "gm_records_video_mode_cases.inc"

        .text
        .globl gmMainLib_8015F500
gmMainLib_8015F500:
        mflr    0
        stw     0, 4(1)
        stwu    1, -8(1)
        lis     5, 0x8046B0F8@ha
        lwz     0, 0x8046B0F8@l(5)
        lis     4, 0x804D3EE0@ha
        lwz     4, 0x804D3EE0@l(4)
        lbz     4, 0x1CC5(4)
        cmpwi   0, 0
        bne     1f
        cmplwi  4, 0
        bne     2f
        configure GXNtsc480Int
        b       9f
2:      configure GXNtsc480IntDf
        b       9f
1:      cmplwi  4, 0
        bne     3f
        configure GXNtsc480Prog
        b       9f
3:      configure gmMainLib_803D4A80
9:      lwz     0, 12(1)
        addi    1, 1, 8
        mtlr    0
        blr
