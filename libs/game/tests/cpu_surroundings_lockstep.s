# The CPU surroundings checks at their guest address: r29 the fighter, r30
# its CPU block, r31 the frame counter's address, f31 and f30 the floor hit.
        .globl  ftCo_800B33B0
        .text
        .macro  remainder period
        lwz     %r3, 0(%r31)
        li      %r0, \period
        divw    %r0, %r3, %r0
        mulli   %r0, %r0, \period
        subf.   %r0, %r0, %r3
        .endm
        .macro  newton
        fmul    %f2, %f0, %f0
        fmul    %f6, %f4, %f0
        fnmsub  %f2, %f1, %f2, %f5
        fmul    %f0, %f6, %f2
        .endm
        .macro  probe_outputs hit, line, word, vec
        addi    %r3, %r1, \hit
        addi    %r4, %r1, \line
        addi    %r5, %r1, \word
        addi    %r6, %r1, \vec
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        .endm
        .macro  goal_line_test fn
        lwz     %r3, 0x60(%r1)
        bl      \fn
        cmpwi   %r3, 0
        .endm

ftCo_800B33B0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB8(%r1)
        stfd    %f31, 0xB0(%r1)
        stfd    %f30, 0xA8(%r1)
        stmw    %r26, 0x90(%r1)
        mr      %r29, %r3
        addi    %r30, %r3, 0x1A88
        addi    %r31, %r3, 0x1B04

        # the level roll
        remainder 300
        bne     1f
        bl      TUL_Randf
        lwz     %r0, 0x10(%r30)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 0x88(%r1)
        stw     %r0, 0x8C(%r1)
        lfd     %f2, 0x88(%r1)
        lfd     %f0, -0x71E0(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, -0x701C(%r2)
        lfs     %f3, -0x7020(%r2)
        fmadds  %f0, %f0, %f2, %f3
        fcmpo   %cr0, %f1, %f0
        bge     2f
        li      %r0, 1
        b       3f
2:      li      %r0, 0
3:      lbz     %r3, 0xFA(%r30)
        rlwimi  %r3, %r0, 3, 27, 28
        stb     %r3, 0xFA(%r30)
1:
        # the own floor probe and its candidate
        li      %r0, -1
        stw     %r0, 0x50(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f1, 0xB0(%r29)
        lfs     %f0, 0xB4(%r29)
        lfd     %f2, -0x7180(%r2)
        fadd    %f2, %f2, %f0
        frsp    %f2, %f2
        lfd     %f4, -0x7110(%r2)
        fsub    %f4, %f0, %f4
        frsp    %f4, %f4
        fmr     %f3, %f1
        lfs     %f5, -0x7208(%r2)
        probe_outputs 0x38, 0x50, 0x54, 0x44
        bl      mpCheckFloor
        mr.     %r28, %r3
        beq     4f
        lwz     %r3, 0x50(%r1)
        bl      ftCo_800A1B38
        cmpwi   %r3, 0
        beq     4f
        li      %r28, 0
4:
        # the floor's safety
        li      %r27, 0
        cmpwi   %r28, 0
        beq     5f
        lfs     %f31, 0x38(%r1)
        lfs     %f30, 0x3C(%r1)
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x574(%r30)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f31, %f0
        blt     5f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r30)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f31, %f0
        bgt     5f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r30)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, %f30, %f0
        blt     5f
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r30)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f30, %f0
        bgt     5f
        li      %r27, 1
