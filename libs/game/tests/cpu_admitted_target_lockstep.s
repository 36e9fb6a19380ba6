# The CPU player's nearest target in an admitted state, written from its
# steps at its guest address; its callees are stand-ins of the test.
        .text
        .globl  ftCo_800A5CE0
ftCo_800A5CE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stfd    %f29, 64(%r1)
        stmw    %r26, 40(%r1)
        mr.     %r31, %r3
        bne     own_exclusion
        li      %r3, 0
        b       epilogue
own_exclusion:
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     own_second_rule
        li      %r0, 1
        b       own_verdict
own_second_rule:
        lwz     %r0, 0x2164(%r31)
        cmpwi   %r0, 0
        beq     own_third_rule
        li      %r0, 1
        b       own_verdict
own_third_rule:
        lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     own_last_rule
        lwz     %r0, 0x2338(%r31)
        cmpwi   %r0, 0
        bne     own_last_rule
        li      %r0, 1
        b       own_verdict
own_last_rule:
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     own_kept
        li      %r0, 1
        b       own_verdict
own_kept:
        li      %r0, 0
own_verdict:
        cmpwi   %r0, 0
        beq     set_up
        li      %r3, 0
        b       epilogue
set_up:
        lwz     %r3, -0x3E74(%r13)
        addi    %r29, %r31, 0x1A88
        li      %r27, 0
        lwz     %r26, 0x20(%r3)
        b       loop_test
self:
        lwz     %r0, 0(%r31)
        cmplw   %r0, %r26
        beq     next
        lwz     %r28, 0x2C(%r26)
        lbz     %r0, 0x221F(%r28)
        lwz     %r30, 0(%r28)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     unavailable
        lbz     %r0, 0x2224(%r28)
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
unavailable:
        li      %r0, 1
        b       availability_verdict
available:
        li      %r0, 0
availability_verdict:
        cmpwi   %r0, 0
        bne     next
        lbz     %r0, 0x221D(%r28)
        rlwinm. %r0, %r0, 31, 31, 31
        beq     admission_words
        li      %r0, 1
        b       admission_verdict
admission_words:
        lwz     %r0, 0x2168(%r28)
        cmpwi   %r0, 0
        beq     not_admitted
        lwz     %r0, 0x2338(%r28)
        cmpwi   %r0, 0
        bne     not_admitted
        li      %r0, 1
        b       admission_verdict
not_admitted:
        li      %r0, 0
admission_verdict:
        cmpwi   %r0, 0
        beq     next
        mr      %r3, %r31
        mr      %r4, %r28
        bl      ftCo_IsAlly
        cmpwi   %r3, 0
        bne     next
        lfs     %f29, 0xB4(%r28)
        lfs     %f30, 0xB0(%r28)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     beyond
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r29)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     beyond
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r29)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     beyond
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r29)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     inside
beyond:
        li      %r0, 1
        b       margin_verdict
inside:
        li      %r0, 0
margin_verdict:
        cmpwi   %r0, 0
        bne     next
        cmplwi  %r27, 0
        bne     later
        lfs     %f1, 0xB4(%r31)
        mr      %r27, %r28
        lfs     %f0, 0xB4(%r28)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r28)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        fmr     %f31, %f1
        b       next
later:
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xB4(%r28)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r28)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        fcmpu   %cr0, %f31, %f1
        ble     next
        fmr     %f31, %f1
        mr      %r27, %r28
next:
        lwz     %r26, 8(%r26)
loop_test:
        cmplwi  %r26, 0
        bne     self
        mr      %r3, %r27
epilogue:
        lmw     %r26, 40(%r1)
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f29, 64(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
