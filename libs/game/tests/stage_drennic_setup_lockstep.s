# The ship stage's event spawner, stage set-up and light-flag pass at their
# guest addresses, written from their steps; callees (the creation function
# among them) are host stand-ins and the constants lie after the code.
        .text
        .set    BASE, 0x8020362C
base:
        .macro  to addr
        .if     (. - base) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - base)) / 4
        blr
        .endr
        .endm
        .macro  la reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  lconst op, freg, label
        lis     %r12, \label@ha
        \op     \freg, \label@l(%r12)
        .endm
        # yakumono_param (0x804D6A30) from r13
        .macro  param reg
        lwz     \reg, -0x4C70(%r13)
        .endm
        # r3 := the ranged draw between the parameter singles at \a and \b
        .macro  ranged a, b
        param   %r3
        lfs     %f0, \a(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 80(%r1)
        lwz     %r4, 84(%r1)
        param   %r3
        lfs     %f0, \b(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 88(%r1)
        lwz     %r5, 92(%r1)
        cmpw    %r4, %r5
        bge     1f
        subf    %r3, %r4, %r5
        mr      %r28, %r4
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       3f
1:      ble     2f
        subf    %r3, %r5, %r4
        mr      %r28, %r5
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       3f
2:      mr      %r3, %r5
3:
        .endm
        # repeat r31 := TUL_Randi(\n) + \base while it is one of the kinds
        # at \count slots' entries (1: slot 0 only, 3: all three)
        .macro  new_kind n, base, count
1:      li      %r3, \n
        bl      TUL_Randi
        addi    %r31, %r3, \base
        la      %r3, 0x803E5374
        lwz     %r0, 0(%r3)
        cmpw    %r31, %r0
        beq     1b
        .if     \count == 3
        lwz     %r0, 4(%r3)
        cmpw    %r31, %r0
        beq     1b
        lwz     %r0, 8(%r3)
        cmpw    %r31, %r0
        beq     1b
        .endif
        .endm
        # TUL_ForeachAnim(\reg, \type, 0xFFFF, TUL_AObjSetFlags, 3, 0x20000000)
        .macro  mark reg, type
        mr      %r3, \reg
        li      %r4, \type
        li      %r5, 0
        ori     %r5, %r5, 0xFFFF
        la      %r6, 0x8036401C
        li      %r7, 3
        lis     %r8, 0x2000
        crclr   6
        bl      TUL_ForeachAnim
        .endm

# The spawner: r31 the new kind, r30 the set or the busy slot, r29 and r28
# by step.
        .globl  grDrennic_8020362C
grDrennic_8020362C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        la      %r3, 0x804D6A40
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 0
        bne     .Lbusy
        la      %r3, 0x803E5368
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 0
        beq     .Lcount
        ranged  8, 12
        la      %r4, 0x804D6A38
        stw     %r3, 0(%r4)
        b       .Lout
.Lcount:
        la      %r3, 0x804D6A38
        lwz     %r4, 0(%r3)
        addi    %r4, %r4, -1
        stw     %r4, 0(%r3)
        cmpwi   %r4, 0
        bgt     .Lout
        li      %r3, 7
        bl      Ground_GetMapGObj
        lwz     %r29, 44(%r3)
        lbz     %r0, 0xE0(%r29)
        andi.   %r0, %r0, 0xE0
        bne     .Lout
        lbz     %r0, 0xE0(%r29)
        andi.   %r0, %r0, 0x1C
        beq     .Lany
        new_kind 4, 1, 1
        b       .Lset
.Lany:  new_kind 11, 1, 1
.Lset:  li      %r30, 1
        la      %r3, 0x803E5380
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 4
        beq     2f
        bl      TUL_Randf
        param   %r3
        lfs     %f0, 0x10(%r3)
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        li      %r30, 4
2:      la      %r3, 0x804D6A34
        li      %r0, 0
        stw     %r0, 0(%r3)
        la      %r3, 0x803E5374
        stw     %r31, 0(%r3)
        la      %r3, 0x803E5380
        stw     %r30, 0(%r3)
        li      %r3, 2
        bl      grDrennic_80203EAC
        la      %r4, 0x804D6A34
        lwz     %r0, 0(%r4)
        slwi    %r0, %r0, 2
        la      %r4, 0x803E5368
        stwx    %r3, %r4, %r0
        b       .Lout
.Lbusy: la      %r3, 0x803E5368
        li      %r30, 0
3:      slwi    %r0, %r30, 2
        lwzx    %r0, %r3, %r0
        cmpwi   %r0, 0
        beq     4f
        addi    %r30, %r30, 1
        cmpwi   %r30, 3
        blt     3b
        li      %r0, 10
        la      %r3, 0x804D6A38
        stw     %r0, 0(%r3)
        b       .Lout
4:      la      %r3, 0x804D6A38
        lwz     %r4, 0(%r3)
        addi    %r4, %r4, -1
        stw     %r4, 0(%r3)
        cmpwi   %r4, 0
        bgt     .Lout
        li      %r29, 0
        li      %r28, 0
5:      cmpw    %r28, %r30
        beq     6f
        slwi    %r0, %r28, 2
        la      %r3, 0x803E5374
        lwzx    %r4, %r3, %r0
        addi    %r4, %r4, -1
        cmplwi  %r4, 7
        bge     6f
        la      %r3, 0x803E5368
        lwzx    %r0, %r3, %r0
        cmpwi   %r0, 0
        beq     6f
        li      %r29, 1
6:      addi    %r28, %r28, 1
        cmpwi   %r28, 3
        blt     5b
        cmpwi   %r29, 0
        bne     .Lconflict
        new_kind 11, 1, 3
        b       .Lstore
.Lconflict:
        li      %r3, 7
        bl      Ground_GetMapGObj
        lwz     %r29, 44(%r3)
        lbz     %r0, 0xE0(%r29)
        andi.   %r0, %r0, 0xFC
        bne     .Lout
        new_kind 4, 8, 3
.Lstore:
        la      %r3, 0x804D6A34
        stw     %r30, 0(%r3)
        slwi    %r0, %r30, 2
        la      %r3, 0x803E5374
        stwx    %r31, %r3, %r0
        addi    %r4, %r30, 1
        la      %r3, 0x803E5380
        stwx    %r4, %r3, %r0
        li      %r3, 2
        bl      grDrennic_80203EAC
        la      %r4, 0x804D6A34
        lwz     %r0, 0(%r4)
        slwi    %r0, %r0, 2
        la      %r4, 0x803E5368
        stwx    %r3, %r4, %r0
.Lout:  lwz     %r0, 108(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        to      0x80203B18
# The stage set-up: r31 map object 0, r30 a light, r28 a draw's lower bound.
        .globl  grDrennic_80203B18
grDrennic_80203B18:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r28, 52(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, -0x4C70(%r13)
        li      %r3, 4
        bl      grDrennic_80203EAC
        la      %r3, 0x8049E754
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        ori     %r0, %r0, 0x04
        stb     %r0, 0(%r3)
        li      %r3, 0
        bl      grDrennic_80203EAC
        mr      %r31, %r3
        li      %r0, 0
        la      %r3, 0x803E5368
        .irp    s, 0, 4, 8
        stw     %r0, \s(%r3)
        stw     %r0, 12+\s(%r3)
        stw     %r0, 24+\s(%r3)
        .endr
        bl      Stage_80225194
        li      %r0, 0
        cmpwi   %r3, 233
        bne     1f
        li      %r0, 1
1:      la      %r4, 0x804D6A40
        stw     %r0, 0(%r4)
        cmpwi   %r3, 233
        bne     2f
        li      %r3, 120
        b       4f
2:      ranged  0, 4
4:      la      %r4, 0x804D6A38
        stw     %r3, 0(%r4)
        li      %r3, 5
        bl      grDrennic_80203EAC
        lwz     %r4, 44(%r3)
        stw     %r31, 0xC4(%r4)
        li      %r3, 9
        bl      grDrennic_80203EAC
        li      %r3, 7
        bl      grDrennic_80203EAC
        li      %r4, 7
        li      %r5, 0
        bl      grAnime_801C8138
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        .irp    x, k_minus_one, k_one
        lis     %r12, k_third@ha
        lfs     %f0, \x@l(%r12)
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, k_one@l(%r12)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, k_minus_one@l(%r12)
        stfs    %f0, 0x24(%r1)
        addi    %r3, %r1, 0x1C
        li      %r4, -1
        lfs     %f1, k_one@l(%r12)
        lfs     %f2, k_zero@l(%r12)
        lfd     %f3, k_third@l(%r12)
        lfs     %f5, k_ten_thousand@l(%r12)
        lfs     %f7, k_minus_hundred_thousand@l(%r12)
        .ifc    \x, k_minus_one
        lfs     %f4, k_minus_hundred_thousand@l(%r12)
        lfs     %f6, k_zero@l(%r12)
        .else
        lfs     %f4, k_zero@l(%r12)
        lfs     %f6, k_hundred_thousand@l(%r12)
        .endif
        bl      lb_80011A50
        .endr
        li      %r3, 3
        bl      mpLib_80057BC0
        li      %r3, 4
        bl      mpLib_80057BC0
        bl      Ground_801C498C
        cmpwi   %r3, 0
        beq     .Lsout
        lwz     %r30, 40(%r3)
5:      cmpwi   %r30, 0
        beq     .Lsout
        lwz     %r3, 0x48(%r30)
        cmpwi   %r3, 0
        beq     6f
        lwz     %r3, 0x48(%r30)
        lis     %r4, 0x2000
        bl      TUL_AObjSetFlags
6:      lwz     %r3, 0x18(%r30)
        cmpwi   %r3, 0
        beq     7f
        lwz     %r3, 0x18(%r30)
        mark    %r3, 12
7:      lwz     %r3, 0x1C(%r30)
        cmpwi   %r3, 0
        beq     8f
        lwz     %r3, 0x1C(%r30)
        mark    %r3, 12
8:      lwz     %r30, 0x0C(%r30)
        b       5b
.Lsout: lwz     %r0, 100(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r28, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        to      0x80203DD0
# The light-flag pass: r30 a GObj of process link 3, r31 a light.
        .globl  grDrennic_80203DD0
grDrennic_80203DD0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        la      %r3, 0x804D782C
        lwz     %r3, 0(%r3)
        lwz     %r30, 12(%r3)
1:      cmpwi   %r30, 0
        beq     .Llout
        lhz     %r0, 0(%r30)
        cmplwi  %r0, 12
        bne     3f
        lwz     %r31, 40(%r30)
2:      cmpwi   %r31, 0
        beq     .Llout
        mark    %r31, 7
        lwz     %r31, 0x0C(%r31)
        b       2b
3:      lwz     %r30, 8(%r30)
        b       1b
.Llout: lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        to      0x80203E80
        # at an 8-byte address; the section itself starts 4 bytes past one
k_third:                  .long   0x3FF0C152, 0x40000000
k_zero:                   .long   0x00000000
k_one:                    .long   0x3F800000
k_minus_one:              .long   0xBF800000
k_ten_thousand:           .long   0x461C4000
k_hundred_thousand:       .long   0x47C35000
k_minus_hundred_thousand: .long   0xC7C35000
