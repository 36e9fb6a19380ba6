# The CPU player's nearest opponent with its target hold, written from its
# steps at its guest address (each label at the block address it names);
# its callees are stand-ins of the test.
        .text
        .globl  ftCo_800A4BEC
ftCo_800A4BEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stfd    %f29, 72(%r1)
        stmw    %r26, 48(%r1)
        mr.     %r27, %r3
        addi    %r28, %r3, 0x1A88
        bne     b_800A4C1C
b_800A4C14:
        li      %r3, 0
        b       b_800A4E6C
b_800A4C1C:
        lwz     %r3, -0x3E74(%r13)
        li      %r30, 0
        lwz     %r29, 0x20(%r3)
        b       b_800A4E08
b_800A4C2C:
        lwz     %r0, 0(%r27)
        cmplw   %r0, %r29
        beq     b_800A4E04
b_800A4C38:
        lwz     %r31, 0x2C(%r29)
        lfs     %f29, 0xB4(%r31)
        lfs     %f30, 0xB0(%r31)
        bl      Stage_GetBlastZoneLeftOffset
b_800A4C48:
        lfs     %f0, 0x1FFC(%r27)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     b_800A4C94
b_800A4C58:
        bl      Stage_GetBlastZoneRightOffset
b_800A4C5C:
        lfs     %f0, 0x574(%r28)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     b_800A4C94
b_800A4C6C:
        bl      Stage_GetBlastZoneBottomOffset
b_800A4C70:
        lfs     %f0, 0x578(%r28)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     b_800A4C94
b_800A4C80:
        bl      Stage_GetBlastZoneTopOffset
b_800A4C84:
        lfs     %f0, 0x578(%r28)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     b_800A4C9C
b_800A4C94:
        li      %r0, 1
        b       b_800A4CA0
b_800A4C9C:
        li      %r0, 0
b_800A4CA0:
        cmpwi   %r0, 0
        bne     b_800A4E04
b_800A4CA8:
        mr      %r3, %r27
        mr      %r4, %r31
        bl      ftCo_IsAlly
b_800A4CB4:
        cmpwi   %r3, 0
        bne     b_800A4E04
b_800A4CBC:
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     b_800A4CD0
b_800A4CC8:
        li      %r0, 1
        b       b_800A4D1C
b_800A4CD0:
        lwz     %r0, 0x2164(%r31)
        cmpwi   %r0, 0
        beq     b_800A4CE4
b_800A4CDC:
        li      %r0, 1
        b       b_800A4D1C
b_800A4CE4:
        lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     b_800A4D04
b_800A4CF0:
        lwz     %r0, 0x2338(%r31)
        cmpwi   %r0, 0
        bne     b_800A4D04
b_800A4CFC:
        li      %r0, 1
        b       b_800A4D1C
b_800A4D04:
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     b_800A4D18
b_800A4D10:
        li      %r0, 1
        b       b_800A4D1C
b_800A4D18:
        li      %r0, 0
b_800A4D1C:
        cmpwi   %r0, 0
        bne     b_800A4E04
b_800A4D24:
        lbz     %r0, 0x221F(%r31)
        lwz     %r26, 0(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     b_800A4D60
b_800A4D34:
        lbz     %r0, 0x2224(%r31)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     b_800A4D60
b_800A4D40:
        mr      %r3, %r26
        bl      ftCo_800A0F00
b_800A4D48:
        cmpwi   %r3, 0
        bne     b_800A4D60
b_800A4D50:
        mr      %r3, %r26
        bl      ftLib_IsDead
b_800A4D58:
        cmpwi   %r3, 0
        beq     b_800A4D68
b_800A4D60:
        li      %r0, 1
        b       b_800A4D6C
b_800A4D68:
        li      %r0, 0
b_800A4D6C:
        cmpwi   %r0, 0
        bne     b_800A4E04
b_800A4D74:
        lbz     %r0, 0xF9(%r28)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     b_800A4D94
b_800A4D80:
        lwz     %r0, 0x48(%r28)
        cmplw   %r31, %r0
        bne     b_800A4E04
b_800A4D8C:
        mr      %r3, %r31
        b       b_800A4E6C
b_800A4D94:
        cmplwi  %r30, 0
        bne     b_800A4DCC
b_800A4D9C:
        lfs     %f1, 0xB4(%r27)
        mr      %r30, %r31
        lfs     %f0, 0xB4(%r31)
        lfs     %f2, 0xB0(%r27)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r31)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
b_800A4DC4:
        fmr     %f31, %f1
        b       b_800A4E04
b_800A4DCC:
        lwz     %r26, 0x2C(%r29)
        lfs     %f1, 0xB4(%r27)
        lfs     %f0, 0xB4(%r26)
        lfs     %f2, 0xB0(%r27)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r26)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
b_800A4DF4:
        fcmpu   %cr0, %f31, %f1
        ble     b_800A4E04
b_800A4DFC:
        fmr     %f31, %f1
        mr      %r30, %r26
b_800A4E04:
        lwz     %r29, 8(%r29)
b_800A4E08:
        cmplwi  %r29, 0
        bne     b_800A4C2C
b_800A4E10:
        cmplwi  %r30, 0
        bne     b_800A4E2C
b_800A4E18:
        li      %r3, 0
        lbz     %r0, 0xF9(%r28)
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xF9(%r28)
        b       b_800A4E68
b_800A4E2C:
        li      %r3, 1
        lbz     %r0, 0xF9(%r28)
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xF9(%r28)
        bl      TUL_Randf
b_800A4E40:
        lfs     %f2, -0x7178(%r2)
        lfs     %f3, -0x70CC(%r2)
        fmuls   %f0, %f2, %f1
        fmuls   %f0, %f2, %f0
        fmuls   %f0, %f3, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        stw     %r0, 0x30(%r28)
        stw     %r30, 0x48(%r28)
b_800A4E68:
        mr      %r3, %r30
b_800A4E6C:
        lmw     %r26, 48(%r1)
        lwz     %r0, 100(%r1)
        lfd     %f31, 88(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f29, 72(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
