# Two kind initialisers as the guest has them, written from their blocks:
# the follower warp of the pair's side special (its 04 site clears the
# follower's GObj word) and the costume accessory set-up, with the playback
# code that skips a costume past the character's count.
        .text
        .globl  ftWv_Init_80123954
ftWv_Init_80123954:                     # 0x80123954
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        mr.     %r27, %r3
        mr      %r28, %r4
        beq     9f
        lwz     %r31, 0x2C(%r27)        # 0x80123970
        li      %r4, 0
        lbz     %r3, 0xC(%r31)
        bl      Player_GetEntityAtIndex
        lwz     %r29, 0x2C(%r3)         # 0x80123980
        lbz     %r0, 0x2071(%r31)
        rlwinm  %r0, %r0, 28, 28, 31
        lwz     %r3, 0x2D4(%r31)
        mr      %r30, %r3
        cmpwi   %r0, 14
        bge     1f
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0                  # 0x801239A4
        stw     %r0, 0x1A5C(%r31)       # 0x801239A8: the patch site
        li      %r30, 1
        b       10f
1:      lfs     %f1, 0xD0(%r30)         # 0x801239B4: the range test
        lfs     %f0, 0x38(%r29)
        fmuls   %f1, %f1, %f1
        fmuls   %f1, %f0, %f1
        fctiwz  %f0, %f1
        stfd    %f0, 48(%r1)
        lwz     %r0, 52(%r1)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        stw     %r3, 40(%r1)
        lfd     %f1, 40(%r1)
        lfd     %f0, -24848(%r2)
        fsubs   %f2, %f1, %f0
        lfs     %f3, 0xB0(%r31)
        lfs     %f0, 0xB0(%r29)
        fsubs   %f3, %f3, %f0
        lfs     %f4, 0xB4(%r31)
        lfs     %f0, 0xB4(%r29)
        fsubs   %f4, %f4, %f0
        fmuls   %f0, %f3, %f3
        fmuls   %f1, %f4, %f4
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f0, %f2
        bge     8f
        li      %r30, 0                 # 0x80123A18
        cmpwi   %r28, 1
        bne     3f
        lwz     %r0, 0xE0(%r31)         # 0x80123A24: airborne
        cmpw    %r0, %r28
        beq     2f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
2:      mr      %r3, %r27
        bl      ftWv_Init_80123BF0
        b       5f
3:      lwz     %r0, 0xE0(%r31)         # 0x80123A44: grounded
        cmpw    %r0, %r28
        beq     4f
        mr      %r3, %r29
        mr      %r4, %r31
        bl      ft_800849EC
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
4:      mr      %r3, %r27
        bl      ftWv_Init_80123B3C
5:      li      %r0, 0                  # 0x80123A6C
        stw     %r0, 0x2340(%r31)
        .irp    off, 0xB0, 0xB4, 0xB8, 0x80, 0x84, 0x88
        lwz     %r0, \off(%r29)
        stw     %r0, \off(%r31)
        .endr
        lfs     %f0, 0xEC(%r29)
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0x2C(%r31)
        lfd     %f1, -24856(%r2)
        lfs     %f0, 0x2C(%r31)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lbz     %r3, 0xC(%r31)          # 0x80123AD0
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        stw     %r3, 0x1A5C(%r31)       # 0x80123ADC
        b       10f
8:      li      %r0, 0                  # 0x80123AE4: out of range
        stw     %r0, 0x1A5C(%r31)
        li      %r30, 1
        b       10f
9:      li      %r30, 1                 # 0x80123AF4
10:     mr      %r3, %r30               # 0x80123AF8
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
