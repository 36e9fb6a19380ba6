# The gassing creature and its clouds written from their steps at their
# guest addresses, for the lockstep test of their ports: the set-up's
# truncation and inline rotation reset, the fall's end, the gas hook, the
# cloud launch with its angle conversion and descriptor, the clouds'
# set-ups, lifetime and drag.
        .set    BASE, 0x802CAFD4
        .set    SDA2, 0x804DF9E0
        .set    ONE, 0x804DD480 - SDA2
        .set    ZERO, 0x804DD484 - SDA2
        .set    DEG_TO_RAD, 0x804DD488 - SDA2
        .set    BIAS, 0x804DD490 - SDA2
        .set    ROT_FILE, -0x60C0       # 0x804D55E0 from r13
        .set    ROT_JOINT_TEXT, -0x60B8 # 0x804D55E8 from r13

        .include "item_kind_guest.inc"

        .macro  freeze_callbacks item
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(\item)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(\item)
        .endm

        .macro  openm size, first
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r\first, \size-4*(32-\first)(%r1)
        .endm

        .macro  closem size, first
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lmw     %r\first, \size-4*(32-\first)(%r1)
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

        # Assertions of the rotation store of joint r29 about y.
        .macro  rotation_asserts
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r13, ROT_FILE
        li      %r4, 660
        addi    %r5, %r13, ROT_JOINT_TEXT
        bl      __assert
1:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     2f
        addi    %r3, %r13, ROT_FILE
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7B88
        bl      __assert
2:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x20(%r29)
        .endm

        # The inline reset: the dirty test written out.
        .macro  rotation_reset
        rotation_asserts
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

        .macro  truncate_period
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x04(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xE34(%r31)
        .endm

        .text
# Creature set-up.
        at      0x802CAFD4
        openm   40, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        truncate_period
        li      %r0, 0
        stw     %r0, 0xE38(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r30
        bl      it_80279CDC
        mr      %r3, %r30
        bl      it_802CB350
        rotation_reset
        mr      %r3, %r31
        li      %r4, 10005
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        closem  40, 29

        at      0x802CB0F4
        blr

        at      0x802CB0F8
        small_open
        bl      it_8026B894
        small_close

        at      0x802CB118
        small_open
        bl      it_80272C6C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      small_close

        at      0x802CB14C
        blr

        .macro  air_step
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x4F0C
        bl      it_8026E15C
        li      %r3, 0
        small_close
        .endm

        at      0x802CB150
        air_step

# State 1 animation: at its end state 0 and the rotation reset.
        at      0x802CB17C
        openm   32, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        rotation_reset
9:      li      %r3, 0
        closem  32, 29

        at      0x802CB280
        blr

        at      0x802CB284
        air_step

# The gas hook.
        at      0x802CB2B0
        openm   40, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0xE34(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xE34(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)
        lfs     %f0, 0x04(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xE34(%r31)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     1f
        lfs     %f1, 0x0C(%r29)
        mr      %r3, %r30
        li      %r4, 194
        bl      it_802CB4F0
        b       9f
1:      lfs     %f1, 0x08(%r29)
        mr      %r3, %r30
        li      %r4, 193
        bl      it_802CB4F0
9:      closem  40, 29

        at      0x802CB350
        openm   24, 30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        closem  24, 30

        at      0x802CB3B4
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close

# State 2 physics: the fall's end, the out-of-line dirty marking.
        at      0x802CB3D8
        openm   40, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        rotation_asserts
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     3f
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirty
3:      lis     %r3, 0x802D
        addi    %r0, %r3, -0x4D50
        stw     %r0, 0xD20(%r31)
        lbz     %r0, 0xDD1(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDD1(%r31)
9:      closem  40, 29

        at      0x802CB4C8
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x4F0C
        bl      it_8027A118
        small_close

# Launch one cloud: r4 kind, f1 speed.
        at      0x802CB4F0
        stwu    %r1, -144(%r1)
        mflr    %r0
        stw     %r0, 148(%r1)
        stfd    %f31, 0x88(%r1)
        stmw    %r29, 0x7C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r4
        fmr     %f31, %f1
        li      %r3, 360
        bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        lis     %r4, 0x4330
        stw     %r0, 0x6C(%r1)
        stw     %r4, 0x68(%r1)
        lfd     %f0, 0x68(%r1)
        lfd     %f1, BIAS(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x70(%r1)
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0x38(%r1)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x40(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        bl      it_8026BB88
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x50(%r1)
        li      %r0, 0
        sth     %r0, 0x54(%r1)
        lfs     %f0, DEG_TO_RAD(%r2)
        lfs     %f1, 0x70(%r1)
        fmuls   %f1, %f0, %f1
        bl      cosf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x44(%r1)
        lfs     %f0, DEG_TO_RAD(%r2)
        lfs     %f1, 0x70(%r1)
        fmuls   %f1, %f0, %f1
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x48(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x4C(%r1)
        stw     %r29, 0x20(%r1)
        lwz     %r0, 0x518(%r31)
        stw     %r0, 0x18(%r1)
        stw     %r30, 0x1C(%r1)
        lbz     %r0, 0x5C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x5C(%r1)
        li      %r0, 0
        stw     %r0, 0x58(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        cmplwi  %r3, 0
        beq     9f
        lwz     %r0, 0xE38(%r31)
        xori    %r0, %r0, 1
        stw     %r0, 0xE38(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     1f
        li      %r4, 10002
        b       4f
1:      cmpwi   %r3, 1
        bne     2f
        li      %r4, 10003
        b       4f
2:      cmpwi   %r3, 2
        bne     9f
        li      %r4, 10004
4:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
9:      lwz     %r0, 148(%r1)
        mtlr    %r0
        lfd     %f31, 0x88(%r1)
        lmw     %r29, 0x7C(%r1)
        addi    %r1, %r1, 144
        blr

        .macro  cloud_spawned first, second
        openm   32, 30
        mr      %r30, %r3
        lwz     %r31, 0x28(%r3)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x10(%r1)
        li      %r3, \first
        mr      %r4, %r30
        mr      %r5, %r31
        addi    %r6, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        li      %r3, \second
        mr      %r4, %r30
        mr      %r5, %r31
        addi    %r6, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r30
        bl      it_802CB798
        closem  32, 30
        .endm

        at      0x802CB690
        cloud_spawned 1115, 1117

        at      0x802CB704
        cloud_spawned 1116, 1118

        at      0x802CB778
        small_open
        bl      it_8026B894
        small_close

# Cloud set-up.
        at      0x802CB798
        openm   32, 30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lwz     %r0, 0(%r3)
        stw     %r0, 0xD44(%r31)
        mr      %r3, %r30
        bl      it_80274740
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        mr      %r3, %r30
        bl      it_8026B3A8
        closem  32, 30

# Cloud lifetime.
        at      0x802CB810
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

# Cloud drag.
        at      0x802CB844
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x10(%r4)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        cmpwi   %r0, 194
        bne     1f
        lfs     %f1, 0x08(%r5)
        b       3f
1:      cmpwi   %r0, 193
        bne     2f
        lfs     %f1, 0x04(%r5)
        b       3f
2:      lfs     %f1, ZERO(%r2)
3:      lfs     %f0, 0x40(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        lfs     %f0, 0x44(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r4)
        lfs     %f0, 0x48(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r4)
        blr

        at      0x802CB8A4
        li      %r3, 0
        blr
