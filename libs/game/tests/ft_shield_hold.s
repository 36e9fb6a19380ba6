# The shield raise, hold and drop written from their steps at their guest
# addresses: the raise's animation and interrupt, the held shield's entry
# and interrupt, the release latch, leaving the shield and the drop's
# interrupt. The release test runs inline in both interrupts.
        .globl  ftCo_GuardOn_Anim
        .globl  ftCo_GuardOn_IASA
        .globl  ftCo_800928CC
        .globl  ftCo_80092908
        .globl  ftCo_Guard_IASA
        .globl  ftCo_80092BCC
        .globl  ftCo_80092BE8
        .globl  ftCo_GuardOff_IASA
        .text
        .set    BASE, 0x800926DC
        .include "ft_shield_guest.inc"



        # gobj in r31
        .macro  save1 size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        .endm

        .macro  restore1 size
        lwz     %r31, \size - 4(%r1)
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # Returns (to 9f) when the shield was let go.
        .macro  release_test
        mr      %r3, %r30
        bl      ftCo_80092BCC
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     100f
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     100f
        mr      %r3, %r30
        bl      ftCo_80092BE8
        b       9f
100:    lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     101f
        lbz     %r0, 0x2218(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     101f
        mr      %r3, %r30
        bl      ftCo_80092BE8
        b       9f
101:    lwz     %r3, 0x235C(%r31)
        cmpwi   %r3, 0
        beq     102f
        subi    %r0, %r3, 1
        stw     %r0, 0x235C(%r31)
102:
        .endm


start:
ftCo_GuardOn_Anim:
        save1   24
        lwz     %r4, 0x2C(%r31)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, C_ONE(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r4)
        mr      %r3, %r31
        bl      ftCo_800925A4
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2C(%r31)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, 0x2E8(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     5f
        mr      %r3, %r31
        bl      ftCo_800928CC
        b       9f
5:      fdivs   %f1, %f1, %f0
        mr      %r3, %r31
        bl      ftCo_80091E78
9:      restore1 24

        pad_to  0x80092758
ftCo_GuardOn_IASA:
        save2   24
        release_test
        action_test ftCo_80093694, %r30
        action_test ftCo_8009515C, %r30
        action_test ftCo_8009980C, %r30
        action_test ftCo_8009917C, %r30
        action_test ftCo_800D8B9C, %r30
        action_test ftCo_Catch_CheckInput, %r30
        action_test ftCo_800CB024, %r30
        mr      %r3, %r30
        bl      ftCo_8009A080
9:      restore2 24

        pad_to  0x800928CC
ftCo_800928CC:
        by_kind ftUv_Shield_8012C1D4, ftCo_80092908

        pad_to  0x80092908
ftCo_80092908:
        save2   64
        stw     %r29, 0x34(%r1)
        hold_shield %r30, %r31, %r29, 0x18
        lwz     %r29, 0x34(%r1)
        restore2 64

        pad_to  0x80092A78
ftCo_Guard_IASA:
        save2   24
        release_test
        action_test ftCo_8009515C, %r30
        action_test ftCo_8009980C, %r30
        action_test ftCo_8009917C, %r30
        action_test ftCo_Catch_CheckInput, %r30
        action_test ftCo_800CB024, %r30
        mr      %r3, %r30
        bl      ftCo_8009A080
9:      restore2 24

        pad_to  0x80092BCC
ftCo_80092BCC:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 0, 0
        bnelr
        li      %r0, 1
        stw     %r0, 0x234C(%r4)
        blr

ftCo_80092BE8:
        save2   24
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        lfs     %f1, 0x1998(%r31)
        bl      pl_8003E114
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        bne     1f
        mr      %r3, %r30
        bl      ftUv_Shield_8012C49C
        b       2f
1:      mr      %r3, %r30
        bl      ftCo_80092C54
2:      restore2 24

        pad_to  0x80092CFC
ftCo_GuardOff_IASA:
        save1   32
        lwz     %r4, 0x2C(%r31)
        lwz     %r0, 0x235C(%r4)
        cmpwi   %r0, 0
        beq     1f
        action_test ftCo_SpecialS_CheckInput, %r31
        action_test ftCo_Attack100_CheckInput, %r31
        action_test ftCo_800D6824, %r31
        action_test ftCo_800D68C0, %r31
        action_test ftCo_Catch_CheckInput, %r31
        action_test ftCo_AttackS4_CheckInput, %r31
        action_test ftCo_AttackHi4_CheckInput, %r31
        action_test ftCo_AttackLw4_CheckInput, %r31
        action_test ftCo_AttackS3_CheckInput, %r31
        action_test ftCo_AttackHi3_CheckInput, %r31
        action_test ftCo_AttackLw3_CheckInput, %r31
        action_test ftCo_Attack1_CheckInput, %r31
1:      action_test ftCo_8009980C, %r31
        mr      %r3, %r31
        bl      ftCo_800CB024
9:      restore1 32
