# The ship stage's platform process and blast-zone tests at their guest
# addresses, written from their steps; callees are host stand-ins and the
# constants lie after the code.
        .text
        .set    BASE, 0x80205758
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
        # __assert(file, line, condition) when \reg is 0.
        .macro  assert_nonzero reg, line, cond
        cmpwi   \reg, 0
        bne     1f
        la      %r3, 0x804D47C0
        li      %r4, \line
        la      %r5, \cond
        bl      __assert
1:
        .endm
        # The joint setters' closing step on the joint in \reg.
        .macro  dirty reg
        cmpwi   \reg, 0
        beq     2f
        lwz     %r0, 0x14(\reg)
        andis.  %r11, %r0, 0x0200
        bne     2f
        andis.  %r11, %r0, 0x0080
        bne     1f
        andi.   %r11, %r0, 0x40
        bne     2f
1:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm
        # scale component at \off := fmuls(f31, P+0x34), assert line \line
        .macro  scale off, line
        assert_nonzero %r29, \line, 0x804D47C8
        la      %r3, 0x804D6A30
        lwz     %r3, 0(%r3)
        lfs     %f0, 0x34(%r3)
        fmuls   %f0, %f31, %f0
        stfs    %f0, \off(%r29)
        dirty   %r29
        .endm

# The platform's process: r31 GObj, r30 record, r29 root joint.
        .globl  grDrennic_80205758
grDrennic_80205758:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r29, 40(%r3)
        lwz     %r0, 0xC8(%r30)
        slwi    %r0, %r0, 2
        la      %r3, 0x803E5368
        lwzx    %r0, %r3, %r0
        cmpwi   %r0, 0
        beq     .Lempty
        lfs     %f1, 0xE8(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     .Lnonneg
        fneg    %f1, %f1
        lconst  lfs, %f2, k_fifty
        fcmpo   %cr0, %f1, %f2
        blt     .Lnear
        b       .Lfar
.Lnonneg:
        lfs     %f1, 0xE8(%r30)
        lconst  lfs, %f2, k_fifty
        fcmpo   %cr0, %f1, %f2
        blt     .Lnear
.Lfar:
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lplace
.Lnear:
        lconst  lfs, %f0, k_zero
        stfs    %f0, 0xE8(%r30)
.Lup:   lfs     %f1, 0xDC(%r30)
        lconst  lfd, %f0, k_neg_pi
        fcmpo   %cr0, %f1, %f0
        bge     .Ldown
        lconst  lfd, %f2, k_two_pi
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDC(%r30)
        b       .Lup
.Ldown: lfs     %f1, 0xDC(%r30)
        lconst  lfd, %f0, k_pi
        fcmpo   %cr0, %f1, %f0
        ble     .Llimit
        lconst  lfd, %f2, k_two_pi
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDC(%r30)
        b       .Ldown
.Llimit:
        lfs     %f1, 0xDC(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lconst  lfd, %f0, k_limit
        fcmpo   %cr0, %f1, %f0
        bge     2f
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       .Lplace
2:      mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
.Lplace:
        assert_nonzero %r29, 916, 0x804D47C8
        addi    %r4, %r30, 0xE0
        assert_nonzero %r4, 917, 0x803E5694
        lwz     %r0, 0xE0(%r30)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0xE4(%r30)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0xE8(%r30)
        stw     %r0, 0x40(%r29)
        dirty   %r29
        bl      Ground_801C0498
        fmr     %f31, %f1
        scale   0x2C, 776
        scale   0x30, 791
        scale   0x34, 806
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        b       .Lout
.Lempty:
        lwz     %r0, 0xC8(%r30)
        slwi    %r0, %r0, 2
        la      %r3, 0x803E5380
        lwzx    %r0, %r3, %r0
        slwi    %r0, %r0, 2
        la      %r3, 0x803E5680
        lwzx    %r3, %r3, %r0
        bl      mpLib_80057BC0
        mr      %r3, %r31
        bl      Ground_801C4A08
.Lout:  lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        to      0x80205DF8
# Outside the blast zones: r31 the position.
        .globl  grDrennic_80205DF8
grDrennic_80205DF8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     .Lout1
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lout1
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     .Lout1
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     .Lend1
.Lout1: li      %r3, 1
.Lend1: lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        to      0x80205E84
# The same with the zone shrunk by 20.
        .globl  grDrennic_80205E84
grDrennic_80205E84:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      Stage_GetBlastZoneRightOffset
        lconst  lfs, %f2, k_twenty
        fsubs   %f1, %f1, %f2
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     .Lout2
        bl      Stage_GetBlastZoneLeftOffset
        lconst  lfs, %f2, k_twenty
        fadds   %f1, %f2, %f1
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lout2
        bl      Stage_GetBlastZoneTopOffset
        lconst  lfs, %f2, k_twenty
        fsubs   %f1, %f1, %f2
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     .Lout2
        bl      Stage_GetBlastZoneBottomOffset
        lconst  lfs, %f2, k_twenty
        fadds   %f1, %f2, %f1
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     .Lend2
.Lout2: li      %r3, 1
.Lend2: lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        to      0x80205F30
        .balign 8
k_neg_pi:       .quad   0xC00921FB54442D18
k_pi:           .quad   0x400921FB54442D18
k_two_pi:       .quad   0x401921FB54442D18
k_limit:        .quad   0x3FF0C15240000000
k_zero:         .long   0x00000000
k_fifty:        .long   0x42480000
k_twenty:       .long   0x41A00000
