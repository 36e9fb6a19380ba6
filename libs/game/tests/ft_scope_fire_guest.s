# The scope's rapid-fire animation callbacks and per-frame hook, the scope
# shot and the charged-shot hook at their guest addresses, written from their
# steps. The tests place 0.0 at the r2 offset below.
        .globl  ftCo_ItemScopeRapid_Anim
        .globl  ftCo_ItemScopeAirRapid_Anim
        .globl  fn_800D80F4
        .globl  fn_800D8268
        .globl  fn_800D82EC
        .globl  fn_800D87C0
        .globl  fn_800D8838
        .globl  fn_800D84D4
        .globl  fn_800D86B8
        .text
        .set    BASE, 0x800D7DFC
        .set    zero, 0x1100
        .include "sub24d_guest.inc"
        .include "ft_item_shooting_guest.inc"

        # the rapid-fire animation callback ending through \end
        .macro  rapid_anim end
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        lfs     %f1, 0x894(%r31)
        lfs     %f0, 0x89C(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        mr      %r3, %r30
        bl      ft_800892A0
        mr      %r3, %r30
        bl      ft_80089824
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r30
        bl      \end
        b       9f
1:      no_item_to 9f
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     9f
        lwz     %r31, 0x2C(%r30)
        lwz     %r0, 0xE0(%r31)
        lfs     %f1, 0x894(%r31)
        lfs     %f2, 0x89C(%r31)
        li      %r4, 167
        cmpwi   %r0, 0
        beq     2f
        li      %r4, 171
2:      mr      %r3, %r30
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5080
        li      %r6, 0
        lfs     %f3, zero(%r2)
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800D
        ori     %r3, %r3, 0x80F4
        stw     %r3, 0x21BC(%r31)
        lis     %r3, 0x800D
        ori     %r3, %r3, 0x8378
        stw     %r3, 0x21DC(%r31)
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

start:
ftCo_ItemScopeRapid_Anim:
        rapid_anim fn_800D86E0

        pad_to  0x800D7F10
ftCo_ItemScopeAirRapid_Anim:
        rapid_anim fn_800D874C

        pad_to  0x800D80F4
fn_800D80F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        cmplwi  %r3, 0
        beq     9f
        li      %r4, 0
        bl      it_80291DAC
        mr      %r4, %r3
        mr      %r3, %r31
        bl      fn_800D84D4
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x800D8268
fn_800D8268:
        scope_switch ftCommon_8007D7FC, 160, 0, 0x800D86B8, 0x800D8378

        pad_to  0x800D82EC
fn_800D82EC:
        scope_switch ftCommon_8007D5D4, 164, 1, 0x800D86B8, 0x800D8378

        pad_to  0x800D84D4
fn_800D84D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        no_item_to 9f
        take_fire_flag 9f
        held_point it_80291CCC, 20, 32
        cmplwi  %r30, 10
        bge     5f
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, 32
        mr      %r5, %r30
        bl      it_80291FA8
        lfs     %f0, zero(%r2)
        stfs    %f0, 40(%r1)
        lwz     %r4, 0(%r31)
        li      %r3, 1072
        addi    %r5, %r1, 32
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        li      %r4, 252
        cmpwi   %r30, 0
        beq     3f
        li      %r4, 255
        cmpwi   %r30, 5
        blt     3f
        li      %r4, 256
3:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       9f
5:      li      %r3, 1029
        mr      %r4, %r29
        addi    %r5, %r1, 32
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 257
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        pad_to  0x800D86B8
fn_800D86B8:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x2340(%r4)
        bl      fn_800D84D4
        leave   8

        pad_to  0x800D87C0
fn_800D87C0:
        scope_switch ftCommon_8007D7FC, 161, 0, 0, 0x800D8378

        pad_to  0x800D8838
fn_800D8838:
        scope_switch ftCommon_8007D5D4, 165, 1, 0, 0x800D8378
