# The CPU player's nearest other fighter, written from its steps at its
# guest address; its callees are stand-ins of the test.
        .text
        .globl  ftCo_800A4A40
ftCo_800A4A40:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stfd    %f29, 64(%r1)
        stmw    %r26, 40(%r1)
        mr.     %r26, %r3
        bne     set_up
        li      %r3, 0
        b       epilogue
set_up:                                 # 0x800A4A6C
        lwz     %r3, -0x3E74(%r13)
        addi    %r31, %r26, 0x1A88
        li      %r28, 0
        lwz     %r27, 0x20(%r3)
        b       loop_test
self:                                   # 0x800A4A80
        lwz     %r0, 0(%r26)
        cmplw   %r0, %r27
        beq     next
        lwz     %r29, 0x2C(%r27)        # 0x800A4A8C
        lfs     %f29, 0xB4(%r29)
        lfs     %f30, 0xB0(%r29)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r26)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     beyond
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     beyond
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     beyond
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     inside
beyond:                                 # 0x800A4AE8
        li      %r0, 1
        b       margin_verdict
inside:                                 # 0x800A4AF0
        li      %r0, 0
margin_verdict:
        cmpwi   %r0, 0
        bne     next
        lbz     %r0, 0x221F(%r29)       # 0x800A4AFC
        lwz     %r30, 0(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     unavailable
        lbz     %r0, 0x2224(%r29)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     unavailable
        mr      %r3, %r30
        bl      ftCo_800A0F00
        cmpwi   %r3, 0
        bne     unavailable
        mr      %r3, %r30
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        beq     available
unavailable:                            # 0x800A4B38
        li      %r0, 1
        b       availability_verdict
available:                              # 0x800A4B40
        li      %r0, 0
availability_verdict:
        cmpwi   %r0, 0
        bne     next
        cmplwi  %r28, 0
        bne     later
        lfs     %f1, 0xB4(%r26)         # 0x800A4B54
        mr      %r28, %r29
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r29)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        fmr     %f31, %f1
        b       next
later:                                  # 0x800A4B84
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
        fcmpu   %cr0, %f31, %f1
        ble     next
        fmr     %f31, %f1
        mr      %r28, %r30
next:                                   # 0x800A4BBC
        lwz     %r27, 8(%r27)
loop_test:
        cmplwi  %r27, 0
        bne     self
        mr      %r3, %r28
epilogue:                               # 0x800A4BCC
        lmw     %r26, 40(%r1)
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f29, 64(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
