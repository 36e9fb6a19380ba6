# The race track's per-frame track update, written from its steps at its
# guest address with every call returning where its block starts; its
# callees are stand-ins of the test. The joint-null asserts that cannot fire
# for a track with a root joint are left out.
        .text
        .globl  grTremlow_801EBAF8
        .set    BASE, 0x801EBAF8
        .set    PARAM, -0x4CD8                  # yakumono_param from r13
        .set    K0, 0x804DB2F4 - 0x804DF9E0     # constants from r2
        .set    K310, 0x804DB310 - 0x804DF9E0
        .set    K334, 0x804DB334 - 0x804DF9E0
        .set    K348, 0x804DB348 - 0x804DF9E0
        .set    K3B0, 0x804DB3B0 - 0x804DF9E0
        .set    K3B4, 0x804DB3B4 - 0x804DF9E0
        .set    K3B8, 0x804DB3B8 - 0x804DF9E0
        .set    K3BC, 0x804DB3BC - 0x804DF9E0
        .set    K3C0, 0x804DB3C0 - 0x804DF9E0
        .set    K3C4, 0x804DB3C4 - 0x804DF9E0
        .set    K3C8, 0x804DB3C8 - 0x804DF9E0
        .set    K3D0, 0x804DB3D0 - 0x804DF9E0
        .set    K3D8, 0x804DB3D8 - 0x804DF9E0
        .set    K3E0, 0x804DB3E0 - 0x804DF9E0

        # A call whose return address is ra: nops up to its bl.
        .macro  call_at ra, target
        .if     (. - grTremlow_801EBAF8) > (\ra - 4 - BASE)
        .error  "a call placed past its return address"
        .endif
        .rept   ((\ra - 4 - BASE) - (. - grTremlow_801EBAF8)) / 4
        nop
        .endr
        bl      \target
        .endm

        # The mark-dirty step after a store into the joint in rJ.
        .macro  mark_dirty rJ, ra
        lwz     %r0, 0x14(\rJ)
        rlwinm. %r3, %r0, 0, 6, 6               # 0x02000000
        bne     1f
        lwz     %r0, 0x14(\rJ)
        rlwinm. %r3, %r0, 0, 8, 8               # 0x00800000
        bne     2f
        rlwinm. %r3, %r0, 0, 25, 25             # 0x40
        bne     1f
2:      mr      %r3, \rJ
        call_at \ra, TUL_JObjSetMtxDirtySub
1:
        .endm

        # The rotation setter's flag assert for the joint in rJ.
        .macro  rotation_guard rJ, ra
        lwz     %r0, 0x14(\rJ)
        rlwinm. %r0, %r0, 0, 14, 14             # 0x00020000
        beq     3f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 682
        addi    %r5, %r31, 0x538
        call_at \ra, __assert
3:
        .endm

        # r0 := segment_index.
        .macro  segment_index
        lwz     %r0, 0xC4(%r30)
        rlwinm  %r0, %r0, 17, 25, 31
        .endm

        # The gate byte's high nibble := phase.
        .macro  set_phase phase
        lbz     %r0, 0xC7(%r30)
        rlwinm  %r0, %r0, 0, 28, 31
        ori     %r0, %r0, \phase << 4
        stb     %r0, 0xC7(%r30)
        .endm

