# The hopping creature, written from its steps at its guest addresses for
# the lockstep test of the ports: set-up, the first landing with its joint
# scale, the hop start and its copy in the hop collision step, the hop's
# lifetime and drift, the fall, and the destroyed callback's blast-zone
# test. Constants read from r2 (item_creature_lockstep_consts.inc).
        .text
        .set    BASE, 0x802C8F4C
        .include "item_creature_lockstep_consts.inc"
        .include "item_kind_joint_guest.inc"
        .set    SCALE_FILE, 0x804D55B0
        .set    SCALE_NO_JOINT, 0x804D55B8
        .set    SCALE_NO_VECTOR, 0x803F7A48

        .globl  it_802C8F4C, it_802C8FC4, it_802C8FE4, it_802C90E8, itKorrum_UnkMotion2_Anim
        .globl  itKorrum_UnkMotion2_Phys, itKorrum_UnkMotion2_Coll, it_802C93BC, itKorrum_UnkMotion4_Anim
        .globl  itKorrum_UnkMotion4_Phys, itKorrum_UnkMotion4_Coll, it_802C9468, itKorrum_UnkMotion3_Phys
        .globl  itKorrum_UnkMotion3_Coll, itKorrum_Logic0_Destroyed

        # GObj in r31, item in r30, attributes in r29.
        # With r28 kept too when r28 is set.
        .macro  keep3 size, r28=0
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .if \r28
        stw     %r28, \size-16(%r1)
        .endif
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        .endm

        .macro  drop3 size, r28=0
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        .if \r28
        lwz     %r28, \size-16(%r1)
        .endif
        addi    %r1, %r1, \size
        blr
        .endm

        # The steps of a hop start.
        .macro  hop
        lwz     %r5, 0x28(%r31)
        li      %r3, 0x46E
        mr      %r4, %r31
        lfs     %f1, K_TWO_S(%r2)
        bl      it_8027ADEC
        mr      %r3, %r30
        bl      it_802762BC
        lwz     %r0, 0xE34(%r30)
        cmpwi   %r0, 3
        blt     1f
        li      %r0, 0
1:      stw     %r0, 0xE34(%r30)
        mr      %r3, %r31
        lwz     %r4, 0xE34(%r30)
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f0, 8(%r29)
        stfs    %f0, 0xE38(%r30)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     2f
        lfs     %f0, 0xE38(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xE38(%r30)
2:
        .endm

        # Airborne, then the state.
        .macro  airborne_state state
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

it_802C8F4C:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xE34(%r30)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f0, 4(%r4)
        stfs    %f0, 0xD44(%r30)
        li      %r0, -1
        stw     %r0, 0xE3C(%r30)
        lfs     %f1, 0(%r4)
        bl      it_80279CDC
        mr      %r3, %r30
        li      %r4, 0x272E
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        mr      %r3, %r31
        bl      it_802C93BC
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802C8FC4
it_802C8FC4:
        only_call it_8026B894

it_802C8FE4:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        li      %r29, 0
        beq     1f
        lwz     %r29, 0x10(%r3)
1:      lwz     %r3, 0xCC(%r30)
        lfs     %f0, 0x60(%r3)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        assert_joint SCALE_FILE, 760, SCALE_NO_JOINT
        addi    %r0, %r1, 0x14
        cmplwi  %r0, 0
        bne     2f
        assert_call SCALE_FILE, 761, SCALE_NO_VECTOR
2:      lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r3, 0x2C(%r29)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x34(%r29)
        mark_dirty
        mr      %r3, %r31
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802C90E8
        lwz     %r0, 0xD6C(%r30)
        stw     %r0, 0xE3C(%r30)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802C90E8
it_802C90E8:
        keep3   40
        hop
        drop3   40

        at      0x802C9190
itKorrum_UnkMotion2_Anim:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      mr      %r4, %r31
        bl      it_8027A160
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        li      %r3, 1
        b       9f
2:      lfs     %f1, 0xD44(%r31)
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        li      %r3, 0
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802C9204
itKorrum_UnkMotion2_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A344
        lfs     %f1, 0x40(%r31)
        lfs     %f0, 0xE38(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802C9240
itKorrum_UnkMotion2_Coll:
        keep3   48, 1
        mr      %r3, %r31
        bl      it_8026DA08
        mr      %r28, %r3
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r28, 0
        beq     3f
        lwz     %r3, 0xE34(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE34(%r30)
        hop
        b       9f
3:      cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0xE34(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE34(%r30)
        mr      %r3, %r31
        bl      it_802C9468
9:      li      %r3, 0
        drop3   48, 1

        at      0x802C93BC
it_802C93BC:
        airborne_state 4

        at      0x802C93FC
itKorrum_UnkMotion4_Anim:
        call_then_zero it_80279FF8

itKorrum_UnkMotion4_Phys:
        only_call it_8027A09C

itKorrum_UnkMotion4_Coll:
        call_with_callback it_8027A118, it_802C8FE4, 0

it_802C9468:
        airborne_state 3

        at      0x802C94A8
itKorrum_UnkMotion3_Phys:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

itKorrum_UnkMotion3_Coll:
        call_with_callback it_8026E15C, it_802C90E8, 1

itKorrum_Logic0_Destroyed:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f2, 0x50(%r30)
        lfs     %f0, K_FIFTY(%r2)
        fsubs   %f0, %f2, %f0
        fcmpo   %cr0, %f1, %f0
        ble     9f
        lwz     %r0, 0xE3C(%r30)
        stw     %r0, 12(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        mr      %r3, %r31
        li      %r4, 9
        li      %r5, 0x272E
        li      %r6, 0x7F
        li      %r7, 0x7F
        li      %r8, 0x7F
        li      %r9, 0
        li      %r10, 0x3C
        lfs     %f1, K_THREE_S(%r2)
        bl      lbAudioAx_800263E8
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr
