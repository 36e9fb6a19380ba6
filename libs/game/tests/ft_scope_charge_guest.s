# The scope start states' variant test, interrupt hook and charge step, with
# the start states' input callbacks, at their guest addresses, written from
# their steps. The tests place 0.0 at the r2 offset below and the charge
# step at r2 - 0x69BC.
        .globl  fn_800D769C
        .globl  fn_800D7938
        .globl  fn_800D79B4
        .globl  fn_800D7830
        .globl  fn_800D78B0
        .globl  fn_800D7CEC
        .globl  fn_800D7D70
        .globl  ftCo_ItemScopeStart_IASA
        .globl  ftCo_ItemScopeAirStart_IASA
        .text
        .set    BASE, 0x800D769C
        .set    cd, -0x514C
        .set    step, -0x69BC
        .include "sub24d_guest.inc"
        .set    zero, 0x1100
        .include "ft_item_shooting_guest.inc"

        # a start switch: the variant test made in place
        .macro  start_switch collide, base, air
        switch_head \collide
        lwz     %r0, 0x10(%r31)
        li      %r4, \base
        cmpwi   %r0, 166
        blt     100f
        li      %r4, \base + 8
100:    switch_tail 0x0C4C5280, \air, 0, 0x800D7938
        .endm

        # a start input callback: the charge step with its two entries
        .macro  start_input rapid, charged
        enter   8
        lis     %r4, \rapid@h
        ori     %r4, %r4, \rapid@l
        lis     %r5, \charged@h
        ori     %r5, %r5, \charged@l
        bl      fn_800D79B4
        leave   8
        .endm

start:
fn_800D769C:
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 166
        blt     1f
        addi    %r3, %r4, 8
        blr
1:      mr      %r3, %r4
        blr

        pad_to  0x800D7830
fn_800D7830:
        start_switch ftCommon_8007D7FC, 158, 0

        pad_to  0x800D78B0
fn_800D78B0:
        start_switch ftCommon_8007D5D4, 162, 1

        pad_to  0x800D7938
fn_800D7938:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     9f
        lfs     %f0, 0x2340(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r4, 20(%r1)
        bl      it_80291DAC
        mr      %r4, %r3
        cmpwi   %r3, -1
        beq     1f
        lwz     %r3, 0x1974(%r31)
        bl      it_80291F14
1:      mr      %r3, %r30
        li      %r4, 1
        bl      ftCommon_8007E7E4
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800D79B4
fn_800D79B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        lwz     %r31, 0x2C(%r3)
        no_item_to 9f
        # charging while held and not yet released
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x100
        beq     1f
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, step(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r31)
1:      lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x100
        bne     2f
        li      %r0, 1
        stw     %r0, 0x2344(%r31)
2:      lfs     %f0, 0x2340(%r31)
        lwz     %r3, 0x1974(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r4, 28(%r1)
        bl      it_80291DAC
        mr      %r30, %r3
        # full charge
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, 0x5B8(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        mr      %r3, %r27
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        mr      %r12, %r29
        mr      %r3, %r27
        mr      %r4, %r30
        mtlr    %r12
        blrl
        # released: decide once the animation has played out
3:      lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 0
        beq     9f
        mr      %r3, %r27
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lfs     %f0, 0x2340(%r31)
        lwz     %r3, 0x1974(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r4, 28(%r1)
        bl      it_80291CF4
        cmpwi   %r3, 0
        beq     4f
        mr      %r12, %r29
        mr      %r3, %r27
        mr      %r4, %r30
        mtlr    %r12
        blrl
        b       9f
4:      mr      %r12, %r28
        mr      %r3, %r27
        mtlr    %r12
        blrl
9:      lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        pad_to  0x800D7AEC
ftCo_ItemScopeStart_IASA:
        start_input 0x800D7BDC, 0x800D8140

        pad_to  0x800D7B1C
ftCo_ItemScopeAirStart_IASA:
        start_input 0x800D7C60, 0x800D81D0

        pad_to  0x800D7CEC
fn_800D7CEC:
        scope_switch ftCommon_8007D7FC, 159, 0, 0x800D80F4, 0x800D8378

        pad_to  0x800D7D70
fn_800D7D70:
        scope_switch ftCommon_8007D5D4, 163, 1, 0x800D80F4, 0x800D8378