5:      lbz     %r0, 0xFA(%r30)
        rlwimi  %r0, %r27, 2, 29, 29
        stb     %r0, 0xFA(%r30)

        # the still count
        lfs     %f1, 0x6F8(%r29)
        lfs     %f0, 0x710(%r29)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 0x6F4(%r29)
        lfs     %f0, 0x70C(%r29)
        fsubs   %f3, %f1, %f0
        fmuls   %f0, %f2, %f2
        fmadds  %f1, %f3, %f3, %f0
        lfs     %f0, -0x7208(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        frsqrte %f0, %f1
        lfd     %f4, -0x71B0(%r2)
        lfd     %f5, -0x7120(%r2)
        newton
        newton
        newton
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x14(%r1)
        lfs     %f1, 0x14(%r1)
6:      lfd     %f0, -0x70E8(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        lwz     %r3, 8(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 8(%r31)
        b       8f
7:      li      %r0, 0
        stw     %r0, 8(%r31)
8:
        # the hold timer
        lbz     %r0, 0xF9(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     9f
        lwz     %r3, 0x30(%r30)
        cmpwi   %r3, 0
        beq     10f
        subi    %r0, %r3, 1
        stw     %r0, 0x30(%r30)
        b       11f
10:     lbz     %r0, 0xF9(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xF9(%r30)
        b       11f
9:      bl      TUL_Randf
        lfs     %f2, -0x7178(%r2)
        lfs     %f0, -0x70CC(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f1, %f2, %f1
        fmuls   %f1, %f0, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 0x88(%r1)
        lwz     %r0, 0x8C(%r1)
        stw     %r0, 0x30(%r30)
11:
        # the goal lock
        lwz     %r3, 0x60(%r30)
        cmplwi  %r3, 0
        beq     12f
        subi    %r0, %r3, 1
        stw     %r0, 0x60(%r30)
        lwz     %r0, 0x60(%r30)
        cmplwi  %r0, 0
        bne     12f
        lfs     %f0, 0x64(%r30)
        stfs    %f0, 0x54(%r30)
        lfs     %f0, 0x68(%r30)
        stfs    %f0, 0x58(%r30)
12:
        # the goal's floor and its ride
        li      %r0, -1
        stw     %r0, 0x60(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f1, 0x54(%r30)
        lfs     %f0, 0x58(%r30)
        lfd     %f4, -0x7168(%r2)
        fadd    %f2, %f4, %f0
        frsp    %f2, %f2
        fsub    %f4, %f0, %f4
        frsp    %f4, %f4
        fmr     %f3, %f1
        lfs     %f5, -0x7208(%r2)
        probe_outputs 0x70, 0x60, 0x5C, 0x64
        bl      mpCheckFloor
        mr.     %r28, %r3
        beq     13f
        goal_line_test grTremlow_801EF844
        bne     14f
        goal_line_test grBramwick1_801FCAAC
        bne     14f
        goal_line_test grPelvorn_801E2D90
        bne     14f
        goal_line_test grDrennic_80206D10
        beq     15f
14:     li      %r28, 0
13:     addi    %r3, %r1, 0x7C
        bl      grLib_801C9E60
        cmpwi   %r3, 0
        beq     16f
        b       17f
15:     lwz     %r3, 0x60(%r1)
        addi    %r4, %r1, 0x70
        addi    %r5, %r1, 0x7C
        bl      mpGetSpeed
17:     lfs     %f1, 0x54(%r30)
        lfs     %f0, 0x7C(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x54(%r30)
        lfs     %f1, 0x58(%r30)
        lfs     %f0, 0x80(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x58(%r30)
16:
        # the level factor
        remainder 30
        bne     18f
        bl      TUL_Randf
        lwz     %r3, 0x10(%r30)
        addi    %r0, %r3, 1
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 0x88(%r1)
        stw     %r0, 0x8C(%r1)
        lfd     %f2, 0x88(%r1)
        lfd     %f0, -0x71E0(%r2)
        fsub    %f2, %f2, %f0
        lfd     %f0, -0x71E8(%r2)
        fmul    %f1, %f0, %f1
        fmadd   %f1, %f0, %f2, %f1
        frsp    %f1, %f1
        stfs    %f1, 0x570(%r30)
18:
        mr      %r3, %r29
        bl      ftCo_800A0CB0

        # the ceiling latch
        lbz     %r0, 0xFA(%r30)
        rlwinm. %r0, %r0, 31, 31, 31
        beq     19f
        lfs     %f1, 0xB0(%r29)
        lfs     %f2, 0xB4(%r29)
        lfs     %f0, -0x71A8(%r2)
        fadds   %f4, %f0, %f2
        fmr     %f3, %f1
        addi    %r3, %r1, 0x18
        addi    %r4, %r1, 0x30
        addi    %r5, %r1, 0x34
        addi    %r6, %r1, 0x24
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckCeiling
        cmpwi   %r3, 0
        bne     20f
        lbz     %r0, 0xFA(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0xFA(%r30)
        b       20f
19:     lwz     %r0, 0xE0(%r29)
        cmplwi  %r0, 0
        bne     20f
        lwz     %r3, 0x83C(%r29)
        bl      grPelvorn_801E2E50
        cmpwi   %r3, 0
        beq     20f
        lbz     %r0, 0xFA(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0xFA(%r30)
20:
        lmw     %r26, 0x90(%r1)
        lfd     %f31, 0xB0(%r1)
        lfd     %f30, 0xA8(%r1)
        lwz     %r0, 0xBC(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xB8
        blr
