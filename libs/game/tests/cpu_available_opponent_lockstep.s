# The CPU player's nearest available opponent, written from its steps at its
# guest address (each label at the block address it names); its callees are
# stand-ins of the test.
        .text
        .globl  ftCo_800A50D4
ftCo_800A50D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stfd    %f29, 64(%r1)
        stmw    %r26, 40(%r1)
        mr.     %r26, %r3
        bne     b_800A5100
b_800A50F8:
        li      %r3, 0
        b       b_800A5274
b_800A5100:
        lwz     %r3, -0x3E74(%r13)
        addi    %r31, %r26, 0x1A88
        li      %r28, 0
        lwz     %r27, 0x20(%r3)
        b       b_800A5268
b_800A5114:
        lwz     %r0, 0(%r26)
        cmplw   %r0, %r27
        beq     b_800A5264
b_800A5120:
        lwz     %r29, 0x2C(%r27)
        lfs     %f29, 0xB4(%r29)
        lfs     %f30, 0xB0(%r29)
        bl      Stage_GetBlastZoneLeftOffset
b_800A5130:
        lfs     %f0, 0x1FFC(%r26)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     b_800A517C
b_800A5140:
        bl      Stage_GetBlastZoneRightOffset
b_800A5144:
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     b_800A517C
b_800A5154:
        bl      Stage_GetBlastZoneBottomOffset
b_800A5158:
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     b_800A517C
b_800A5168:
        bl      Stage_GetBlastZoneTopOffset
b_800A516C:
        lfs     %f0, 0x578(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     b_800A5184
b_800A517C:
        li      %r0, 1
        b       b_800A5188
b_800A5184:
        li      %r0, 0
b_800A5188:
        cmpwi   %r0, 0
        bne     b_800A5264
b_800A5190:
        mr      %r3, %r26
        mr      %r4, %r29
        bl      ftCo_IsAlly
b_800A519C:
        cmpwi   %r3, 0
        bne     b_800A5264
b_800A51A4:
        lbz     %r0, 0x221F(%r29)
        lwz     %r30, 0(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     b_800A51E0
b_800A51B4:
        lbz     %r0, 0x2224(%r29)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     b_800A51E0
b_800A51C0:
        mr      %r3, %r30
        bl      ftCo_800A0F00
b_800A51C8:
        cmpwi   %r3, 0
        bne     b_800A51E0
b_800A51D0:
        mr      %r3, %r30
        bl      ftLib_IsDead
b_800A51D8:
        cmpwi   %r3, 0
        beq     b_800A51E8
b_800A51E0:
        li      %r0, 1
        b       b_800A51EC
b_800A51E8:
        li      %r0, 0
b_800A51EC:
        cmpwi   %r0, 0
        bne     b_800A5264
b_800A51F4:
        cmplwi  %r28, 0
        bne     b_800A522C
b_800A51FC:
        lfs     %f1, 0xB4(%r26)
        mr      %r28, %r29
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r29)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
b_800A5224:
        fmr     %f31, %f1
        b       b_800A5264
b_800A522C:
        lwz     %r30, 0x2C(%r27)
        lfs     %f1, 0xB4(%r26)
        lfs     %f0, 0xB4(%r30)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r30)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
b_800A5254:
        fcmpu   %cr0, %f31, %f1
        ble     b_800A5264
b_800A525C:
        fmr     %f31, %f1
        mr      %r28, %r30
b_800A5264:
        lwz     %r27, 8(%r27)
b_800A5268:
        cmplwi  %r27, 0
        bne     b_800A5114
b_800A5270:
        mr      %r3, %r28
b_800A5274:
        lmw     %r26, 40(%r1)
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f29, 64(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
