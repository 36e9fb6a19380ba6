# The CPU player's target choice ranked by match result and distance,
# written from its steps at its guest address; its callees are stand-ins of
# the test.
        .text
        .globl  ftCo_800A53DC
ftCo_800A53DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stfd    %f29, 96(%r1)
        stmw    %r25, 68(%r1)
        mr.     %r26, %r3
        addi    %r31, %r3, 0x1A88
        bne     preference
        li      %r3, 0
        b       epilogue
preference:
        lbz     %r0, 0xFA(%r31)
        li      %r28, 0
        rlwinm. %r0, %r0, 29, 30, 31
        beq     second_pass
        lwz     %r3, -0x3E74(%r13)
        lwz     %r30, 0x20(%r3)
        b       loop_test_1
self_1:
        lwz     %r0, 0(%r26)
        cmplw   %r0, %r30
        beq     next_1
        lwz     %r29, 0x2C(%r30)
        lfs     %f29, 0xB4(%r29)
        lfs     %f30, 0xB0(%r29)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r26)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     beyond_1
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        bgt     beyond_1
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     beyond_1
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        ble     inside_1
beyond_1:
        li      %r0, 1
        b       margin_verdict_1
inside_1:
        li      %r0, 0
margin_verdict_1:
        cmpwi   %r0, 0
        bne     next_1
        mr      %r3, %r26
        mr      %r4, %r29
        bl      ftCo_IsAlly
        cmpwi   %r3, 0
        bne     next_1
        lbz     %r0, 0x2219(%r29)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     exclusion_b_1
        li      %r0, 1
        b       exclusion_verdict_1
exclusion_b_1:
        lwz     %r0, 0x2164(%r29)
        cmpwi   %r0, 0
        beq     exclusion_c_1
        li      %r0, 1
        b       exclusion_verdict_1
exclusion_c_1:
        lwz     %r0, 0x2168(%r29)
        cmpwi   %r0, 0
        beq     exclusion_d_1
        lwz     %r0, 0x2338(%r29)
        cmpwi   %r0, 0
        bne     exclusion_d_1
        li      %r0, 1
        b       exclusion_verdict_1
exclusion_d_1:
        lbz     %r0, 0x221F(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     not_excluded_1
        li      %r0, 1
        b       exclusion_verdict_1
not_excluded_1:
        li      %r0, 0
exclusion_verdict_1:
        cmpwi   %r0, 0
        bne     next_1
        lbz     %r0, 0x221F(%r29)
        lwz     %r25, 0(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     unavailable_1
        lbz     %r0, 0x2224(%r29)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     unavailable_1
        mr      %r3, %r25
        bl      ftCo_800A0F00
        cmpwi   %r3, 0
        bne     unavailable_1
        mr      %r3, %r25
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        beq     available_1
unavailable_1:
        li      %r0, 1
        b       availability_verdict_1
available_1:
        li      %r0, 0
availability_verdict_1:
        cmpwi   %r0, 0
        bne     next_1
        lbz     %r4, 0x221F(%r29)
        lbz     %r3, 0xC(%r29)
        rlwinm  %r4, %r4, 29, 31, 31
        bl      Player_8003248C
        cmpwi   %r3, 1
        beq     cpu_slot_1
        li      %r0, 0
        b       cpu_verdict_1
cpu_slot_1:
        lwz     %r0, 0x1A94(%r29)
        cmpwi   %r0, 5
        bne     cpu_driven_1
        li      %r0, 0
        b       cpu_verdict_1
cpu_driven_1:
        li      %r0, 1
cpu_verdict_1:
        cmpwi   %r0, 0
        bne     next_1
        cmplwi  %r28, 0
        bne     later_1
        mr      %r28, %r29
        mr      %r3, %r30
        bl      gm_8016C6C0
        lfs     %f1, 0xB4(%r26)
        mr      %r27, %r3
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r29)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        fmr     %f31, %f1
        b       next_1
later_1:
        lwz     %r25, 0x2C(%r30)
        mr      %r3, %r30
        bl      gm_8016C6C0
        lfs     %f1, 0xB4(%r26)
        mr      %r29, %r3
        lfs     %f0, 0xB4(%r25)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r25)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        cmpw    %r27, %r29
        ble     same_or_larger_1
        fmr     %f31, %f1
        mr      %r27, %r29
        mr      %r28, %r25
        b       next_1
