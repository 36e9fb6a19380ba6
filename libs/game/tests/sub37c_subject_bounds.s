# Subject bounds gathering as guest code at its guest address (linked at
# 0x8002958C), written from its steps; the callees' addresses come from the
# link (sub37c.guest.cmake), the constants through r2 and r13.
        .text
        .globl  Camera_8002958C

# Clamp the point at r1 + \p with the floor probe pair at r1 + \g; the flags
# stay in r27.
        .macro  clamp p, g
        addi    %r3, %r1, \p
        li      %r4, 0
        bl      Camera_80029124
        mr.     %r27, %r3
        beq     9f
        addi    %r3, %r1, \g
        addi    %r4, %r1, \g+4
        bl      Ground_801C4368
        lfs     %f0, \g(%r1)
        fadd    %f0, %f0, %f26
        frsp    %f0, %f0
        stfs    %f0, \g(%r1)
        rlwinm. %r0, %r27, 0, 29, 29    # 4: left
        beq     1f
        bl      Stage_GetCamBoundsLeftOffset
        stfs    %f1, \p(%r1)
1:      rlwinm. %r0, %r27, 0, 28, 28    # 8: right
        beq     2f
        bl      Stage_GetCamBoundsRightOffset
        stfs    %f1, \p(%r1)
2:      rlwinm. %r0, %r27, 0, 31, 31    # 1: top
        beq     3f
        bl      Stage_GetCamBoundsTopOffset
        stfs    %f1, \p+4(%r1)
