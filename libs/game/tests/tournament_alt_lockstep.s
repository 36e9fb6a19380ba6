# The alternate bracket scene's entrant marker proc and handicap panel proc at
# their guest addresses, written from their steps; callees are host stand-ins
# linked by address, the constants at CONSTS where the test writes them.
        .globl  fn_8019CDBC, fn_8019D074
        .text
        .set    BASE, 0x8019CDBC
        .set    CONSTS, 0x80490000
        .include "sub24d_guest.inc"

        .macro  consts reg
        lis     \reg, CONSTS@ha
        addi    \reg, \reg, CONSTS@l
        .endm

start:
fn_8019CDBC:
        enter   80
        stmw    %r28, 64(%r1)
        mr      %r31, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        lwz     %r29, 40(%r31)
        mr      %r3, %r31
        bl      fn_8018F62C
        mr      %r31, %r3
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x41D0
        li      %r4, 993
        addi    %r5, %r3, 8
        bl      __assert
1:      lfs     %f0, 56(%r29)
        stfs    %f0, 40(%r1)
        mulli   %r4, %r31, 18
        add     %r4, %r4, %r30
        lbz     %r0, 69(%r4)
        lis     %r3, 0x4330
        stw     %r3, 56(%r1)
        stw     %r0, 60(%r1)
        lfd     %f1, 56(%r1)
        consts  %r5
        lfd     %f2, 32(%r5)
        fsubs   %f1, %f1, %f2
        lfs     %f3, 40(%r5)
        lfs     %f4, 44(%r5)
        fmsubs  %f1, %f3, %f1, %f4
        stfs    %f1, 36(%r1)
        addi    %r3, %r1, 40
        addi    %r4, %r1, 36
        lfs     %f1, 48(%r5)
        bl      mn_8022F410
        addi    %r3, %r1, 40
        addi    %r4, %r1, 36
        consts  %r5
        lfs     %f1, 52(%r5)
        bl      mn_8022F410
        consts  %r5
        addi    %r28, %r5, 64
        cmpwi   %r3, -1
        beq     2f
        addi    %r28, %r5, 80
        cmpwi   %r3, 1
        beq     2f
        addi    %r28, %r5, 96
        mulli   %r4, %r31, 18
        add     %r4, %r4, %r30
        lbz     %r0, 69(%r4)
        stb     %r0, 70(%r4)
2:      lfs     %f1, 40(%r1)
        lfs     %f2, 0(%r28)
        lfs     %f3, 4(%r28)
        mr      %r3, %r29
        bl      fn_8018FDC4
        slwi    %r0, %r31, 2
        add     %r4, %r30, %r0
        lwz     %r3, 1332(%r4)
        li      %r4, 0
        consts  %r5
        lfs     %f0, 56(%r5)
        lfs     %f1, 40(%r1)
        fmuls   %f1, %f0, %f1
        lfs     %f2, 8(%r28)
        bl      TUL_SisLib_803A746C
        slwi    %r0, %r31, 2
        add     %r4, %r30, %r0
        lwz     %r3, 1332(%r4)
        lfs     %f0, 12(%r28)
        stfs    %f0, 8(%r3)
        mulli   %r4, %r31, 18
        add     %r4, %r4, %r30
        lbz     %r0, 60(%r4)
        cmplwi  %r0, 0
        beq     3f
        consts  %r5
        lfs     %f1, 60(%r5)
        b       4f
3:      lbz     %r3, 58(%r4)
        lbz     %r4, 62(%r4)
        bl      fn_8018F71C
4:      mr      %r3, %r29
        bl      fn_8019044C
        lmw     %r28, 64(%r1)
        leave   80

        pad_to  0x8019D074
fn_8019D074:
        enter   40
        stmw    %r29, 28(%r1)
        mr      %r31, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        mr      %r3, %r31
        bl      fn_8018F62C
        mr      %r29, %r3
        lwz     %r31, 40(%r31)
        clrlwi  %r4, %r29, 24
        mulli   %r4, %r4, 68
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x1FAC
        add     %r5, %r5, %r4
        lbz     %r0, 0x41(%r5)
        cmpwi   %r0, 0
        beq     5f
        mr      %r3, %r31
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       9f
5:      mr      %r3, %r31
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lbz     %r0, 0x30(%r30)
        lis     %r3, 0x4330
        stw     %r3, 16(%r1)
        xoris   %r4, %r29, 0x8000
        stw     %r4, 20(%r1)
        lfd     %f1, 16(%r1)
        consts  %r5
        lfd     %f2, 0(%r5)
        fsubs   %f1, %f1, %f2
        cmpwi   %r0, 3
        bne     6f
        lfs     %f3, 8(%r5)
        lfs     %f4, 12(%r5)
        fmsubs  %f1, %f3, %f1, %f4
        lfs     %f3, 16(%r5)
        fadds   %f1, %f3, %f1
        b       8f
6:      cmpwi   %r0, 4
        bne     7f
        lfs     %f3, 8(%r5)
        lfs     %f4, 20(%r5)
        fmadds  %f1, %f3, %f1, %f4
        b       8f
7:      lfs     %f3, 24(%r5)
        fmuls   %f1, %f3, %f1
        lfs     %f3, 8(%r5)
        lfs     %f4, 12(%r5)
        fmsubs  %f1, %f3, %f1, %f4
        lfs     %f3, 16(%r5)
        fadds   %f1, %f3, %f1
8:      stfs    %f1, 8(%r1)
        lfs     %f1, 8(%r1)
        lfs     %f2, 28(%r5)
        fmr     %f3, %f2
        mr      %r3, %r31
        bl      fn_8018FDC4
9:      lmw     %r29, 28(%r1)
        leave   40
