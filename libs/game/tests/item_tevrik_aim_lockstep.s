# The charging creature's target choice, aim and state-1 animation step at
# their guest addresses, written from their steps; callees are host
# stand-ins.
        .globl  itTevrik_802CDE1C, itTevrik_802CDF28, itTevrik_UnkMotion1_Anim
        .text
        .set    BASE, 0x802CDE1C
        .include "item_kind_guest.inc"
start:

# the target choice: the nearest fighter above the position, else the
# nearest opponent
        at      0x802CDE1C
itTevrik_802CDE1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stmw    %r26, 0x30(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        lfs     %f31, -0x2600(%r2)
        li      %r30, 0
        cmplwi  %r4, 0
        beq     2f
        lwz     %r30, 0x2C(%r4)
2:      lwz     %r3, -0x3E74(%r13)
        li      %r28, 0
        lwz     %r29, 0x20(%r3)
        b       8f
3:      mr      %r3, %r27
        mr      %r4, %r29
        bl      ftLib_IsSamePlayer
        cmpwi   %r3, 0
        bne     7f
        lwz     %r31, 0x2C(%r29)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     7f
        bl      gm_8016B168
        cmpwi   %r3, 0
        beq     4f
        cmplwi  %r30, 0
        beq     4f
        lbz     %r3, 0x61B(%r31)
        lbz     %r0, 0x61B(%r30)
        cmplw   %r3, %r0
        beq     7f
4:      mr      %r3, %r29
        addi    %r4, %r1, 0x20
        bl      ftLib_GetCameraBonePos
        lfs     %f2, 4(%r26)
        lfs     %f3, 0x24(%r1)
        lfs     %f1, 0(%r26)
        lfs     %f0, 0x20(%r1)
        fsubs   %f4, %f2, %f3
        fsubs   %f1, %f1, %f0
        fmuls   %f0, %f4, %f4
        fmadds  %f0, %f1, %f1, %f0
        fcmpo   %cr0, %f0, %f31
        bge     7f
        fcmpo   %cr0, %f3, %f2
        ble     7f
        fmr     %f31, %f0
        mr      %r28, %r29
7:      lwz     %r29, 8(%r29)
8:      cmplwi  %r29, 0
        bne     3b
        cmplwi  %r28, 0
        bne     9f
        mr      %r3, %r26
        mr      %r4, %r27
        bl      ftLib_FindNearestOpponent
        mr      %r28, %r3
9:      mr      %r3, %r28
        lmw     %r26, 0x30(%r1)
        lwz     %r0, 0x54(%r1)
        lfd     %f31, 0x48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

# the aim: the flight vector turned toward a point above the target
        at      0x802CDF28
itTevrik_802CDF28:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0xC4(%r31)
        addi    %r3, %r31, 0x4C
        lwz     %r4, 0x518(%r31)
        lwz     %r30, 4(%r5)
        bl      itTevrik_802CDE1C
        cmplwi  %r3, 0
        bne     1f
        lwz     %r3, 0x518(%r31)
1:      addi    %r4, %r1, 0x1C
        bl      ftLib_GetCameraBonePos
        lfs     %f1, 0x20(%r1)
        lfs     %f0, 8(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x20(%r1)
        addi    %r3, %r1, 0x1C
        addi    %r4, %r31, 0x4C
        addi    %r5, %r1, 0x10
        bl      lbVector_Diff
        lfs     %f0, 4(%r30)
        stfs    %f0, 0xE34(%r31)
        lfs     %f0, -0x25FC(%r2)
        stfs    %f0, 0xE38(%r31)
        stfs    %f0, 0xE3C(%r31)
        lfs     %f1, 0x14(%r1)
        lfs     %f2, 0x10(%r1)
        bl      atan2f
        addi    %r3, %r31, 0xE34
        li      %r4, 4
        bl      lbVector_Rotate
        lfs     %f1, 0xE38(%r31)
        mr      %r3, %r29
        lfs     %f0, 0xC(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE38(%r31)
        lfs     %f0, 0xE34(%r31)
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0xE38(%r31)
        stfs    %f0, 0x44(%r31)
        lfs     %f0, 0xE3C(%r31)
        stfs    %f0, 0x48(%r31)
        bl      it_80272980
        lwz     %r0, 0x3C(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        # __assert(file, \line, the message after the file name)
        .macro  assert_line line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5600
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
        .endm

        # \dst = the s32 in r0 as the nearest single (slot r1+0x18)
        .macro  to_single dst
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     \dst, 0x18(%r1)
        lfd     %f2, k_bias - k_zero(%r12)
        fsubs   \dst, \dst, %f2
        .endm

# the charge animation step: restart, turn-around, count-down and the aim
        at      0x802CE0C4
itTevrik_UnkMotion1_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 0x30(%r1)
        stmw    %r28, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(%r31)
1:      lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
        mr      %r4, %r31
        bl      it_8027A160
        lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r28, 0x28(%r30)
        cmplwi  %r28, 0
        bne     2f
        assert_line 730
2:      lfs     %f0, 0x20(%r28)
        stfs    %f0, 0xE40(%r31)
        lwz     %r3, 0x20(%r29)
        li      %r0, 180
        cmpwi   %r3, 0
        beq     11f
        divw    %r0, %r0, %r3
        b       12f
11:     li      %r0, 0
12:     lis     %r12, k_zero@ha
        addi    %r12, %r12, k_zero@l
        to_single %f1
        lfs     %f2, k_degree - k_zero(%r12)
        lfs     %f0, 0xE40(%r31)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xE40(%r31)
        lfs     %f31, 0xE40(%r31)
        cmplwi  %r28, 0
        bne     3f
        assert_line 660
3:      lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     4f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5600
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7D38
        bl      __assert
4:      stfs    %f31, 0x20(%r28)
        cmplwi  %r28, 0
        beq     6f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     6f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     7f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     6f
7:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
6:      lwz     %r3, 0xDB0(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0xDB0(%r31)
        lwz     %r3, 0xDB0(%r31)
        lwz     %r0, 0x20(%r29)
        cmplw   %r3, %r0
        ble     5f
        li      %r0, 0
        stw     %r0, 0xDB0(%r31)
5:      lis     %r12, k_zero@ha
        addi    %r12, %r12, k_zero@l
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, k_one - k_zero(%r12)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     8f
        mr      %r3, %r30
        bl      itTevrik_802CE400
        b       9f
8:      lfs     %f31, 0x2C(%r31)
        mr      %r3, %r30
        bl      itTevrik_802CDF28
        lfs     %f0, 0x2C(%r31)
        fcmpu   %cr0, %f31, %f0
        beq     10f
        li      %r0, 1
        stw     %r0, 0xDB0(%r31)
10:     li      %r0, 1
        stw     %r0, 0xDAC(%r31)
        lis     %r12, k_zero@ha
        addi    %r12, %r12, k_zero@l
        lwz     %r0, 0x1C(%r29)
        to_single %f0
        stfs    %f0, 0xD44(%r31)
        mr      %r3, %r31
        bl      it_802762BC
9:      li      %r3, 0
        lwz     %r0, 0x3C(%r1)
        lfd     %f31, 0x30(%r1)
        lmw     %r28, 0x20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# the test's constant table (in code no check runs)
        at      0x802CE640
k_zero:   .float 0.0
k_one:    .float 1.0
k_degree: .float 0.017453292
        at      0x802CE650
k_bias:   .double 4503601774854144.0
