# The climbing creature with its shot, and the standing creature, written
# from their steps at their guest addresses for the lockstep tests of their
# ports: the same loads, stores, compares and guest calls in the same order,
# frames of the sizes given. Constants are read through r2 from words the
# test writes; callees are linked by address.
        .text
        .set    BASE, 0x802D251C
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    TEN, 0x708              # 10.0
        .set    JOINT_SCALE, 0x70C      # 1.3

        .include "item_creature_bodies.inc"

        # the shot routine's stack records, from r1 after its frame opened
        .set    LINE, 0x14
        .set    START, 0x18
        .set    POINT, 0x24
        .set    DESC, 0x30

        .macro  copy3 from, fromreg, to, toreg
        lwz     %r3, \from(\fromreg)
        lwz     %r0, \from + 4(\fromreg)
        stw     %r3, \to(\toreg)
        stw     %r0, \to + 4(\toreg)
        lwz     %r0, \from + 8(\fromreg)
        stw     %r0, \to + 8(\toreg)
        .endm

        .macro  remap_args
        addi    %r3, %r1, POINT
        addi    %r4, %r1, LINE
        li      %r5, 0
        li      %r6, 0
        li      %r7, -1
        li      %r8, -1
        .endm

at 0x802D251C, it_2725_Logic18_Spawned
        open    32, 1
        copy3   0x4C, %r30, 0xE38, %r30
        li      %r0, 0
        stw     %r0, 0x2C(%r30)         # 0.0
        stw     %r0, 0xDAC(%r30)
        stw     %r0, 0xDB0(%r30)
        lwz     %r0, 0x14(%r29)
        stw     %r0, 0xE34(%r30)
        lbz     %r0, 0xDCC(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCC(%r30)
        mr      %r3, %r31
        bl      it_802D2BE0
        lfs     %f1, 0(%r29)
        mr      %r3, %r31
        bl      it_80279CDC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xE44(%r30)
        close   32, 1

at 0x802D25B8, it_802D25B8
        returns_at_once

at 0x802D25BC, it_802D25BC
        forget

at 0x802D25DC, itTavrel_UnkMotion1_Anim
        open31  32
        root_motion
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802D2668
1:      li      %r3, 0
        close31 32


at 0x802D2640, itTavrel_UnkMotion1_Phys
        one_call it_8027A344

at 0x802D2660, itTavrel_UnkMotion1_Coll
        zero

at 0x802D2668, it_802D2668
        open_item 24
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xE44(%r31)
        enter_state 2, %r31, 1
        close31 24


at 0x802D26BC, itTavrel_UnkMotion2_Anim
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      bl      it_8027A160
        li      %r3, 0
        leave8

at 0x802D26FC, itTavrel_UnkMotion2_Phys
        open    32, 1
        mr      %r3, %r31
        bl      it_8027A344
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        beq     1f
        lfs     %f0, 0x08(%r29)
        b       2f
1:      lfs     %f0, 0x0C(%r29)
2:      lfs     %f1, 0xE44(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE44(%r30)
        lfs     %f1, 0x44(%r30)
        lfs     %f0, 0xE44(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r31
        bl      it_802D27B0
3:      close   32, 1

at 0x802D27A8, itTavrel_UnkMotion2_Coll
        zero

at 0x802D27B0, it_802D27B0
        state_entry 3


at 0x802D27FC, itTavrel_UnkMotion3_Anim
        open    32
        root_motion
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        enter_state 3
1:      li      %r3, 0
        close   32

at 0x802D288C, itTavrel_UnkMotion3_Phys
        open    32
        mr      %r3, %r31
        bl      it_8027A344
        lwz     %r3, 0xE34(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xE34(%r30)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x10(%r3)
        stfs    %f0, 0x48(%r30)
        b       2f
1:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        mr      %r3, %r31
        bl      it_802D290C
2:      close   32


at 0x802D2904, itTavrel_UnkMotion3_Coll
        zero

at 0x802D290C, it_802D290C
        open_item 24
        enter_state 4, %r31, 1
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x18(%r3)
        stfs    %f0, 0xE44(%r31)
        close31 24


at 0x802D2970, itTavrel_UnkMotion4_Anim
        open31  32
        root_motion
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802D2A58
1:      li      %r3, 0
        close31 32


at 0x802D29D4, itTavrel_UnkMotion4_Phys
        open_item 24
        bl      it_8027A344
        lfs     %f1, 0xE44(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x1C(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE44(%r31)
        lfs     %f1, 0x44(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        lfs     %f1, 0xE3C(%r31)
        lfs     %f0, TEN(%r2)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x50(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r31)
1:      close31 24


at 0x802D2A50, itTavrel_UnkMotion4_Coll
        zero

at 0x802D2A58, it_802D2A58
        open_item 24
        enter_state 5, %r31, 1
        lis     %r3, it_802D2B4C@ha
        addi    %r0, %r3, it_802D2B4C@l
        stw     %r0, 0xD20(%r31)
        set_bit 0xDCC, 4, %r31
        close31 24


at 0x802D2AC0, itTavrel_UnkMotion5_Anim
        open    32
        root_motion
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      close   32

at 0x802D2B24, itTavrel_UnkMotion5_Phys
        one_call it_8027A344

at 0x802D2B44, itTavrel_UnkMotion5_Coll
        zero

at 0x802D2B4C, it_802D2B4C
        open    24
        lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r5, 0x40(%r3)
        li      %r3, 1135
        mr      %r4, %r31
        lfs     %f1, JOINT_SCALE(%r2)
        bl      it_8027ADEC
        lwz     %r3, 0xBBC(%r30)
        lwz     %r5, 0x44(%r3)
        li      %r3, 1135
        mr      %r4, %r31
        lfs     %f1, JOINT_SCALE(%r2)
        bl      it_8027ADEC
1:      lwz     %r0, 0xDB0(%r30)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0xDB0(%r30)
        mr      %r3, %r31
        bl      it_802D2D2C
2:      close   24

at 0x802D2BE0, it_802D2BE0
        airborne_state0_posed

at 0x802D2C54, it_802D2C54
        grow_in

at 0x802D2C78, it_802D2C78
        open    40
        mr      %r3, %r31
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_80273454
        enter_state 1
        set_bit 0xDD1, 6
1:      close   40

at 0x802D2D04, it_802D2D04
        landing_step it_802D25B8

at 0x802D2D2C, it_802D2D2C
        open    152
        copy3   0xE38, %r30, START, %r1
        bl      Stage_GetBlastZoneBottomOffset
        fmr     %f4, %f1
        lfs     %f1, START(%r1)
        lfs     %f2, START + 4(%r1)
        lfs     %f3, START(%r1)
        remap_args
        bl      mpCheckAllRemap
        cmpwi   %r3, 0
        bne     1f
        bl      Stage_GetBlastZoneTopOffset
        fmr     %f2, %f1
        lfs     %f1, START(%r1)
        lfs     %f3, START(%r1)
        lfs     %f4, START + 4(%r1)
        remap_args
        bl      mpCheckAllRemap
        cmpwi   %r3, 0
        beq     2f
1:      copy3   POINT, %r1, DESC + 0x20, %r1
        copy3   0xE38, %r30, DESC + 0x14, %r1
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, DESC + 0x38(%r1)
        li      %r0, 0
        sth     %r0, DESC + 0x3C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, DESC + 0x2C(%r1)
        stfs    %f0, DESC + 0x30(%r1)
        stfs    %f0, DESC + 0x34(%r1)
        li      %r0, 203
        stw     %r0, DESC + 0x08(%r1)
        lwz     %r0, 0x518(%r30)
        stw     %r0, DESC + 0x00(%r1)
        stw     %r31, DESC + 0x04(%r1)
        lbz     %r0, DESC + 0x44(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, DESC + 0x44(%r1)
        li      %r0, 0
        stw     %r0, DESC + 0x40(%r1)
        addi    %r3, %r1, DESC
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     2f
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, LINE(%r1)
        stw     %r0, 0xE34(%r4)
2:      close   152

at 0x802D2E80, it_2725_Logic42_Spawned
        open31  32
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0(%r5)
        stfs    %f0, 0xD44(%r4)
        bl      it_80274740
        mr      %r3, %r31
        bl      it_802D2EF0
        mr      %r3, %r31
        bl      it_8026B3A8
        close31 32


at 0x802D2ED0, it_802D2ED0
        forget

at 0x802D2EF0, it_802D2EF0
        state_entry 0


at 0x802D2F3C, it_802D2F3C
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

at 0x802D2F70, it_802D2F70
        open_item 40
        lwz     %r3, 0xE34(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0xE34(%r31)
        addi    %r4, %r31, 0x4C
        addi    %r5, %r1, 0x10
        bl      mpGetSpeed
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x10(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x4C(%r31)
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0x14(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x50(%r31)
        lfs     %f1, 0x54(%r31)
        lfs     %f0, 0x18(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x54(%r31)
1:      close31 40


at 0x802D2FE8, it_802D2FE8
        one_call it_8026DA08

# The standing creature.
at 0x802D3008, it_802D3008
        open    24
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80279CDC
        mr      %r3, %r31
        bl      it_802D31B4
        mr      %r3, %r30
        li      %r4, 10024
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        stw     %r31, -0x4950(%r13)
        close   24


at 0x802D306C, it_802D306C
        returns_at_once

at 0x802D3070, itGlorp_Logic19_EvtUnk
        forget

at 0x802D3090, it_802D3090
        enter24
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802D30C4
        leave24

at 0x802D30C4, it_802D30C4
        state_change 0, 2

        .macro  ends_with_animation
        enter8
        bl      it_80272C6C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      leave8
        .endm

at 0x802D30EC, itGlorp_UnkMotion0_Anim
        ends_with_animation

at 0x802D3120, itGlorp_UnkMotion0_Phys
        returns_at_once

at 0x802D3124, itGlorp_UnkMotion0_Coll
        step    it_8026E15C, it_802D306C

at 0x802D3150, itGlorp_UnkMotion1_Anim
        ends_with_animation

at 0x802D3184, itGlorp_UnkMotion1_Phys
        returns_at_once

at 0x802D3188, itGlorp_UnkMotion1_Coll
        step    it_8026E15C, it_802D306C

at 0x802D31B4, it_802D31B4
        enter24
        lwz     %r3, 0x2C(%r3)
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        leave24

at 0x802D31F4, itGlorp_UnkMotion2_Anim
        grow_in

at 0x802D3218, itGlorp_UnkMotion2_Phys
        one_call it_8027A09C

at 0x802D3238, itGlorp_UnkMotion2_Coll
        landing_step it_802D3090

        .org    0x802D3260 - BASE
