# The copier's needle throw at its guest addresses, written from its steps:
# the drop routine, the two loop button callbacks and the thrower; callees
# are host stand-ins.
        .globl  ftPv_SpecialNVm_8010603C, ftPv_VmSpecialNLoop_IASA, ftPv_VmSpecialAirNLoop_IASA, fn_80106DB0
        .text
        .set    BASE, 0x8010603C
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KTWO, -0x6FF8
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r29, \size - 12(%r1)
        leave   \size
        .endm

        # the copier's hooks, the knock-out one first
        .macro  hooks
        lis     %r3, 0x800F
        addi    %r0, %r3, -0x18B4
        stw     %r0, 0x21E4(%r31)
        addi    %r0, %r3, -0x1848
        stw     %r0, 0x21DC(%r31)
        .endm

        .macro  change state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the fighter's position to the point at r1+0x14
        .macro  copy_position
        lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0x1C(%r1)
        .endm

        .macro  loop_buttons end, cancel
        open    32
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     10f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        change  \end
        hooks
        lis     %r3, 0x8010
        addi    %r0, %r3, 0x6DB0
        stw     %r0, 0x21BC(%r31)
        b       9f
10:     lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     9f
        change  \cancel
        hooks
9:      close   32
        .endm

        # p.x from the x offset at \x, then the draw, then p.y
        .macro  throw x
        lfs     %f1, \x(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x38(%r31)
        lfs     %f0, 0x14(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x14(%r1)
        li      %r3, 9
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r3, 0x803D
        addi    %r3, %r3, -0x3A68
        lfsx    %f1, %r3, %r0
        .endm

start:
ftPv_SpecialNVm_8010603C:
        open    56
        lwz     %r0, 0x22E4(%r31)
        cmplwi  %r0, 0
        beq     30f
        li      %r0, 0
        stw     %r0, 0x22E4(%r31)
10:     lwz     %r0, 0x22E0(%r31)
        cmpwi   %r0, 0
        beq     30f
        copy_position
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     11f
        lfs     %f1, 0x29C(%r29)
        b       12f
11:     lfs     %f1, 0x294(%r29)
12:     lfs     %f2, 0x38(%r31)
        lfs     %f0, 0x18(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        li      %r5, 152
        lfs     %f1, 0x2C(%r31)
        bl      it_802AFD8C
        cmplwi  %r3, 0
        beq     13f
        mr      %r4, %r30
        li      %r5, 1
        bl      it_802AFEA8
13:     lwz     %r3, 0x22E0(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x22E0(%r31)
        b       10b
30:     li      %r0, 0
        stw     %r0, 0x22E0(%r31)
        close   56

        pad_to  0x80106730
ftPv_VmSpecialNLoop_IASA:
        loop_buttons 470, 469

        pad_to  0x80106818
ftPv_VmSpecialAirNLoop_IASA:
        loop_buttons 474, 473

        pad_to  0x80106DB0
fn_80106DB0:
        open    48
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x22E0(%r31)
        cmpwi   %r0, 0
        ble     9f
        copy_position
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     20f
        throw   0x298
        lfs     %f2, KTWO(%r2)
        lfs     %f3, 0x29C(%r29)
        fmadds  %f1, %f2, %f1, %f3
        b       21f
20:     throw   0x290
        lfs     %f3, 0x294(%r29)
        fadds   %f1, %f3, %f1
21:     lfs     %f2, 0x38(%r31)
        lfs     %f0, 0x18(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        li      %r5, 152
        lfs     %f1, 0x2C(%r31)
        bl      it_802AFD8C
        cmplwi  %r3, 0
        beq     22f
        mr      %r4, %r30
        li      %r5, 0
        bl      it_802AFEA8
22:     lwz     %r3, 0x22E0(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x22E0(%r31)
        li      %r3, 1283
        mr      %r4, %r30
        addi    %r5, %r1, 0x14
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        lis     %r4, 4
        addi    %r4, %r4, 0x1F3C
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      close   48