3:      rlwinm. %r0, %r27, 0, 30, 30    # 2: bottom
        beq     9f
        bl      Stage_GetCamBoundsBottomOffset
        lfs     %f0, \g(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        bl      Stage_GetCamBoundsBottomOffset
        stfs    %f1, \p+4(%r1)
        b       9f
4:      stfs    %f0, \p+4(%r1)
9:
        .endm

# Fold the value at r1 + \at into the minimum \lo and the maximum \hi.
        .macro  fold at, lo, hi
        lfs     %f0, \at(%r1)
        fcmpo   %cr0, %f0, \lo
        bge     1f
        fmr     \lo, %f0
1:      fcmpo   %cr0, %f0, \hi
        ble     2f
        fmr     \hi, %f0
2:
        .endm

# r3 = the bounds record, r4 = the transform block.
Camera_8002958C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 0xA8(%r1)
        stfd    %f30, 0xA0(%r1)
        stfd    %f29, 0x98(%r1)
        stfd    %f28, 0x90(%r1)
        stfd    %f27, 0x88(%r1)
        stfd    %f26, 0x80(%r1)
        stmw    %r27, 0x6C(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        li      %r30, 0
# Pass 1: count.
        lwz     %r27, -0x5238(%r13)
        b       2f
1:      mr      %r3, %r27
        bl      Camera_8002928C
        cmpwi   %r3, 0
        beq     3f
        addi    %r30, %r30, 1
3:      lwz     %r27, 4(%r27)
2:      cmpwi   %r27, 0
        bne     1b
        cmpwi   %r30, 0
        beq     .Lfallback
        cmplwi  %r30, 5
        bge     4f
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x3464       # cm_803BCB9C
        slwi    %r0, %r30, 2
        lfsx    %f26, %r3, %r0
        b       5f
4:      lfs     %f26, -0x7BDC(%r2)
5:      bl      Stage_GetCamTrackRatio
        lfs     %f30, -0x7BA8(%r2)
        fmuls   %f27, %f26, %f1
        lfs     %f28, -0x7BE0(%r2)
        li      %r30, 0
        fmr     %f31, %f30
        fmr     %f29, %f28
        lwz     %r31, -0x5238(%r13)
        lfd     %f26, -0x7BC8(%r2)
        b       .Lnext
# Pass 2: the framed boxes' points.
.Lbox:
        mr      %r3, %r31
        bl      Camera_8002928C
        cmpwi   %r3, 0
        beq     .Lprev
        addi    %r30, %r30, 1
        lwz     %r3, 0x10(%r31)
        lwz     %r0, 0x14(%r31)
        stw     %r3, 0x50(%r1)
        stw     %r0, 0x54(%r1)
        lwz     %r0, 0x18(%r31)
        stw     %r0, 0x58(%r1)
        lwz     %r3, 0x10(%r31)
        lwz     %r0, 0x14(%r31)
        stw     %r3, 0x44(%r1)
        stw     %r0, 0x48(%r1)
        lwz     %r0, 0x18(%r31)
        stw     %r0, 0x4C(%r1)
        clamp   0x50, 0x30
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, 0x50(%r1)
        fmadds  %f0, %f0, %f27, %f1
        stfs    %f0, 0x44(%r1)
        clamp   0x44, 0x28
        fold    0x44, %f31, %f29
        lfs     %f0, 0x30(%r31)
        lfs     %f1, 0x50(%r1)
        fmadds  %f0, %f0, %f27, %f1
        stfs    %f0, 0x44(%r1)
        clamp   0x44, 0x20
        fold    0x44, %f31, %f29
        lfs     %f0, 0x38(%r31)
        lfs     %f1, 0x54(%r1)
        fmadds  %f0, %f0, %f27, %f1
        stfs    %f0, 0x48(%r1)
        clamp   0x44, 0x18
        fold    0x48, %f30, %f28
        lfs     %f0, 0x34(%r31)
        lfs     %f1, 0x54(%r1)
        fmadds  %f0, %f0, %f27, %f1
        stfs    %f0, 0x48(%r1)
        clamp   0x44, 0x10
        fold    0x48, %f30, %f28
.Lprev:
        lwz     %r31, 4(%r31)
.Lnext:
        cmpwi   %r31, 0
        bne     .Lbox
        cmpwi   %r30, 0
        bne     .Ldepth
.Lfallback:
        addi    %r3, %r1, 0x38
        bl      Stage_UnkSetVec3TCam_Offset
        lfs     %f0, -0x7BA4(%r2)
        lfs     %f1, 0x38(%r1)
        lfs     %f2, 0x3C(%r1)
        fsubs   %f31, %f1, %f0
        fsubs   %f30, %f2, %f0
        fadds   %f29, %f0, %f1
        fadds   %f28, %f0, %f2
# Depth and its margin.
.Ldepth:
        lfs     %f1, 0x20(%r29)
        lfs     %f0, -0x7BCC(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, -0x7BA0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f2, -0x7BCC(%r2)
        b       4f
2:      lfs     %f3, -0x7B9C(%r2)
        fcmpo   %cr0, %f1, %f3
        ble     3f
        lfs     %f2, -0x7BDC(%r2)
        b       4f
3:      fsubs   %f2, %f1, %f0
        lfs     %f3, -0x7B98(%r2)
        fdivs   %f2, %f2, %f3
4:      stfs    %f31, 0(%r28)
        lfs     %f3, -0x7B90(%r2)
        lfs     %f4, -0x7B94(%r2)
        fmadds  %f3, %f3, %f2, %f4
        fsubs   %f3, %f30, %f3
        stfs    %f3, 4(%r28)
        stfs    %f29, 8(%r28)
        stfs    %f28, 0xC(%r28)
        stw     %r30, 0x10(%r28)
        stfs    %f1, 0x14(%r28)
        lmw     %r27, 0x6C(%r1)
        lfd     %f26, 0x80(%r1)
        lfd     %f27, 0x88(%r1)
        lfd     %f28, 0x90(%r1)
        lfd     %f29, 0x98(%r1)
        lfd     %f30, 0xA0(%r1)
        lfd     %f31, 0xA8(%r1)
        lwz     %r0, 0xB4(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr
end:
        .fill   (1312 - (end - Camera_8002958C)) / 4, 4, 0x4E800020
