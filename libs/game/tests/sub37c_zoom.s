# The single-player zoom control as guest code at its guest addresses
# (linked at 0x8002B0E0): the zoom factor's update at 0x8002B0E0 and its
# application to a transform at 0x8002B1F8, written from their steps; the
# callees' addresses come from the link (sub37c.guest.cmake), the literals
# (0.0, 0.85, 1.0) from 0x80713F00, the tuning table from 0x803BCCA0.
        .text
        .globl  Camera_8002B0E0, Camera_8002B1F8

Camera_8002B0E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 24(%r1)
        bl      gm_IsCurrently1PMode_inline
        cmpwi   %r3, 0
        beq     .Lzoom_done
        lis     %r31, 0x8045
        addi    %r31, %r31, 0x2C68      # game_camera
        lis     %r30, 0x8071
        addi    %r30, %r30, 0x3F00      # the literals
        lfs     %f1, 0x2C0(%r31)
        lfs     %f0, 0(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     .Lzoom_done
        li      %r3, 0
        bl      Player_GetPadPort
        clrlwi  %r0, %r3, 24
        mulli   %r0, %r0, 68
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20E8
        lfsx    %f1, %r3, %r0           # v
        fabs    %f2, %f1
        lfs     %f0, 4(%r30)            # 0.85
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x3360       # the tuning table
        fcmpo   %cr0, %f0, %f2
        ble     .Lpushed
        lha     %r3, 0x2BA(%r31)
        cmpwi   %r3, 0
        bgt     .Lhold
        lfs     %f1, 0xE4(%r4)
        b       .Lmove
.Lhold:
        subi    %r0, %r3, 1
        sth     %r0, 0x2BA(%r31)
        lfs     %f1, 0(%r30)
        b       .Lmove
.Lpushed:
        lfs     %f0, 0xE0(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        sth     %r0, 0x2BA(%r31)
.Lmove:
        lfs     %f0, 0xD4(%r4)
        lfs     %f2, 0x2BC(%r31)
        fnmsubs %f2, %f1, %f0, %f2
        stfs    %f2, 0x2BC(%r31)
        lfs     %f1, 0x2BC(%r31)
        lfs     %f0, 0xDC(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f0, 0x2BC(%r31)
        b       .Lzoom_done
1:      lfs     %f0, 0xD8(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     .Lzoom_done
        stfs    %f0, 0x2BC(%r31)
.Lzoom_done:
        lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
end_factor:
        .fill   (280 - (end_factor - Camera_8002B0E0)) / 4, 4, 0x4E800020

# Scales the Vec3 at r1 + 0x0C by \by.
        .macro  scale by
        lfs     %f0, 0x0C(%r1)
        fmuls   %f0, %f0, \by
        stfs    %f0, 0x0C(%r1)
        lfs     %f0, 0x10(%r1)
        fmuls   %f0, %f0, \by
        stfs    %f0, 0x10(%r1)
        lfs     %f0, 0x14(%r1)
        fmuls   %f0, %f0, \by
        stfs    %f0, 0x14(%r1)
        .endm
# Copies the Vec3 at r1 + 0x0C to \off(r30).
        .macro  copy_to off
        lwz     %r3, 0x0C(%r1)
        lwz     %r0, 0x10(%r1)
        stw     %r3, \off(%r30)
        stw     %r0, \off+4(%r30)
        lwz     %r0, 0x14(%r1)
        stw     %r0, \off+8(%r30)
        .endm

# r3 = the transform X (r30); r28 = the box, r29 = the entity, then P.
Camera_8002B1F8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 24(%r1)
        stmw    %r28, 32(%r1)
        mr      %r30, %r3
        lis     %r31, 0x8045
        addi    %r31, %r31, 0x2C68
        lis     %r3, 0x8071
        lfs     %f0, 0x3F08(%r3)        # 1.0
        lfs     %f1, 0x2BC(%r31)
        fcmpo   %cr0, %f1, %f0
        beq     .Lapply_done
        li      %r3, 0
        bl      Player_GetEntity
        mr.     %r29, %r3
        beq     .Lslot1
        bl      ftLib_GetCameraSubject
        mr.     %r28, %r3
        beq     .Lslot1
        bl      Camera_8002928C
        cmpwi   %r3, 0
        beq     .Lslot1
        addi    %r3, %r28, 0x1C
        li      %r4, 0
        bl      Camera_80029124
        cmpwi   %r3, 0
        bne     .Lslot1
        mr      %r3, %r29
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        beq     .Lfound
.Lslot1:
        li      %r3, 1
        bl      Player_GetPlayerCharacter
        cmpwi   %r3, 31
        bne     .Lapply_done
        li      %r3, 1
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lapply_done
        bl      ftLib_GetCameraSubject
        mr.     %r28, %r3
        beq     .Lapply_done
        bl      Camera_8002928C
        cmpwi   %r3, 0
        beq     .Lapply_done
        addi    %r3, %r28, 0x1C
        li      %r4, 0
        bl      Camera_80029124
        cmpwi   %r3, 0
        bne     .Lapply_done
.Lfound:
        addi    %r29, %r28, 0x1C        # P
        addi    %r3, %r30, 0x0C
        mr      %r4, %r29
        addi    %r5, %r1, 0x0C
        bl      lbVector_Diff
        lfs     %f1, 0x2BC(%r31)
        fmuls   %f1, %f1, %f1           # q
        scale   %f1
        addi    %r3, %r1, 0x0C
        mr      %r4, %r29
        bl      lbVector_Add
        copy_to 0x0C
        addi    %r3, %r30, 0x24
        addi    %r4, %r30, 0x0C
        addi    %r5, %r1, 0x0C
        bl      lbVector_Diff
        lfs     %f0, 0x2C0(%r31)
        lfs     %f1, 0x2BC(%r31)
        fmuls   %f31, %f0, %f1          # s
        addi    %r3, %r1, 0x0C
        bl      lbVector_Normalize
        scale   %f31
        addi    %r3, %r1, 0x0C
        addi    %r4, %r30, 0x0C
        bl      lbVector_Add
        copy_to 0x24
.Lapply_done:
        lmw     %r28, 32(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
end_apply:
        .fill   (476 - (end_apply - Camera_8002B1F8)) / 4, 4, 0x4E800020
