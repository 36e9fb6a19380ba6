# The held-item point, the ray gun's per-frame hook, the fire item's ground
# entry and its flame stream at their guest addresses, written from their
# steps. The tests place 0.0 and 1.0 at the r2 offsets below.
        .globl  ftCo_800CDE94
        .globl  ftCo_800CE0CC
        .globl  ftCo_800CE14C
        .globl  ftCo_800CE1D4
        .globl  ft_800CE528
        .globl  ft_800CE5A0
        .globl  ftCo_800CE3E0
        .globl  ftCo_800CE650
        .text
        .set    BASE, 0x800CDE94
        .set    zero, 0x1100
        .set    one, 0x1104
        .include "sub24d_guest.inc"
        .include "ft_item_shooting_guest.inc"

        # r3 = the common data
        .macro  common_data
        lis     %r3, 0x804D
        lwz     %r3, 0x6554(%r3)
        .endm

        # an effect with no float arguments
        .macro  effect id, position
        li      %r3, \id
        mr      %r4, %r30
        addi    %r5, %r1, \position
        crclr   6
        bl      efSync_Spawn
        .endm

        .macro  sound id
        mr      %r3, %r31
        li      %r4, \id
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        .endm

        # the effect at skeleton part 0 with the facing and a zero
        .macro  part_effect id, position, zero_at
        lfs     %f0, zero(%r2)
        stfs    %f0, \zero_at(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, \position
        bl      lb_8000B1CC
        li      %r3, \id
        mr      %r4, %r30
        addi    %r5, %r1, \position
        addi    %r6, %r31, 0x2C
        addi    %r7, %r1, \zero_at
        crclr   6
        bl      efSync_Spawn
        .endm

        # the fire item's shot offset at \offset as the position at \position
        .macro  shot_position offset, position
        held_point it_80292EF8, \offset, \position
        .endm

        # stream effect and sound, spent or not
        .macro  stream_effect offset, position, zero_at, part_position
        lwz     %r31, 0x2C(%r30)
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     100f
        shot_position \offset, \position
        effect  1029, \position
        sound   0xEF
        b       101f
100:    part_effect 1023, \part_position, \zero_at
        sound   0xEE
101:
        .endm

        # one flame shot, or the rumble removed for a spent item
        .macro  flame_shot offset, position
        lwz     %r31, 0x2C(%r30)
        shot_position \offset, \position
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     100f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007ECD4
        b       101f
100:    lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, \position
        bl      it_80292F14
101:
        .endm

        # the attempt counted; bookkeeping once per period
        .macro  count
        lwz     %r3, 0x2348(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
        lis     %r4, 0x804D
        lwz     %r4, 0x6554(%r4)
        lwz     %r4, 0x5B4(%r4)
        lwz     %r3, 0x2348(%r31)
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf    %r0, %r0, %r3
        addi    %r4, %r4, -1
        cmpw    %r0, %r4
        bne     100f
        mr      %r3, %r30
        bl      ft_800892A0
        mr      %r3, %r30
        bl      ft_80089824
100:
        .endm

        # cr0 eq when the timer at \field, lowered by 1.0, is at most 0.0
        .macro  timer field
        lfs     %f1, \field(%r31)
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \field(%r31)
        lfs     %f1, \field(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        .endm

start:
ftCo_800CDE94:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r5
        lwz     %r6, 0x5E8(%r3)
        lwz     %r7, 0x10C(%r3)
        lwz     %r7, 8(%r7)
        lbz     %r0, 0x10(%r7)
        slwi    %r0, %r0, 4
        lwzx    %r31, %r6, %r0
        lwz     %r0, 0(%r4)
        stw     %r0, 24(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 28(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 32(%r1)
        lfs     %f1, 0x38(%r3)
        lfs     %f0, one(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        fdivs   %f2, %f0, %f1
        lfs     %f0, 24(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 24(%r1)
        lfs     %f0, 28(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 28(%r1)
        lfs     %f0, 32(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 32(%r1)
1:      cmplwi  %r31, 0
        bne     2f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x3CC0
        li      %r4, 1144
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x3CC8
        bl      __assert
2:      mr      %r3, %r31
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r31, 0x44
        addi    %r4, %r1, 24
        mr      %r5, %r30
        bl      PSMTXMultVec
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # a ray-gun switch: \same when the id is \from, else \spent
        .macro  gun_switch collide, from, same, spent, air
        switch_head \collide
        lwz     %r0, 0x10(%r31)
        li      %r4, \same
        cmpwi   %r0, \from
        beq     100f
        li      %r4, \spent
100:    switch_tail 0x0C4C5080, \air, 0x800CE1D4, 0
        .endm

        pad_to  0x800CE0CC
ftCo_800CE0CC:
        gun_switch ftCommon_8007D7FC, 149, 148, 150, 0

        pad_to  0x800CE14C
ftCo_800CE14C:
        gun_switch ftCommon_8007D5D4, 148, 149, 151, 1

        pad_to  0x800CE1D4
ftCo_800CE1D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        no_item_to 9f
        take_fire_flag 9f
        held_point it_8028E774, 0x10, 0x1C
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     1f
        effect  1029, 0x1C
        sound   0xE6
        b       9f
1:      lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        addi    %r4, %r1, 0x1C
        bl      it_8028E79C
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x24(%r1)
        li      %r3, 1073
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, one(%r2)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 0xE4
        beq     2f
        li      %r4, 0xE5
2:      mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
9:      lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        pad_to  0x800CE3E0
ftCo_800CE3E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        common_data
        lfs     %f0, 0x5A8(%r3)
        stfs    %f0, 0x2340(%r31)
        common_data
        lfs     %f0, 0x5AC(%r3)
        stfs    %f0, 0x2344(%r31)
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
        stw     %r0, 0x234C(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2350(%r31)
        stw     %r0, 0x2354(%r31)
        mr      %r3, %r30
        li      %r4, 152
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lis     %r3, 0x800C
        ori     %r3, %r3, 0xE650
        stw     %r3, 0x21BC(%r31)
        lis     %r3, 0x800C
        ori     %r3, %r3, 0xE620
        stw     %r3, 0x21DC(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x800CE528
ft_800CE528:
        switch_head ftCommon_8007D7FC
        li      %r4, 152
        switch_tail 0x0C4C5880, 0, 0x800CE650, 0x800CE620

        pad_to  0x800CE5A0
ft_800CE5A0:
        switch_head ftCommon_8007D5D4
        li      %r4, 153
        switch_tail 0x0C4C5880, 1, 0x800CE650, 0x800CE620

        pad_to  0x800CE650
ftCo_800CE650:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -224(%r1)
        stmw    %r30, 216(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        no_item_to 99f
        # release and press tracking
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x100
        bne     1f
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
1:      lfs     %f1, 0x2350(%r31)
        common_data
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, one(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r31)
2:      lfs     %f1, 0x2350(%r31)
        common_data
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x100
        beq     3f
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2350(%r31)
        # start request
3:      take_fire_flag 50f
        li      %r0, 1
        stw     %r0, 0x2354(%r31)
        stream_effect 0xA0, 0x94, 0x90, 0x84
        flame_shot 0x78, 0x6C
        count
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        bne     8f
        part_effect 1021, 0xC4, 0xB4
        shot_position 0xB8, 0xC4
        effect  1011, 0xC4
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
8:      mr      %r3, %r30
        lfs     %f1, zero(%r2)
        bl      ftAnim_SetAnimRate
50:     lwz     %r0, 0x2354(%r31)
        cmpwi   %r0, 1
        bne     99f
        timer   0x2344
        bne     60f
        common_data
        lfs     %f0, 0x5AC(%r3)
        stfs    %f0, 0x2344(%r31)
        stream_effect 0x58, 0x4C, 0x48, 0x3C
60:     timer   0x2340
        bne     70f
        common_data
        lfs     %f0, 0x5A8(%r3)
        stfs    %f0, 0x2340(%r31)
        flame_shot 0x30, 0x24
        count
        # stop
70:     common_data
        lwz     %r4, 0x2348(%r31)
        lwz     %r0, 0x5A4(%r3)
        cmpw    %r4, %r0
        blt     99f
        lwz     %r0, 0x234C(%r31)
        cmplwi  %r0, 0
        beq     99f
        lfs     %f1, 0x2350(%r31)
        common_data
        lfs     %f0, 0x5B0(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     99f
        li      %r0, 0
        stw     %r0, 0x2354(%r31)
        mr      %r3, %r30
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007ECD4
99:     lwz     %r0, 228(%r1)
        lmw     %r30, 216(%r1)
        addi    %r1, %r1, 224
        mtlr    %r0
        blr

        .if     (. - start) > (0x800CEAF0 - BASE)
        .error  "the stream runs past its end"
        .endif
