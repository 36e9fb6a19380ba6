# The end of a collision step at its guest address, written from its steps
# (the report after a failed position check included: its callees are the
# stand-ins of sub21_lock_owner.s, sub21_lock_report.s and
# sub21_lock_assert.s), with stand-ins at the addresses of its other callees
# that log their id and argument registers at the cursor kept at 0x80510000. The frame's slots (callback, argument word,
# converted notify value) sit where the port keeps them; the steps leave
# their offsets open. The joint index, the callback and its argument word are
# read from 0x80510008, 0x8051000C and 0x80510010.
        .text
        .globl  mpCollEnd
        # Local: a global name here would hide the guest function at this address.
sub21_collision_end:

        .macro  pad_to addr
        .fill   (\addr - 0x80043268 - (. - sub21_collision_end)) / 4, 4, 0x4E800020
        .endm

        # Logs the id and the argument registers the callee takes: r3 up to
        # r(2 + gprs), and f1 when floats is 1.
        .macro  log_call id, gprs, floats
        lis     %r11, 0x8051
        lwz     %r12, 0(%r11)
        li      %r0, \id
        stw     %r0, 0(%r12)
        stw     %r3, 4(%r12)
        .if \gprs > 1
        stw     %r4, 8(%r12)
        .endif
        .if \gprs > 2
        stw     %r5, 12(%r12)
        .endif
        .if \gprs > 3
        stw     %r6, 16(%r12)
        stw     %r7, 20(%r12)
        .endif
        .if \floats
        stfd    %f1, 24(%r12)
        .endif
        addi    %r12, %r12, 32
        stw     %r12, 0(%r11)
        .endm

        # The position report: r3 = format, r5 = source line, r6 (and r7) set;
        # r4 = the file name, f1 .. f4 = the last and the current position.
        .macro  report_position
        lis     %r4, 0x803BD2A8@ha
        addi    %r4, %r4, 0x803BD2A8@l
        lfs     %f1, 0x1C(%r31)
        lfs     %f2, 0x20(%r31)
        lfs     %f3, 0x04(%r31)
        lfs     %f4, 0x08(%r31)
        crset   6
        bl      OSReport
        .endm

mpColl_80043268:
        log_call 7, 3, 1
        blr
        pad_to  0x80043324
mpCollEnd:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stmw    %r28, 48(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        lwz     %r4, 0x14C(%r31)
        cmpwi   %r4, -1
        beq     1f
        addi    %r3, %r31, 4
        bl      grDynamicAttr_801CA284
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x150(%r31)
        rlwimi  %r0, %r3, 0, 24, 31
        stw     %r0, 0x150(%r31)
1:      cmpwi   %r29, 0
        bne     2f
        lwz     %r0, 0x134(%r31)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     2f
        lwz     %r0, 0x134(%r31)
        rlwinm. %r0, %r0, 0, 11, 11
        bne     2f
        lwz     %r0, 0x134(%r31)
        rlwinm. %r0, %r0, 0, 10, 10
        beq     3f
2:      lfs     %f1, 0x08(%r31)
        lfs     %f0, 0x20(%r31)
        fsubs   %f1, %f1, %f0
        lwz     %r4, 0x14C(%r31)
        mr      %r3, %r31
        mr      %r5, %r30
        bl      mpColl_80043268
3:      lwz     %r0, 0x134(%r31)
        andi.   %r0, %r0, 0x6000
        beq     5f
        lfs     %f1, 0x08(%r31)
        lfs     %f0, 0x20(%r31)
        fsubs   %f31, %f1, %f0
        lwz     %r3, 0x188(%r31)
        bl      mpJointFromLine
        mr      %r28, %r3
        cmpwi   %r3, -1
        beq     5f
        li      %r0, 0
        stw     %r0, 16(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 20
        addi    %r5, %r1, 16
        bl      mpJointGetCb2
        lwz     %r12, 20(%r1)
        cmpwi   %r12, 0
        beq     5f
        lfs     %f0, 0x50(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r6, 28(%r1)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        lwz     %r3, 16(%r1)
        mr      %r4, %r28
        mr      %r5, %r31
        li      %r7, 0
        fmr     %f1, %f31
        bctrl
5:      lwz     %r0, -0x6C98(%r13)
        cmpwi   %r0, 3
        blt     6f
        lfs     %f1, 0x04(%r31)
        lfs     %f0, -0x7A50(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        lfs     %f0, -0x7A4C(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        lfs     %f1, 0x08(%r31)
        lfs     %f0, -0x7A50(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        lfs     %f0, -0x7A4C(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     6f
7:      lwz     %r3, 0(%r31)
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     11f
        lwz     %r3, 0(%r31)
        bl      ftLib_IsSubFighter
        mr      %r29, %r3
        lwz     %r3, 0(%r31)
        bl      ftLib_GetPlayerIndex
        rlwinm  %r6, %r3, 0, 24, 31
        mr      %r7, %r29
        lis     %r3, 0x803BD308@ha
        addi    %r3, %r3, 0x803BD308@l
        li      %r5, 1350
        report_position
        b       12f
11:     lwz     %r12, 0(%r31)
        lhz     %r6, 0(%r12)
        lis     %r3, 0x803BD348@ha
        addi    %r3, %r3, 0x803BD348@l
        li      %r5, 1358
        report_position
        lwz     %r12, 0(%r31)
        lbz     %r0, 2(%r12)
        cmpwi   %r0, 9
        bne     12f
        lwz     %r3, 0(%r31)
        bl      itGetKind
        mr      %r4, %r3
        lis     %r3, 0x803BD2E8@ha
        addi    %r3, %r3, 0x803BD2E8@l
        crclr   6
        bl      OSReport
12:     lis     %r3, 0x803BD2A8@ha
        addi    %r3, %r3, 0x803BD2A8@l
        li      %r4, 1374
        lis     %r5, 0x804D3948@ha
        addi    %r5, %r5, 0x804D3948@l
        bl      __assert
6:      lfd     %f31, 64(%r1)
        lmw     %r28, 48(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        pad_to  0x80056B6C
mpJointFromLine:
        log_call 8, 1, 0
        lwz     %r3, 8(%r11)
        blr
        pad_to  0x80057000
joint_callback:
        log_call 10, 5, 1
        blr
        pad_to  0x800581BC
mpJointGetCb2:
        log_call 9, 3, 0
        lwz     %r0, 12(%r11)
        stw     %r0, 0(%r4)
        lwz     %r0, 16(%r11)
        stw     %r0, 0(%r5)
        blr
