# The motion-sensor bomb's boundary reaction, Spawned callback, falling
# entry, Thrown callback, sticking offset, sticking and armed-fall entries,
# stuck collision, explosion and DmgReceived callback at their guest
# addresses, written from their steps. r31 holds the GObj, r30 the item,
# r29 the attribute block or the root joint. The item flag word's bits are
# bit-fields, read and written in their bytes.
        .set    BASE, 0x8028FE90
        .set    SRC_FILE, 0x804D52B0
        .set    JOINT_TEXT, 0x804D52B8
        .set    QUAT_TEXT, 0x803F5E80

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_8028FE90, itMSBomb_Logic19_Spawned, it_8028FF8C, itMSBomb_Logic19_Thrown, it_80290238
        .globl  it_80290314, itMsbomb_UnkMotion4_Coll, it_8029047C, it_80290614, itMSBomb_Logic19_DmgReceived

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        # A frame keeping the GObj in r31 and the item in r30.
        .macro  open size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # Stuck to a surface and armed; the alignment, offset and sound only
        # while on the surface.
        .macro  stick
        call_gobj it_80273454
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     97f
        call_gobj it_80274740
        mr      %r3, %r31
        li      %r4, 0
        bl      it_802765BC
        call_gobj it_80290238
97:
        call_gobj it_8026B3A8
        lis     %r0, 0x8029
        ori     %r0, %r0, 0x08D8
        stw     %r0, 0xD24(%r30)
        lbz     %r0, 0xDCB(%r30)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xDCB(%r30)
        call_gobj it_802756E0
        call_gobj it_80275444
        call_gobj it_802754D4
        lbz     %r0, 0xDD4(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDD4(%r30)
        .endm

        at      0x8028FE90, it_8028FE90
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDCA(%r4)
        andi.   %r0, %r0, 0x10
        bne     2f
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 4
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      bl      it_802905D8
2:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x8028FED4, itMSBomb_Logic19_Spawned
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDD4(%r4)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xDD4(%r4)
        bl      it_802756D0
        call_gobj it_8028FF8C
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        # r29 the root joint, r30 the attributes, f31 the tilt.
        at      0x8028FF8C, it_8028FF8C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xC4(%r4)
        lwz     %r30, 4(%r4)
        enter_state 1, 2
        lfs     %f31, 0(%r30)
        assert_joint SRC_FILE, 639, JOINT_TEXT
        assert_no_quaternion SRC_FILE, 640, QUAT_TEXT
        stfs    %f31, 0x1C(%r29)
        mark_dirty
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x80290114, itMSBomb_Logic19_Thrown
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r29, 4(%r4)
        enter_state 3, 6
        .irp    k, 0, 4, 8, 12
        lwz     %r0, 8+\k(%r29)
        stw     %r0, 0x10+\k(%r1)
        .endr
        .irp    k, 0, 4, 8, 12
        lwz     %r0, 0x10+\k(%r1)
        stw     %r0, 0xBFC+\k(%r30)
        .endr
        mr      %r3, %r31
        addi    %r4, %r1, 0x10
        bl      it_80275D5C
        lbz     %r0, 0xDCE(%r30)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0xDCE(%r30)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x80290238, it_80290238
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r29, 4(%r4)
        lbz     %r0, 0xDCE(%r30)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDCE(%r30)
        bl      it_802763B8
        cmpwi   %r3, 1
        beq     3f
        call_gobj it_802763E0
        cmpwi   %r3, 2
        bne     1f
        lfs     %f0, 8(%r29)
        lfs     %f2, 0xC(%r29)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0x38(%r30)
        lfs     %f3, 0x50(%r30)
        fmadds  %f0, %f2, %f0, %f3
        stfs    %f0, 0x50(%r30)
        b       3f
1:      call_gobj it_80276308
        cmpwi   %r3, 4
        bne     2f
        lfs     %f0, 0x4C(%r30)
        lfs     %f2, 4(%r29)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0x4C(%r30)
        b       3f
2:      cmpwi   %r3, 8
        bne     3f
        lfs     %f0, 0x4C(%r30)
        lfs     %f2, 4(%r29)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x4C(%r30)
3:      mr      %r3, %r30
        li      %r4, 0xF3
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x80290314, it_80290314
        open    32
        lbz     %r0, 0xDD4(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        li      %r5, 2
        beq     1f
        li      %r5, 0x11
1:      mr      %r3, %r31
        li      %r4, 4
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_802762B0
        stick
        close   32

        at      0x80290404, itMsbomb_UnkMotion4_Coll
        open    32
        bl      it_8026D604
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r30, 0x378
        lwz     %r4, 0xC30(%r30)
        bl      mpColl_80043558
        mr      %r3, %r31
        li      %r4, 0
        bl      it_80276934
1:      call_with it_8026D938, it_8029047C
        li      %r3, 0
        close   32

        at      0x8029047C, it_8029047C
        open    40
        enter_state 5, 0x11
        mr      %r3, %r30
        bl      it_802762BC
        stick
        lbz     %r0, 0xDCE(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCE(%r30)
        close   40

        at      0x80290614, it_80290614
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x28(%r3)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        call_gobj it_8026BD24
        call_gobj it_8027518C
        mr      %r3, %r31
        lis     %r4, 0x0044
        ori     %r4, %r4, 0x0061
        bl      it_8027B288
        call_gobj it_8027B564
        lwz     %r4, 0x2C(%r31)
        lwz     %r3, 0x4C(%r4)
        lwz     %r0, 0x50(%r4)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x54(%r4)
        stw     %r0, 0x1C(%r1)
        addi    %r3, %r1, 0x14
        li      %r4, 120
        lis     %r5, consts@ha
        lfs     %f1, consts@l(%r5)
        lfs     %f2, consts@l+4(%r5)
        lfs     %f3, consts@l+8(%r5)
        bl      lb_800119DC
        call_gobj it_80272C08
        call_gobj it_80275444
        call_gobj it_802756D0
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x80290738, itMSBomb_Logic19_DmgReceived
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 4
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      enter_state 6, 2
        call_gobj it_80290614
2:      li      %r3, 0
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        # Inside the state 7 collision's code, which no test here runs.
        .org    0x802907BC - BASE + 0x10
consts:
        .float  1.0
        .long   0x3CA3D70A              # 0.02
        .long   0x3F860A92              # 1.0471976
