# The Quoggle stone's start, stage-contact and launch functions written from
# their steps at their guest addresses, for the lockstep tests of their
# ports; the callees are host stand-ins.
        .set    BASE, 0x802E878C

        .include "item_kind_guest.inc"

        .set    ZERO_C, -0x21A8         # r2-relative constants of the unit
        .set    ARC_C, -0x21A4
        .set    HEIGHT_C, -0x21A0

        .globl  itQuogglestone_802E878C
        at      0x802E878C
itQuogglestone_802E878C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xD5C(%r4)
        lbz     %r0, 0xDCA(%r4)
        rlwinm  %r0, %r0, 0, 30, 28     # clear mask 0x04
        stb     %r0, 0xDCA(%r4)
        bl      it_80275474
        mr      %r3, %r31
        bl      itQuogglestone_802E883C
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .globl  itQuogglestone_Logic4_DmgDealt
        at      0x802E87D8
itQuogglestone_Logic4_DmgDealt:
        li      %r3, 1
        blr

        .globl  itQuogglestone_Logic4_Clanked
        at      0x802E87E0
itQuogglestone_Logic4_Clanked:
        li      %r3, 1
        blr

        .globl  itQuogglestone_Logic4_HitShield
        at      0x802E87E8
itQuogglestone_Logic4_HitShield:
        li      %r3, 1
        blr

        .globl  itQuogglestone_Logic4_Absorbed
        at      0x802E87F0
itQuogglestone_Logic4_Absorbed:
        li      %r3, 1
        blr

        .globl  itQuogglestone_Logic4_Reflected
        at      0x802E87F8
itQuogglestone_Logic4_Reflected:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_80273030
        li      %r3, 0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  itQuogglestone_Logic4_ShieldBounced
        at      0x802E881C
itQuogglestone_Logic4_ShieldBounced:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      itColl_BounceOffShield
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  itQuogglestone_802E883C
        at      0x802E883C
itQuogglestone_802E883C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  itQuogglestone_UnkMotion0_Anim
        at      0x802E8864
itQuogglestone_UnkMotion0_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        li      %r3, 0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  itQuogglestone_UnkMotion0_Phys
        at      0x802E8898
itQuogglestone_UnkMotion0_Phys:
        blr

        .globl  itQuogglestone_UnkMotion0_Coll
        at      0x802E889C
itQuogglestone_UnkMotion0_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026DAA8
        mr      %r30, %r3
        andi.   %r0, %r30, 0xF
        beq     1f
        mr      %r3, %r29
        bl      it_8027781C
        andi.   %r0, %r30, 1
        beq     2f
        mr      %r3, %r31
        bl      it_802762B0
2:      mr      %r3, %r29
        bl      itQuogglestone_802E890C
1:      li      %r3, 0
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .globl  itQuogglestone_802E890C
        at      0x802E890C
itQuogglestone_802E890C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        li      %r4, 0x138
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .globl  itQuogglestone_UnkMotion1_Anim
        at      0x802E896C
itQuogglestone_UnkMotion1_Anim:
        li      %r3, 0
        blr

        .globl  itQuogglestone_UnkMotion1_Phys
        at      0x802E8974
itQuogglestone_UnkMotion1_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        .globl  itQuogglestone_UnkMotion1_Coll
        at      0x802E8990
itQuogglestone_UnkMotion1_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_8026DFB0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  itQuogglestone_802E89B0
        at      0x802E89B0
itQuogglestone_802E89B0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_8026B894
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .globl  it_802E89D0
        at      0x802E89D0
it_802E89D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stw     %r31, 52(%r1)
        fmr     %f29, %f1
        fmr     %f30, %f2
        fmr     %f31, %f3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f29, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, ZERO_C(%r2)
        stfs    %f0, 0x48(%r31)
        addi    %r3, %r31, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        cmpwi   %r3, 0
        bne     1f
        lfs     %f0, ZERO_C(%r2)
        stfs    %f0, 0x44(%r31)
        b       9f
1:      addi    %r4, %r1, 36
        bl      ftLib_GetCameraBonePos
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 36(%r1)
        lfs     %f2, ZERO_C(%r2)
        fsubs   %f1, %f1, %f0
        fcmpo   %cr0, %f1, %f2
        bge     2f
        fneg    %f1, %f1
2:      fdivs   %f2, %f1, %f29
        lwz     %r3, 0xCC(%r31)
        lfs     %f1, 0x10(%r3)
        fmuls   %f0, %f2, %f2
        lfs     %f3, ARC_C(%r2)
        fmuls   %f0, %f1, %f0
        fmuls   %f0, %f0, %f3
        fdivs   %f0, %f0, %f2
        stfs    %f0, 0x44(%r31)
        bl      TUL_Randf
        lfs     %f2, 40(%r1)
        lfs     %f0, 0x50(%r31)
        lfs     %f3, HEIGHT_C(%r2)
        fsubs   %f0, %f2, %f0
        lfs     %f2, 0x44(%r31)
        fdivs   %f0, %f0, %f3
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x44(%r31)
        lfs     %f0, 0x44(%r31)
        fcmpo   %cr0, %f0, %f31
        ble     3f
        stfs    %f31, 0x44(%r31)
3:      lfs     %f0, 0x44(%r31)
        fcmpo   %cr0, %f0, %f30
        bge     9f
        stfs    %f30, 0x44(%r31)
9:      lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f29, 56(%r1)
        lwz     %r31, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr
