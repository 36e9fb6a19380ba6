# Fighter model and input helpers at their guest addresses, written from
# their steps: the costume joint, the bone measures, the input reset and the
# stage x-scale setter. The gaps are filled with blr. The constants come
# through r2 where the tests place them: 1.0 at 0x804D8250, 0.0 at
# 0x804D8254, 8.55 at 0x804D8300.
        .globl  Fighter_UnkUpdateCostumeJoint_800686E4
        .globl  Fighter_UnkUpdateVecFromBones_8006876C
        .globl  Fighter_ResetInputData_80068854
        .globl  Fighter_80068E64
        .text
        .set    BASE, 0x800686E4
        .include "sub24d_guest.inc"

        # \dst = the joint of bone \bone of the record in r31 (r3 = the record).
        .macro  bone_joint bone, dst
        li      %r4, \bone
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    \dst, %r4, %r0
        .endm

start:
Fighter_UnkUpdateCostumeJoint_800686E4:
        enter   24
        stmw    %r29, 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 4(%r31)
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x0EC0
        slwi    %r0, %r0, 3
        lwzx    %r3, %r3, %r0
        lbz     %r0, 0x619(%r31)
        mulli   %r0, %r0, 24
        lwzx    %r0, %r3, %r0
        stw     %r0, 0x108(%r31)
        bl      ftPartsPObjSetDefaultClass
        lwz     %r3, 0x108(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        bl      ftPartsPObjClearDefaultClass
        mr      %r3, %r29
        bl      ftParts_80073758
        lis     %r4, 0x804D
        lbz     %r4, 0x7849(%r4)
        mr      %r3, %r30
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        lmw     %r29, 12(%r1)
        leave   24

        pad_to  0x8006876C
Fighter_UnkUpdateVecFromBones_8006876C:
        enter   48
        stmw    %r30, 40(%r1)
        mr      %r31, %r3
        bone_joint 2, %r30
        assert_joint %r30, 979
        lwz     %r0, 0x38(%r30)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x3C(%r30)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x40(%r30)
        stw     %r0, 0x20(%r1)
        lfs     %f0, -0x76E0(%r2)
        lfs     %f1, 0x1C(%r1)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x1A6C(%r31)
        mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        mr      %r3, %r31
        bone_joint 1, %r3
        li      %r4, 0
        addi    %r5, %r1, 0x0C
        bl      lb_8000B1CC
        .irp    i, 0, 4, 8
        lfs     %f1, 0x0C + \i(%r1)
        lfs     %f0, 0x18 + \i(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A70 + \i(%r31)
        .endr
        lmw     %r30, 40(%r1)
        leave   48

        pad_to  0x80068854
Fighter_ResetInputData_80068854:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, -0x778C(%r2)
        .irp    o, 0x62C, 0x628, 0x624, 0x620, 0x644, 0x640, 0x63C, 0x638, 0x654, 0x650
        stfs    %f0, \o(%r4)
        .endr
        li      %r0, 0
        .irp    o, 0x660, 0x66C, 0x668, 0x65C
        stw     %r0, \o(%r4)
        .endr
        li      %r0, 254
        .irp    o, 0x672, 0x671, 0x670, 0x675, 0x674, 0x673, 0x678, 0x677, 0x676, 0x67B, 0x67A, 0x679
        stb     %r0, \o(%r4)
        .endr
        li      %r0, 255
        .irp    o, 0x68B, 0x68A, 0x689, 0x688, 0x687, 0x686, 0x685, 0x684, 0x683, 0x680, 0x67F, 0x682, 0x681, 0x67E, 0x67D, 0x67C
        stb     %r0, \o(%r4)
        .endr
        blr

        pad_to  0x80068E64
Fighter_80068E64:
        lwz     %r4, 0x2C(%r3)
        lis     %r3, 0x804A
        lwz     %r0, -0x18B0(%r3)
        cmpwi   %r0, 27
        bne     1f
        lwz     %r3, -0x514C(%r13)
        lfs     %f0, 0x7E4(%r3)
        stfs    %f0, 0x3C(%r4)
        blr
1:      lfs     %f0, -0x7790(%r2)
        stfs    %f0, 0x3C(%r4)
        blr
        pad_to  0x80068E98
