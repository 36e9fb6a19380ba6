# The leaping creature written from its steps at its guest addresses, for
# the lockstep test of its ports: the set-up's copies and truncation, the
# landing's flag nibble, the leap, its dust hook and puff, the drop with its
# wait, its inline joint scale setter and the blast-zone tests.
        .set    BASE, 0x802C9D40
        .set    SDA2, 0x804DF9E0
        .set    TWO, 0x804DD460 - SDA2
        .set    ZERO, 0x804DD464 - SDA2
        .set    SCALE_FILE, -0x60E0     # 0x804D55C0 from r13
        .set    SCALE_JOINT_TEXT, -0x60D8  # 0x804D55C8 from r13

        .include "item_kind_guest.inc"

        .macro  freeze_callbacks item
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(\item)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(\item)
        .endm

        .macro  open2 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close2 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  open1 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        .endm

        .macro  close1 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  open2m size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r30, \size-8(%r1)
        .endm

        .macro  close2m size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lmw     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  open3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r29, \size-12(%r1)
        .endm

        .macro  close3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lmw     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        # The joint scale setter for joint r29 from the Vec3 at r1 + vec.
        .macro  set_scale vec
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r13, SCALE_FILE
        li      %r4, 760
        addi    %r5, %r13, SCALE_JOINT_TEXT
        bl      __assert
1:      addi    %r6, %r1, \vec
        cmplwi  %r6, 0
        bne     2f
        addi    %r3, %r13, SCALE_FILE
        li      %r4, 761
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7AD8
        bl      __assert
2:      lwz     %r3, \vec(%r1)
        lwz     %r0, \vec+4(%r1)
        stw     %r3, 0x2C(%r29)
        stw     %r0, 0x30(%r29)
        lwz     %r0, \vec+8(%r1)
        stw     %r0, 0x34(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     4f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x0040
        bne     4f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .macro  scale_vec vec
        lfs     %f0, 0xE3C(%r31)
        stfs    %f0, \vec+8(%r1)
        stfs    %f0, \vec+4(%r1)
        stfs    %f0, \vec(%r1)
        .endm

        .text
# Set-up.
        at      0x802C9D40
        open2m  32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r4, 4(%r3)
        lwz     %r0, 0x04(%r4)
        stw     %r0, 0xE34(%r31)
        lwz     %r0, 0x08(%r4)
        stw     %r0, 0xE38(%r31)
        lwz     %r0, 0x0C(%r4)
        stw     %r0, 0xE3C(%r31)
        lwz     %r0, 0x10(%r4)
        stw     %r0, 0xE40(%r31)
        lwz     %r0, 0x14(%r4)
        stw     %r0, 0xE44(%r31)
        lfs     %f0, 0x18(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xE48(%r31)
        lbz     %r0, 0xDCC(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDCC(%r31)
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        stw     %r0, 0xDB0(%r31)
        li      %r0, 1
        stw     %r0, 0xDB4(%r31)
        lfs     %f1, 0(%r4)
        mr      %r3, %r30
        bl      it_80279CDC
        mr      %r3, %r31
        li      %r4, 10019
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r30
        bl      it_802CA324
        close2m 32

        at      0x802C9DFC
        blr

        at      0x802C9E00
        small_open
        li      %r3, 2
        bl      Camera_StopQuake
        small_close

        at      0x802C9E24
        small_open
        bl      it_8026B894
        small_close

# Landing: flag nibble, stop, state 0.
        at      0x802C9E44
        open1   32
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDCC(%r4)
        li      %r5, 14
        rlwimi  %r0, %r5, 0, 28, 31
        stb     %r0, 0xDCC(%r4)
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802C9E8C
        close1  32

        at      0x802C9E8C
        open1   24
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        lis     %r3, 0x802D
        addi    %r0, %r3, -0x5FEC
        stw     %r0, 0xD20(%r31)
        li      %r3, 3
        li      %r4, 0
        bl      Camera_RequestQuake
        close1  24

# State 0 animation: the rise and the top test.
        at      0x802C9EF0
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0xE34(%r31)
        stw     %r0, 0x44(%r31)
        mr      %r3, %r31
        bl      it_802762BC
        lwz     %r0, 0xDB4(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xDB4(%r31)
1:      bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        mr      %r3, %r30
        bl      it_802CA074
2:      li      %r3, 0
        close2  24

        at      0x802C9F74
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r4)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
1:      small_close

        at      0x802C9FBC
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r4)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x6204
        bne     1f
        bl      it_8026E15C
        b       2f
1:      bl      it_8026D62C
2:      li      %r3, 0
        small_close

# The dust hook.
        at      0x802CA014
        open1   24
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r4, 0xE44(%r31)
        subi    %r0, %r4, 1
        stw     %r0, 0xE44(%r31)
        cmpwi   %r0, 0
        bne     1f
        bl      it_802CA3F4
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lwz     %r0, 0x14(%r3)
        stw     %r0, 0xE44(%r31)
1:      close1  24

# Enter state 1: hide, state, stop, scale, sound.
        at      0x802CA074
        open3   48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r30)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r31)
        scale_vec 0x10
        set_scale 0x10
        mr      %r3, %r31
        li      %r4, 10020
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        close3  48

# State 1 animation: the wait, the drop, the bottom test, the re-entry.
        at      0x802CA198
        open3   48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r30)
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        li      %r3, 1
        b       9f
1:      lwz     %r3, 0xE40(%r31)
        cmpwi   %r3, 1
        bge     2f
        li      %r0, 1
        stw     %r0, 0xDAC(%r31)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        bl      Stage_GetBlastZoneTopOffset
        stfs    %f1, 0x50(%r31)
        lwz     %r0, 0xE38(%r31)
        stw     %r0, 0x44(%r31)
        li      %r3, 2
        li      %r4, 0
        bl      Camera_RequestQuake
        b       3f
2:      subi    %r0, %r3, 1
        stw     %r0, 0xE40(%r31)
3:      mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        scale_vec 0x08
        set_scale 0x08
8:      li      %r3, 0
9:      close3  48

        at      0x802CA318
        blr

        at      0x802CA31C
        li      %r3, 0
        blr

        at      0x802CA324
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        close2  24

        at      0x802CA388
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close

        at      0x802CA3AC
        small_open
        bl      it_8027A09C
        small_close

        at      0x802CA3CC
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x61BC
        bl      it_8027A118
        small_close

        # one jittered coordinate at r1 + offset: x + (2s·r − s)
        .macro  jitter offset
        bl      TUL_Randf
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f2, 0x18(%r3)
        lfs     %f0, TWO(%r2)
        fmuls   %f0, %f0, %f2
        fmsubs  %f0, %f0, %f1, %f2
        lfs     %f3, \offset(%r1)
        fadds   %f3, %f3, %f0
        stfs    %f3, \offset(%r1)
        .endm

# One dust puff.
        at      0x802CA3F4
        open2   40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0x10(%r1)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x18(%r1)
        jitter  0x10
        jitter  0x14
        li      %r3, 1029
        mr      %r4, %r30
        addi    %r5, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        close2  40
