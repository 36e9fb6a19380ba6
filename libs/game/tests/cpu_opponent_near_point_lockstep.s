# The CPU player's nearest opponent to a given point, written from its steps
# at its guest address (each label at the block address it names); its
# callees are stand-ins of the test.
        .text
        .globl  ftCo_800A4E8C
ftCo_800A4E8C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        stmw    %r25, 52(%r1)
        mr.     %r26, %r3
        mr      %r27, %r4
        bne     b_800A4EBC
b_800A4EB4:
        li      %r3, 0
        b       b_800A50B4
b_800A4EBC:
        lwz     %r3, -0x3E74(%r13)
        addi    %r31, %r26, 0x1A88
        li      %r29, 0
        lwz     %r28, 0x20(%r3)
        b       b_800A50A8
b_800A4ED0:
        lwz     %r0, 0(%r26)
        cmplw   %r0, %r28
        beq     b_800A50A4
b_800A4EDC:
        lwz     %r30, 0x2C(%r28)
        lfs     %f29, 0xB4(%r30)
        lfs     %f30, 0xB0(%r30)
        bl      Stage_GetBlastZoneLeftOffset
b_800A4EEC:
        lfs     %f0, 0x1FFC(%r26)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     b_800A4F38
b_800A4EFC:
        bl      Stage_GetBlastZoneRightOffset
b_800A4F00:
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     b_800A4F38
b_800A4F10:
        bl      Stage_GetBlastZoneBottomOffset
b_800A4F14:
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     b_800A4F38
b_800A4F24:
        bl      Stage_GetBlastZoneTopOffset
b_800A4F28:
        lfs     %f0, 0x578(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     b_800A4F40
b_800A4F38:
        li      %r0, 1
        b       b_800A4F44
b_800A4F40:
        li      %r0, 0
b_800A4F44:
        cmpwi   %r0, 0
        bne     b_800A50A4
b_800A4F4C:
        mr      %r3, %r26
        mr      %r4, %r30
        bl      ftCo_IsAlly
b_800A4F58:
        cmpwi   %r3, 0
        bne     b_800A50A4
b_800A4F60:
        lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     b_800A4F74
b_800A4F6C:
        li      %r0, 1
        b       b_800A4FC0
b_800A4F74:
        lwz     %r0, 0x2164(%r30)
        cmpwi   %r0, 0
        beq     b_800A4F88
b_800A4F80:
        li      %r0, 1
        b       b_800A4FC0
b_800A4F88:
        lwz     %r0, 0x2168(%r30)
        cmpwi   %r0, 0
        beq     b_800A4FA8
b_800A4F94:
        lwz     %r0, 0x2338(%r30)
        cmpwi   %r0, 0
        bne     b_800A4FA8
b_800A4FA0:
        li      %r0, 1
        b       b_800A4FC0
b_800A4FA8:
        lbz     %r0, 0x221F(%r30)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     b_800A4FBC
b_800A4FB4:
        li      %r0, 1
        b       b_800A4FC0
b_800A4FBC:
        li      %r0, 0
b_800A4FC0:
        cmpwi   %r0, 0
        bne     b_800A50A4
b_800A4FC8:
        lbz     %r0, 0x221F(%r30)
        lwz     %r25, 0(%r30)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     b_800A5004
b_800A4FD8:
        lbz     %r0, 0x2224(%r30)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     b_800A5004
b_800A4FE4:
        mr      %r3, %r25
        bl      ftCo_800A0F00
b_800A4FEC:
        cmpwi   %r3, 0
        bne     b_800A5004
b_800A4FF4:
        mr      %r3, %r25
        bl      ftLib_IsDead
b_800A4FFC:
        cmpwi   %r3, 0
        beq     b_800A500C
b_800A5004:
        li      %r0, 1
        b       b_800A5010
b_800A500C:
        li      %r0, 0
b_800A5010:
        cmpwi   %r0, 0
        bne     b_800A50A4
b_800A5018:
        cmplwi  %r29, 0
        bne     b_800A5060
b_800A5020:
        lfs     %f1, 0xB4(%r30)
        mr      %r29, %r30
        lfs     %f0, 4(%r27)
        lfs     %f3, 0xB0(%r30)
        fsubs   %f4, %f1, %f0
        lfs     %f0, 0(%r27)
        lfs     %f2, 0xB8(%r30)
        fsubs   %f3, %f3, %f0
        lfs     %f1, 8(%r27)
        fmuls   %f0, %f4, %f4
        fsubs   %f1, %f2, %f1
        fmadds  %f0, %f3, %f3, %f0
        fmadds  %f1, %f1, %f1, %f0
        bl      sqrtf__Ff
b_800A5058:
        fmr     %f31, %f1
        b       b_800A50A4
b_800A5060:
        lfs     %f1, 0xB4(%r30)
        lfs     %f0, 4(%r27)
        lfs     %f3, 0xB0(%r30)
        fsubs   %f4, %f1, %f0
        lfs     %f0, 0(%r27)
        lfs     %f2, 0xB8(%r30)
        fsubs   %f3, %f3, %f0
        lfs     %f1, 8(%r27)
        fmuls   %f0, %f4, %f4
        fsubs   %f1, %f2, %f1
        fmadds  %f0, %f3, %f3, %f0
        fmadds  %f1, %f1, %f1, %f0
        bl      sqrtf__Ff
b_800A5094:
        fcmpu   %cr0, %f31, %f1
        ble     b_800A50A4
b_800A509C:
        fmr     %f31, %f1
        mr      %r29, %r30
b_800A50A4:
        lwz     %r28, 8(%r28)
b_800A50A8:
        cmplwi  %r28, 0
        bne     b_800A4ED0
b_800A50B0:
        mr      %r3, %r29
b_800A50B4:
        lmw     %r25, 52(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
