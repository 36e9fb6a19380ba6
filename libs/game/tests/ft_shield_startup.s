# The shield's effect spawn, start-up, entry by kind and raise entry written
# from their steps at their guest addresses.
        .globl  ftCo_80092158
        .globl  ftCo_800921DC
        .globl  ftCo_800923B4
        .globl  ftCo_80092450
        .globl  ftCo_800924C0
        .text
        .set    BASE, 0x80092158
        .include "ft_shield_guest.inc"

        # gobj in r30, Fighter in r31, r29 saved
        .macro  save3 size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  restore3 size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r29, \size - 12(%r1)
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

start:
ftCo_80092158:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r29, 0x1C(%r1)
        stw     %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        lwz     %r3, 0x2C(%r3)
        lbz     %r3, 0xC(%r3)
        bl      Player_GetUnk45
        lwz     %r4, COLOURS(%r13)
        slwi    %r3, %r3, 2
        add     %r5, %r4, %r3
        lbz     %r6, 0(%r5)
        lbz     %r0, 1(%r5)
        lbz     %r7, 2(%r5)
        slwi    %r6, %r6, 16
        rlwimi  %r6, %r0, 8, 16, 23
        or      %r6, %r6, %r7
        mr      %r3, %r29
        mr      %r4, %r31
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
        lwz     %r31, 0x24(%r1)
        lwz     %r29, 0x1C(%r1)
        lwz     %r28, 0x18(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        pad_to  0x800921DC
ftCo_800921DC:
        save3   56
        shield_joint %r29, %r31
        mr      %r3, %r30
        li      %r4, 1047
        mr      %r5, %r29
        bl      ftCo_80092158
        set_bit 0x2219, 0x80, %r31
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2340(%r31)
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x268(%r4)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, C_TEN(%r2)
        stfs    %f0, 0x2348(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        stfs    %f0, 0x236C(%r31)
        lfs     %f1, 0x650(%r31)
        lwz     %r4, CD(%r13)
        lfs     %f2, 0x10(%r4)
        fsubs   %f1, %f1, %f2
        lfs     %f0, C_ONE(%r2)
        fsubs   %f0, %f0, %f2
        fdivs   %f1, %f1, %f0
        lfs     %f0, C_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        lfs     %f1, 0x236C(%r31)
1:      stfs    %f1, 0x199C(%r31)
        li      %r0, 0
        stw     %r0, 0x2364(%r31)
        stw     %r0, 0x2360(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x20(%r1)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        joint_vector %r29, 0x18, 0x38, 916
        mr      %r3, %r30
        lfs     %f1, C_ZERO(%r2)
        bl      ftCo_80091E78
        mr      %r3, %r31
        li      %r4, 110
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        restore3 56

        pad_to  0x800923B4
ftCo_800923B4:
        save3   24
        by_kind_with_18 ftUv_Init_8012BECC, ftCo_800924C0
        restore3 24

        pad_to  0x80092450
ftCo_80092450:
        blr

        pad_to  0x800924C0
ftCo_800924C0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r5, 0x2000
        change_state %r30, 178
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        clear_bit 0x221C, 0x10, %r31
        clear_bit 0x221C, 0x40, %r31
        clear_bit 0x221C, 0x20, %r31
        li      %r0, 0
        stw     %r0, 0x235C(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2354(%r31)
        stfs    %f0, 0x2358(%r31)
        shield_bubble 0x14, %r30, %r31
        mr      %r3, %r30
        bl      ftCo_800921DC
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
