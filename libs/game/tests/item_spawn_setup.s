# The spawn-time set-up of an item and the release of its camera box at
# their guest addresses, written from their steps with the inline joint
# routines in place. The gaps are filled with blr; 0.0, 1.0, pi and 2.0 lie
# below r2 where the tests place them.
        .globl  Item_80267130
        .globl  Item_80267454
        .text
        .set    BASE, 0x80267130
        .set    zero, -0x7F00
        .set    one, -0x7EFC
        .set    pi, -0x7EE8
        .set    two, -0x7EE0
        .include "sub24d_guest.inc"

        # __assert(0x804D5148, \line, \expr) when \reg is 0
        .macro  check reg, line, expr
        cmplwi  \reg, 0
        bne     102f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5148
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
102:
        .endm

        .macro  mark_dirty j
        cmplwi  \j, 0
        beq     100f
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     100f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     101f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     100f
101:    mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
100:
        .endm

        .macro  call1 fn
        mr      %r3, %r30
        bl      \fn
        .endm

start:
Item_80267130:
        enter   64
        stmw    %r27, 0x2C(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r3, 0x20(%r29)
        lwz     %r4, 0x24(%r29)
        lwz     %r0, 0x28(%r29)
        stw     %r3, 0x4C(%r31)
        stw     %r4, 0x50(%r31)
        stw     %r0, 0x54(%r31)
        lfs     %f0, 0x38(%r29)
        stfs    %f0, 0x2C(%r31)
        stfs    %f0, 0x30(%r31)
        lwz     %r0, 0(%r29)
        stw     %r0, 0x518(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, one(%r2)
        fneg    %f0, %f0
        li      %r4, 1
        fcmpu   %cr0, %f1, %f0
        bne     1f
        li      %r4, -1
1:      addi    %r3, %r31, 0x378
        bl      mpCollSetFacingDir
        lbz     %r0, 0xDCB(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     2f
        lfd     %f1, pi(%r2)
        lfd     %f0, two(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        check   %r28, 660, 0x804D5150
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     3f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5148
        li      %r4, 661
        lis     %r5, 0x803F11B0@ha
        addi    %r5, %r5, 0x803F11B0@l
        bl      __assert
3:      stfs    %f0, 0x20(%r28)
        mark_dirty %r28
2:      mr      %r3, %r30
        addi    %r4, %r29, 0x2C
        bl      it_80273500
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x5CC(%r31)
        lfs     %f0, one(%r2)
        stfs    %f0, 0x5D0(%r31)
        mr      %r3, %r30
        lha     %r4, 0x3C(%r29)
        bl      it_802753BC
        call1   it_802753DC
        li      %r0, 0
        stw     %r0, 0xC64(%r31)
        lbz     %r3, 0xDCC(%r31)
        rlwinm  %r3, %r3, 0, 25, 31
        stb     %r3, 0xDCC(%r31)
        stw     %r0, 0xC90(%r31)
        stw     %r0, 0xD0C(%r31)
        call1   it_8026B390
        lbz     %r0, 0xDCA(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCA(%r31)
        mr      %r3, %r31
        lwz     %r0, 0x48(%r29)
        cmplwi  %r0, 1
        bne     4f
        bl      it_802762BC
        b       5f
4:      bl      it_802762B0
5:      mr      %r3, %r30
        mr      %r4, %r29
        bl      it_80275E98
        call1   it_80274DAC
        addi    %r27, %r31, 0x4C
        check   %r28, 916, 0x804D5150
        check   %r27, 917, 0x803F11D8
        lwz     %r3, 0(%r27)
        lwz     %r0, 4(%r27)
        stw     %r3, 0x38(%r28)
        stw     %r0, 0x3C(%r28)
        lwz     %r0, 8(%r27)
        stw     %r0, 0x40(%r28)
        mark_dirty %r28
        lwz     %r3, -0x4978(%r13)
        lfs     %f1, 0x6C(%r3)
        call1   it_80274658
        call1   it_802725D4
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80271508
        call1   it_80272280
        li      %r0, 0
        stw     %r0, 0xD20(%r31)
        stw     %r0, 0xD24(%r31)
        stw     %r0, 0xD28(%r31)
        stw     %r0, 0xD2C(%r31)
        stw     %r0, 0xD30(%r31)
        lwz     %r4, 0x518(%r31)
        cmplwi  %r4, 0
        mr      %r3, %r30
        beq     6f
        bl      db_80225DD8
        b       7f
6:      bl      db_80225D64
7:      mr      %r3, %r30
        mr      %r4, %r29
        bl      it_8027B0C4
        mr      %r3, %r31
        bl      it_80279B64
        lwz     %r3, 0x14(%r31)
        subi    %r3, %r3, 4
        cmplwi  %r3, 4
        bge     9f
        bl      gm_8017E068
        cmpwi   %r3, 0
        blt     9f
        lwz     %r4, -0x4978(%r13)
        slwi    %r0, %r3, 2
        add     %r4, %r4, %r0
        lfs     %f0, 0x80(%r4)
        stfs    %f0, 0xC3C(%r31)
9:      lmw     %r27, 0x2C(%r1)
        leave   64

        pad_to  0x80267454
Item_80267454:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDCD(%r31)
        rlwinm. %r0, %r0, 26, 30, 31
        beq     9f
        lwz     %r3, 0x520(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      Camera_800290D4
        li      %r0, 0
        stw     %r0, 0x520(%r31)
        lbz     %r0, 0xDCD(%r31)
        rlwinm  %r0, %r0, 0, 26, 31
        stb     %r0, 0xDCD(%r31)
9:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x802674AC