same_or_larger_1:
        bne     next_1
        fcmpu   %cr0, %f31, %f1
        ble     next_1
        fmr     %f31, %f1
        mr      %r28, %r25
next_1:
        lwz     %r30, 8(%r30)
loop_test_1:
        cmplwi  %r30, 0
        bne     self_1
        cmplwi  %r28, 0
        beq     second_pass
        mr      %r3, %r28
        b       epilogue
second_pass:
        lwz     %r3, -0x3E74(%r13)
        addi    %r31, %r26, 0x1A88
        lwz     %r30, 0x20(%r3)
        b       loop_test_2
self_2:
        lwz     %r0, 0(%r26)
        cmplw   %r0, %r30
        beq     next_2
        lwz     %r29, 0x2C(%r30)
        lfs     %f30, 0xB4(%r29)
        lfs     %f29, 0xB0(%r29)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r26)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f29, %f0
        blt     beyond_2
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f29, %f0
        bgt     beyond_2
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, %f30, %f0
        blt     beyond_2
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r31)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, %f30, %f0
        ble     inside_2
beyond_2:
        li      %r0, 1
        b       margin_verdict_2
inside_2:
        li      %r0, 0
margin_verdict_2:
        cmpwi   %r0, 0
        bne     next_2
        mr      %r3, %r26
        mr      %r4, %r29
        bl      ftCo_IsAlly
        cmpwi   %r3, 0
        bne     next_2
        lbz     %r0, 0x2219(%r29)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     exclusion_b_2
        li      %r0, 1
        b       exclusion_verdict_2
exclusion_b_2:
        lwz     %r0, 0x2164(%r29)
        cmpwi   %r0, 0
        beq     exclusion_c_2
        li      %r0, 1
        b       exclusion_verdict_2
exclusion_c_2:
        lwz     %r0, 0x2168(%r29)
        cmpwi   %r0, 0
        beq     exclusion_d_2
        lwz     %r0, 0x2338(%r29)
        cmpwi   %r0, 0
        bne     exclusion_d_2
        li      %r0, 1
        b       exclusion_verdict_2
exclusion_d_2:
        lbz     %r0, 0x221F(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     not_excluded_2
        li      %r0, 1
        b       exclusion_verdict_2
not_excluded_2:
        li      %r0, 0
exclusion_verdict_2:
        cmpwi   %r0, 0
        bne     next_2
        lbz     %r0, 0x221F(%r29)
        lwz     %r25, 0(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     unavailable_2
        lbz     %r0, 0x2224(%r29)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     unavailable_2
        mr      %r3, %r25
        bl      ftCo_800A0F00
        cmpwi   %r3, 0
        bne     unavailable_2
        mr      %r3, %r25
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        beq     available_2
unavailable_2:
        li      %r0, 1
        b       availability_verdict_2
available_2:
        li      %r0, 0
availability_verdict_2:
        cmpwi   %r0, 0
        bne     next_2
        cmplwi  %r28, 0
        bne     later_2
        mr      %r28, %r29
        mr      %r3, %r30
        bl      gm_8016C6C0
        lfs     %f1, 0xB4(%r26)
        mr      %r27, %r3
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r29)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        fmr     %f31, %f1
        b       next_2
later_2:
        lwz     %r25, 0x2C(%r30)
        mr      %r3, %r30
        bl      gm_8016C6C0
        lfs     %f1, 0xB4(%r26)
        mr      %r29, %r3
        lfs     %f0, 0xB4(%r25)
        lfs     %f2, 0xB0(%r26)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r25)
        fsubs   %f2, %f2, %f0
        fmuls   %f0, %f1, %f1
        fmadds  %f1, %f2, %f2, %f0
        bl      sqrtf__Ff
        cmpw    %r27, %r29
        ble     same_or_larger_2
        fmr     %f31, %f1
        mr      %r27, %r29
        mr      %r28, %r25
        b       next_2
same_or_larger_2:
        bne     next_2
        fcmpu   %cr0, %f31, %f1
        ble     next_2
        fmr     %f31, %f1
        mr      %r28, %r25
next_2:
        lwz     %r30, 8(%r30)
loop_test_2:
        cmplwi  %r30, 0
        bne     self_2
        mr      %r3, %r28
epilogue:
        lmw     %r25, 68(%r1)
        lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lfd     %f30, 104(%r1)
        lfd     %f29, 96(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
