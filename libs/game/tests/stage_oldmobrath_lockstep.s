# The launcher stage's background figure process, capture test and heading
# draw at their guest addresses, written from their steps; callees are host
# stand-ins and the constants lie after the code.
        .text
        .set    BASE, 0x802100FC
base:
        .macro  to addr
        .if     (. - base) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - base)) / 4
        blr
        .endr
        .endm
        .macro  la reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  lconst op, freg, label
        lis     %r12, \label@ha
        \op     \freg, \label@l(%r12)
        .endm
        # yakumono_param (0x804D6A90) from r13
        .macro  param reg
        lwz     \reg, -0x4C10(%r13)
        .endm
        # The figure's translation setter: f1 into \off of the root (r29).
        .macro  place off, line
        cmpwi   %r29, 0
        bne     1f
        la      %r3, 0x804D488C
        li      %r4, \line
        la      %r5, 0x804D4894
        bl      __assert
1:      stfs    %f1, \off(%r29)
        cmpwi   %r29, 0
        beq     2f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0200
        bne     2f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0080
        bne     3f
        andi.   %r11, %r0, 0x40
        bne     2f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# The background figure: r31 GObj, r30 record, r29 root joint, r28 the variant
# or the draw's lower bound.
        .globl  stageGObj2_GObjProc
stageGObj2_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r29, 40(%r3)
        lwz     %r3, 0xC4(%r30)
        cmpwi   %r3, 0
        ble     .Lshown
        addi    %r3, %r3, -1
        stw     %r3, 0xC4(%r30)
        lwz     %r0, 0xC4(%r30)
        cmpwi   %r0, 0
        bne     .Lout
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        param   %r3
        lfs     %f31, 4(%r3)
        bl      TUL_Randf
        lconst  lfs, %f2, k_two
        lconst  lfs, %f3, k_one
        fmsubs  %f1, %f2, %f1, %f3
        lconst  lfs, %f3, k_seventy
        fmadds  %f1, %f31, %f1, %f3
        place   0x3C, 947
        lconst  lfs, %f1, k_m200
        place   0x40, 962
        addi    %r3, %r1, 32
        addi    %r4, %r1, 24
        addi    %r5, %r1, 28
        bl      Camera_800307D0
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     .Lleft
        lfs     %f1, 28(%r1)
        lconst  lfs, %f0, k_200
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        fmr     %f1, %f0
1:      li      %r28, 3
        b       .Lx
.Lleft: lfs     %f1, 32(%r1)
        lconst  lfs, %f0, k_m200
        fcmpo   %cr0, %f1, %f0
        blt     1f
        fmr     %f1, %f0
1:      li      %r28, 1
.Lx:    place   0x38, 932
        mr      %r3, %r31
        mr      %r4, %r28
        bl      Ground_801C3FA4
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       .Lout
.Lshown:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     .Lout
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        param   %r3
        lha     %r4, 2(%r3)
        lha     %r5, 0(%r3)
        cmpw    %r4, %r5
        bne     1f
        mr      %r3, %r4
        b       4f
1:      blt     2f
        mr      %r28, %r5
        subf    %r3, %r5, %r4
        b       3f
2:      mr      %r28, %r4
        subf    %r3, %r4, %r5
3:      bl      TUL_Randi
        add     %r3, %r28, %r3
4:      stw     %r3, 0xC4(%r30)
.Lout:  lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        to      0x80210454
# The capture test: r31 launcher GObj, r30 fighter GObj, r29 record.
        .globl  grOldMobrath_80210454
grOldMobrath_80210454:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 44(%r3)
        lhz     %r0, 0xC6(%r29)
        cmpwi   %r0, 0
        li      %r3, 0
        bne     .Lcend
        addi    %r3, %r1, 40
        addi    %r4, %r1, 24
        bl      Ground_801C4DA0
        mr      %r3, %r30
        addi    %r4, %r1, 28
        bl      ftLib_GetPos
        lfs     %f1, 48(%r1)
        lfs     %f0, 36(%r1)
        fsubs   %f2, %f1, %f0
        fmuls   %f4, %f2, %f2
        lfs     %f1, 40(%r1)
        lfs     %f0, 28(%r1)
        fsubs   %f2, %f1, %f0
        fmuls   %f5, %f2, %f2
        lfs     %f1, 44(%r1)
        lfs     %f0, 32(%r1)
        fsubs   %f2, %f1, %f0
        fmuls   %f6, %f2, %f2
        fadds   %f5, %f5, %f6
        fadds   %f4, %f4, %f5
        param   %r3
        lfs     %f0, 16(%r3)
        fmuls   %f0, %f0, %f0
        fcmpo   %cr0, %f4, %f0
        li      %r3, 0
        bge     .Lcend
        bl      TUL_Randf
        param   %r3
        lfs     %f2, 12(%r3)
        lfs     %f3, 8(%r3)
        fsubs   %f2, %f2, %f3
        fmadds  %f1, %f2, %f1, %f3
        fctiwz  %f0, %f1
        stfd    %f0, 56(%r1)
        lwz     %r0, 60(%r1)
        sth     %r0, 0xCA(%r29)
        stw     %r30, 0xD4(%r29)
        li      %r0, 1
        sth     %r0, 0xC6(%r29)
        mr      %r3, %r29
        li      %r4, 0
        li      %r5, 297
        bl      Ground_801C5440
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 7
        li      %r6, 1
        lis     %r12, k_zero@ha
        lfs     %f1, k_zero@l(%r12)
        lfs     %f2, k_one@l(%r12)
        bl      grAnime_801C7FF8
        param   %r3
        lwz     %r4, 108(%r3)
        mr      %r3, %r31
        li      %r5, 0
        bl      grMaterial_801C9604
        li      %r3, 1029
        mr      %r4, %r31
        addi    %r5, %r1, 28
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r30
        li      %r4, 13
        li      %r5, 30
        bl      ftLib_StartRumble
        li      %r3, 1
.Lcend: lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        to      0x802105AC
        to      0x80210650
# The heading draw: r31 the parameter block.
        .globl  grOldMobrath_80210650
grOldMobrath_80210650:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        param   %r31
        li      %r3, 0
        .irp    k, 0, 2, 4, 6, 8, 10, 12, 14
        lha     %r0, 44+\k(%r31)
        add     %r3, %r3, %r0
        .endr
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        b       2f
1:      li      %r3, 0
2:      li      %r4, 0
        addi    %r5, %r31, 44
        lis     %r6, k_headings@ha
        addi    %r6, %r6, k_headings@l
3:      lha     %r0, 0(%r5)
        subf.   %r3, %r0, %r3
        blt     4f
        addi    %r5, %r5, 2
        addi    %r6, %r6, 4
        addi    %r4, %r4, 1
        cmpwi   %r4, 8
        blt     3b
        la      %r3, 0x803E6640
        li      %r4, 786
        la      %r5, 0x804D4888
        bl      __assert
        lconst  lfs, %f1, k_zero
        b       5f
4:      lfs     %f1, 0(%r6)
5:      lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 16
        blr

        to      0x80210800
k_headings:
        .long   0x4016CBE4, 0x3FC90FDB, 0x3F490FDB, 0x00000000
        .long   0xBF490FDB, 0xBFC90FDB, 0xC016CBE4, 0xC0490FDB
k_zero:         .long   0x00000000
k_one:          .long   0x3F800000
k_two:          .long   0x40000000
k_seventy:      .long   0x428C0000
k_200:          .long   0x43480000
k_m200:         .long   0xC3480000
