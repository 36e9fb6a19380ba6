# The boot-time video-mode choice with its four cases laid out in the other
# order (no progressive scan first, the progressive record with deflicker
# last): the records are known by the branches that reach them, not by
# their places in the code.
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
        lis     3, GXNtsc480Int@ha
        addi    3, 3, GXNtsc480Int@l
        bl      TUL_VISetConfigure
        b       9f
2:      lis     3, GXNtsc480IntDf@ha
        addi    3, 3, GXNtsc480IntDf@l
        bl      TUL_VISetConfigure
        b       9f
1:      cmplwi  4, 0
        bne     3f
        lis     3, GXNtsc480Prog@ha
        addi    3, 3, GXNtsc480Prog@l
        bl      TUL_VISetConfigure
        b       9f
3:      lis     3, gmMainLib_803D4A80@ha
        addi    3, 3, gmMainLib_803D4A80@l
        bl      TUL_VISetConfigure
9:      lwz     0, 12(1)
        addi    1, 1, 8
        mtlr    0
        blr