grTremlow_801EBAF8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r27, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x2938
        lfs     %f0, K0(%r2)
        stfs    %f0, 56(%r1)
        stfs    %f0, 48(%r1)
        call_at 0x801EBB34, Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 52(%r1)
        lwz     %r0, 0xC8(%r30)
        stw     %r0, 60(%r1)
        lwz     %r0, 0xCC(%r30)
        stw     %r0, 64(%r1)
        lwz     %r0, 0xD0(%r30)
        stw     %r0, 68(%r1)
        segment_index
        mulli   %r0, %r0, 20
        add     %r28, %r31, %r0
        addi    %r28, %r28, 0x5A0
        mr      %r3, %r27
        lha     %r4, 4(%r28)
        call_at 0x801EBB7C, Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 84
        call_at 0x801EBB88, lb_8000B1CC
        # Segment end.
        lfs     %f1, 0xF8(%r30)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, K3B0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     gates                   # not nearly level: no segment end, no slope flag
        call_at 0x801EBBAC, Ground_801C0498
        lfs     %f0, K3B4(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 84(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     slope
        mr      %r3, %r27
        call_at 0x801EBBC8, grTremlow_801EB4AC
slope:
        lfs     %f1, 84(%r1)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r3, %r0, 0, 26, 26
        beq     gates
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xC4(%r30)
        b       gates
1:      lbz     %r3, 0xC4(%r30)
        rlwinm. %r0, %r3, 0, 26, 26
        bne     gates
        segment_index
        cmpwi   %r0, 11
        bne     gates
        ori     %r3, %r3, 0x20
        stb     %r3, 0xC4(%r30)
gates:
        segment_index
        cmpwi   %r0, 11
        bne     track
        lbz     %r0, 0xC7(%r30)
        rlwinm  %r0, %r0, 28, 28, 31
        cmpwi   %r0, 1
        beq     gate_1
        cmpwi   %r0, 0
        beq     gate_0
        cmpwi   %r0, 2
        beq     gate_2
        cmpwi   %r0, 3
        beq     gate_3
        b       track
gate_1:
        li      %r3, 41
        call_at 0x801EBC7C, mpJointListAdd
        li      %r3, 42
        call_at 0x801EBC84, mpJointListAdd
        li      %r3, 43
        call_at 0x801EBC8C, mpJointListAdd
        li      %r3, 44
        call_at 0x801EBC94, mpLib_80057BC0
        li      %r3, 45
        call_at 0x801EBC9C, mpLib_80057BC0
        li      %r3, 46
        call_at 0x801EBCA4, mpLib_80057BC0
        li      %r3, 47
        call_at 0x801EBCAC, mpLib_80057BC0
        li      %r3, 48
        call_at 0x801EBCB4, mpLib_80057BC0
        li      %r3, 48
        call_at 0x801EBCBC, mpLib_80057BC0
        set_phase 2
        b       track
gate_2:
        lfs     %f1, 0xF8(%r30)
        lfs     %f0, K334(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     track
        li      %r3, 44
        call_at 0x801EBCF0, mpJointListAdd
        li      %r3, 45
        call_at 0x801EBCF8, mpJointListAdd
        li      %r3, 46
        call_at 0x801EBD00, mpJointListAdd
        set_phase 3
        b       track
gate_3:
        lfs     %f1, 0xF8(%r30)
        lfs     %f0, K3B8(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     track
        li      %r3, 41
        call_at 0x801EBD34, mpLib_80057BC0
        li      %r3, 42
        call_at 0x801EBD3C, mpLib_80057BC0
        li      %r3, 43
        call_at 0x801EBD44, mpLib_80057BC0
        li      %r3, 47
        call_at 0x801EBD4C, mpJointListAdd
        li      %r3, 48
        call_at 0x801EBD54, mpJointListAdd
        li      %r3, 49
        call_at 0x801EBD5C, mpJointListAdd
        set_phase 4

        # The second phase: floor, tilt, scroll and placement.
track:
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r0, %r0, 0, 25, 25             # airborne
        bne     probe_air
        call_at 0x801EBD7C, Ground_801C0498
        lfs     %f0, K348(%r2)
        fmuls   %f1, %f0, %f1
        addi    %r3, %r1, 48
        addi    %r4, %r1, 36
        call_at 0x801EBD90, grTremlow_801EC58C
        b       probed
probe_air:
        call_at 0x801EBD9C, Ground_801C0498
        lfs     %f0, K3BC(%r2)
        fmuls   %f1, %f0, %f1
        addi    %r3, %r1, 48
        addi    %r4, %r1, 36
        call_at 0x801EBDB0, grTremlow_801EC58C
probed:
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     free
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     contact
        lfs     %f0, 52(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     free
contact:
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x70(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fmr     %f1, %f0
        b       2f
1:      fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fmr     %f1, %f0
2:      lwz     %r0, 48(%r1)
        stw     %r0, 24(%r1)
        stfs    %f1, 28(%r1)
        lwz     %r0, 56(%r1)
        stw     %r0, 32(%r1)
        segment_index
        cmpwi   %r0, 11
        bne     3f
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     3f
        lfs     %f0, 36(%r1)
        fneg    %f1, %f0
        lfs     %f2, 40(%r1)
        call_at 0x801EBE40, atan2f
        fneg    %f31, %f1
        b       4f
3:      lfs     %f0, 0xF8(%r30)
        fneg    %f31, %f0
4:      lbz     %r0, 0xC4(%r30)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xC4(%r30)
        b       step
free:
        fmr     %f31, %f1
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     gravity
        addi    %r3, %r30, 0xD4
        addi    %r4, %r30, 0xC8
        addi    %r5, %r30, 0xE0
        call_at 0x801EBE80, lbVector_Diff
        call_at 0x801EBE84, Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x7C(%r3)
        fmuls   %f30, %f0, %f1
        lfs     %f1, 0xF8(%r30)
        call_at 0x801EBE98, sinf
        fmuls   %f0, %f1, %f30
        stfs    %f0, 0xEC(%r30)
        lbz     %r0, 0xC4(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r30)
gravity:
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     5f
        call_at 0x801EBEC0, Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x78(%r3)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K3C0(%r2)
        lfs     %f3, 0xEC(%r30)
        fnmsubs %f0, %f2, %f0, %f3
        stfs    %f0, 0xEC(%r30)
        b       6f
5:      call_at 0x801EBEE4, Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x78(%r3)
        lfs     %f2, 0xEC(%r30)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0xEC(%r30)
6:      lwz     %r0, 48(%r1)
        stw     %r0, 24(%r1)
        lfs     %f0, 52(%r1)
        lfs     %f2, 0xEC(%r30)
        fadds   %f0, %f0, %f2
        stfs    %f0, 28(%r1)
        lwz     %r0, 56(%r1)
        stw     %r0, 32(%r1)
        lfs     %f0, 0xF8(%r30)
        fneg    %f31, %f0
step:
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     7f
        fmr     %f31, %f0
        b       move
7:      fmr     %f1, %f31
        bge     8f
        fneg    %f1, %f31
8:      lfs     %f0, K3C4(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     move
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x74(%r3)
        fmuls   %f31, %f31, %f0
move:
        lfs     %f0, 0xC8(%r30)
        stfs    %f0, 72(%r1)
        lfs     %f0, 0xCC(%r30)
        stfs    %f0, 76(%r1)
        lfs     %f0, 0xD0(%r30)
        stfs    %f0, 80(%r1)
        addi    %r3, %r1, 72
        addi    %r4, %r1, 24
        call_at 0x801EBF7C, lbVector_Sub
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     moved
        fmr     %f1, %f31
        call_at 0x801EBF90, sinf
        fmr     %f30, %f1
        fmr     %f1, %f31
        call_at 0x801EBF9C, cosf
        lfs     %f2, 72(%r1)
        lfs     %f3, 76(%r1)
        fmul    %f4, %f3, %f30
        fmul    %f5, %f3, %f1
        fmsub   %f4, %f2, %f1, %f4
        fmadd   %f5, %f2, %f30, %f5
        frsp    %f4, %f4
        stfs    %f4, 72(%r1)
        frsp    %f5, %f5
        stfs    %f5, 76(%r1)
moved:
        addi    %r3, %r1, 72
        addi    %r4, %r1, 48
        call_at 0x801EBFD0, lbVector_Add
        lfs     %f0, 72(%r1)
        stfs    %f0, 0xC8(%r30)
        lfs     %f0, 76(%r1)
        stfs    %f0, 0xCC(%r30)
        lfs     %f0, 80(%r1)
        stfs    %f0, 0xD0(%r30)
        # Tilt.
        lfs     %f1, 0xF8(%r30)
        fadds   %f0, %f1, %f31
        stfs    %f0, 0xF8(%r30)
        lbz     %r0, 0xC4(%r30)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     9f
        lfs     %f2, K0(%r2)
        fcmpo   %cr0, %f1, %f2
        ble     9f
        lfs     %f0, 0xF8(%r30)
        fcmpo   %cr0, %f0, %f2
        bgt     9f
        bun     9f
        stfs    %f2, 0xF8(%r30)
9:      lfs     %f1, 0xF8(%r30)
        lfd     %f0, K3C8(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     10f
        lfd     %f2, K3D0(%r2)
        fsub    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, 0xF8(%r30)
        b       11f
10:     lfd     %f0, K3D8(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     11f
        lfd     %f2, K3D0(%r2)
        fadd    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, 0xF8(%r30)
11:     call_at 0x801EC064, Ground_801C0498
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x6C(%r3)
        lfs     %f2, 0xC8(%r30)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0xC8(%r30)
        call_at 0x801EC07C, Ground_801C0498
        lfs     %f2, 0x10(%r28)
        lfs     %f3, 0x08(%r28)
        fdivs   %f2, %f2, %f3
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x6C(%r3)
        fmuls   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        lfs     %f2, K3E0(%r2)
        fmuls   %f0, %f2, %f0
        lfs     %f2, 92(%r1)
        fcmpo   %cr0, %f2, %f0
        ble     12f
        lfs     %f3, 0xD0(%r30)
        fsubs   %f3, %f3, %f0
        stfs    %f3, 0xD0(%r30)
        b       root
12:     fneg    %f4, %f0
        fcmpo   %cr0, %f2, %f4
        bge     13f
        lfs     %f3, 0xD0(%r30)
        fadds   %f3, %f3, %f0
        stfs    %f3, 0xD0(%r30)
        b       root
13:     lfs     %f3, 0xD0(%r30)
        fsubs   %f3, %f3, %f2
        stfs    %f3, 0xD0(%r30)
        b       root
gate_0:
        set_phase 1
        b       track
root:
        lfs     %f0, 0xC8(%r30)
        stfs    %f0, 0x38(%r29)
        mark_dirty %r29, 0x801EC158
        lfs     %f0, 0xCC(%r30)
        stfs    %f0, 0x3C(%r29)
        mark_dirty %r29, 0x801EC1CC
        lfs     %f0, 0xD0(%r30)
        stfs    %f0, 0x40(%r29)
        mark_dirty %r29, 0x801EC240
        rotation_guard %r29, 0x801EC278
        lfs     %f0, 0xF8(%r30)
        stfs    %f0, 0x24(%r29)
        mark_dirty %r29, 0x801EC2D0
        # Map objects 2 and 1.
        lfs     %f1, 0xF8(%r30)
        fneg    %f1, %f1
        addi    %r3, %r1, 72
        li      %r4, 4
        call_at 0x801EC2E4, lbVector_Rotate
        lfs     %f0, K0(%r2)
        stfs    %f0, 80(%r1)
        stfs    %f0, 72(%r1)
        addi    %r3, %r1, 72
        li      %r4, 4
        lfs     %f1, 0xF8(%r30)
        call_at 0x801EC300, lbVector_Rotate
        li      %r3, 2
        call_at 0x801EC308, Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     first
        lwz     %r28, 0x28(%r3)
        cmplwi  %r28, 0
        beq     first
        lwz     %r0, 72(%r1)
        stw     %r0, 0x38(%r28)
        lwz     %r0, 76(%r1)
        stw     %r0, 0x3C(%r28)
        lwz     %r0, 80(%r1)
        stw     %r0, 0x40(%r28)
        mark_dirty %r28, 0x801EC39C
        rotation_guard %r28, 0x801EC3D4
        lfs     %f0, 0xF8(%r30)
        stfs    %f0, 0x24(%r28)
        mark_dirty %r28, 0x801EC42C
first:
        li      %r3, 1
        call_at 0x801EC434, Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     done
        lwz     %r29, 0x28(%r3)
        cmplwi  %r29, 0
        beq     done
        lwz     %r0, 72(%r1)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 76(%r1)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 80(%r1)
        stw     %r0, 0x40(%r29)
        mark_dirty %r29, 0x801EC4C8
        rotation_guard %r29, 0x801EC500
        lfs     %f0, 0xF8(%r30)
        stfs    %f0, 0x24(%r29)
        mark_dirty %r29, 0x801EC558
done:
        lwz     %r0, 60(%r1)
        stw     %r0, 0xD4(%r30)
        lwz     %r0, 64(%r1)
        stw     %r0, 0xD8(%r30)
        lwz     %r0, 68(%r1)
        stw     %r0, 0xDC(%r30)
        lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lmw     %r27, 108(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr
