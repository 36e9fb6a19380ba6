# The floor and ceiling detection, the settling on the floor and the floor and
# ceiling edge resolution at their guest addresses, written from their steps;
# their callees are the stand-ins of sub21_lock_surface_callees.s and
# sub21_lock_report.s.
        .include "sub21_lock_surface_macros.inc"
        .text
        # Local: a global name here would hide the guest function at this address.
sub21_lock_surfaces:

        .macro  pad_to addr
        .fill   (\addr - 0x80044628 - (. - sub21_lock_surfaces)) / 4, 4, 0x4E800020
        .org    \addr - 0x80044628
        .endm

mpColl_80044628_Floor:
        prologue 0x58, 27
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        sum_to  0x0C, 0x10, 0xCC
        sum_to  0x10, 0x14, 0xD0
        sum_to  0x2C, 0x04, 0xAC
        sum_to  0x30, 0x08, 0xB0
        stamp_test
        lfs     %f1, 0x0C(%r1)
        lfs     %f2, 0x10(%r1)
        lfs     %f3, 0x2C(%r1)
        lfs     %f4, 0x30(%r1)
        load_zero %f5
        addi    %r3, %r31, 0x140
        addi    %r4, %r31, 0x14C
        addi    %r5, %r31, 0x150
        addi    %r6, %r31, 0x154
        lwz     %r7, 0x3C(%r31)
        lwz     %r8, 0x48(%r31)
        lwz     %r9, 0x4C(%r31)
        mr      %r10, %r30
        stw     %r29, 8(%r1)
        bne     1f
        bl      mpCheckFloor
        b       2f
1:      bl      mpCheckFloorRemap
2:      cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0x150(%r31)
        andi.   %r0, %r0, 0x100
        beq     4f
        lwz     %r3, 0x14C(%r31)
        lwz     %r0, 0x3C(%r31)
        cmpw    %r3, %r0
        beq     3f
4:      set_contact 0x8000
        set_contact 0x10000
        li      %r3, 1
        b       9f
3:      corner_candidate %r27, mpLinePrevNonLeftWall, mpLineNextNonRightWall, 1
        mr      %r3, %r27
        addi    %r4, %r1, 0x2C
        addi    %r5, %r1, 0x38
        addi    %r6, %r31, 0x150
        addi    %r7, %r31, 0x154
        bl      mpLib_8004DD90_Floor
        cmpwi   %r3, -1
        beq     8f
        mr      %r27, %r3
        lfs     %f1, 0x38(%r1)
        load_zero %f0
        fcmpo   %cr0, %f1, %f0
        ble     8f
        stw     %r27, 0x14C(%r31)
        lwz     %r0, 0x150(%r31)
        andi.   %r0, %r0, 0x100
        beq     7f
        lwz     %r3, 0x14C(%r31)
        lwz     %r0, 0x3C(%r31)
        cmpw    %r3, %r0
        beq     8f
7:      cmplwi  %r30, 0
        beq     10f
        rlwinm  %r12, %r30, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r29
        lwz     %r4, 0x14C(%r31)
        bctrl
        cmpwi   %r3, 0
        beq     8f
10:     set_contact 0x8000
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      epilogue 0x58, 27

        pad_to  0x80044838
mpColl_80044838_Floor:
        prologue 0x38, 30
        cmpwi   %r4, 0
        beq     1f
        copy_single 0x20, 0x04
        copy_single 0x24, 0x08
        b       2f
1:      sum_to  0x20, 0x04, 0xAC
        sum_to  0x24, 0x08, 0xB0
2:      lwz     %r3, 0x14C(%r31)
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x1C
        addi    %r6, %r31, 0x150
        addi    %r7, %r31, 0x154
        bl      mpLib_8004DD90_Floor
        cmpwi   %r3, -1
        beq     3f
        stw     %r3, 0x14C(%r31)
        lfs     %f1, 0x08(%r31)
        lfs     %f0, 0x1C(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x08(%r31)
        b       9f
3:      lwz     %r3, 0x14C(%r31)
        addi    %r4, %r1, 0x10
        bl      mpFloorGetLeft
        lfs     %f1, 0x20(%r1)
        lfs     %f0, 0x10(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
        lwz     %r3, 0x14C(%r31)
        addi    %r4, %r1, 0x10
        bl      mpFloorGetRight
4:      lfs     %f1, 0x10(%r1)
        lfs     %f0, 0xAC(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x04(%r31)
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x08(%r31)
        lwz     %r3, 0x14C(%r31)
        addi    %r4, %r1, 0x10
        li      %r5, 0
        addi    %r6, %r31, 0x150
        addi    %r7, %r31, 0x154
        bl      mpLib_8004DD90_Floor
        cmpwi   %r3, -1
        beq     9f
        stw     %r3, 0x14C(%r31)
9:      li      %r3, 1
        epilogue 0x38, 30

        pad_to  0x80044948
mpColl_80044948_Floor:
        edge    0x30, 0, 0, 0x803BD3AC, 2488

        pad_to  0x80044AD8
mpColl_80044AD8_Ceiling:
        prologue 0x40, 28
        mr      %r28, %r4
        sum_to  0x08, 0x10, 0xC4
        sum_to  0x0C, 0x14, 0xC8
        sum_to  0x1C, 0x04, 0xA4
        sum_to  0x20, 0x08, 0xA8
        stamp_test
        lfs     %f1, 0x08(%r1)
        lfs     %f2, 0x0C(%r1)
        lfs     %f3, 0x1C(%r1)
        lfs     %f4, 0x20(%r1)
        addi    %r3, %r31, 0x140
        addi    %r4, %r31, 0x188
        addi    %r5, %r31, 0x18C
        addi    %r6, %r31, 0x190
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     1f
        bl      mpCheckCeiling
        b       2f
1:      bl      mpCheckCeilingRemap
2:      cmpwi   %r3, 0
        beq     3f
        set_contact 0x2000
        set_contact 0x4000
        li      %r3, 1
        b       9f
3:      corner_candidate %r29, mpLineNextNonLeftWall, mpLinePrevNonRightWall, 2
        mr      %r3, %r29
        addi    %r4, %r1, 0x1C
        addi    %r5, %r1, 0x28
        addi    %r6, %r31, 0x18C
        addi    %r7, %r31, 0x190
        bl      mpLib_8004E090_Ceiling
        cmpwi   %r3, -1
        beq     8f
        mr      %r29, %r3
        lfs     %f1, 0x28(%r1)
        load_zero %f0
        fcmpo   %cr0, %f1, %f0
        bge     8f
        stw     %r29, 0x188(%r31)
        set_contact 0x2000
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      epilogue 0x40, 28

        pad_to  0x80044C74
mpColl_80044C74_Ceiling:
        edge    0x38, 1, 1, 0x803BD3C8, 2620
        .align  2
k_zero: .float  0.0
        pad_to  0x80044E10
