# Tarsk's up special at the guest addresses of its functions, written from
# their steps: the rope timeline and the making of the rope, and the
# animation callbacks of the start, throw and follow states (both twins of
# each). The callees are the test's stand-ins.
        .text
        .globl  ftTk_SpecialS_80120FE0, ftTk_SpecialS_801210C8
        .globl  ftTk_SpecialHiStart_0_Anim, ftTk_SpecialAirHiStart_0_Anim
        .globl  ftTk_SpecialHiThrow_0_Anim, ftTk_SpecialAirHiThrow_0_Anim
        .globl  ftTk_SpecialHiThrow2_Anim, ftTk_SpecialAirHiThrow2_Anim
        .set    BASE, 0x80120FE0

        # A frame of \size bytes with r28-r31 saved at its top.
        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r28, \size-16(%r1)
        .endm

        .macro  leave size
        lmw     %r28, \size-16(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # r29 = the GObj (r3), r31 = its Fighter.
        .macro  fighter
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        # The frame counter counted up (r4 = its old value) and the rope
        # timeline run; r30 = the GObj, \fp = the Fighter.
        .macro  rope_step gobj, fp
        lwz     %r4, 0x2340(\fp)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(\fp)
        mr      %r3, \gobj
        bl      ftTk_SpecialS_80120FE0
        .endm

ftTk_SpecialS_80120FE0:
        enter   0x30
        fighter
        lwz     %r4, 0x2340(%r31)
        cmpwi   %r4, 8
        ble     5f
        cmpwi   %r4, 83
        bgt     5f
        lwz     %r5, 0x2238(%r31)
        cmpwi   %r5, 0
        beq     9f                      # r3 still holds the GObj
        lwz     %r6, 0x2C(%r5)
        lwz     %r6, 0xC4(%r6)
        lwz     %r6, 4(%r6)
        lwz     %r7, 0x18(%r6)
        lwz     %r8, 0x1C(%r6)
        lwz     %r9, 0x20(%r6)
        mr      %r3, %r5
        cmpw    %r4, %r7
        bne     1f
        bl      it_802C3950
        b       3f
1:      cmpw    %r4, %r8
        bne     2f
        bl      it_802C3810
        b       3f
2:      cmpw    %r4, %r9
        bne     3f
        bl      it_802C3864
3:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 83
        bne     4f
        lwz     %r3, 0x2238(%r31)
        bl      it_802C2750
4:      li      %r3, 0
        b       9f
5:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 8
        bne     4b
        mr      %r3, %r29
        bl      ftTk_SpecialS_801210C8
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 0
        bne     4b
        mr      %r3, %r29
        bl      ft_8008A2BC
        li      %r3, 1
9:      leave   0x30

        .org    0x801210C8 - BASE
ftTk_SpecialS_801210C8:
        enter   0x28
        fighter
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1D0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        mr      %r3, %r29
        addi    %r4, %r1, 0x10
        lwz     %r5, 0x10(%r31)
        lfs     %f1, 0x2C(%r31)
        bl      it_802C27D4
        stw     %r3, 0x2238(%r31)
        lwz     %r0, 0x2238(%r31)
        stw     %r0, 0x1984(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 0
        beq     1f
        lis     %r3, 0x8011
        ori     %r3, %r3, 0xF060
        stw     %r3, 0x21E8(%r31)
        stw     %r3, 0x21DC(%r31)
1:      leave   0x28

        # The start states' animation: the throw offer, the end, the rope.
        .macro  start_anim refusal, end
        enter   0x58
        fighter
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        lbz     %r3, 0xC(%r31)
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmpwi   %r3, 0
        beq     1f
        mr      %r28, %r3
        lwz     %r4, 0x2C(%r28)
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0xB0(%r4)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0xB4(%r31)
        lfs     %f0, 0xB4(%r4)
        fsubs   %f2, %f2, %f0
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        bl      sqrtf__Ff
        lfs     %f0, 0x7C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        mr      %r3, %r28
        bl      ftWv_Init_8012300C
        cmpwi   %r3, 1
        bne     1f
        lbz     %r0, 0x2222(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r31)
        b       2f
1:      mr      %r3, %r29
        bl      \refusal
        b       3f
2:      mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r29
        bl      \end
        b       3f
4:      rope_step %r29, %r31
3:      leave   0x58
        .endm

        .org    0x801212C4 - BASE
ftTk_SpecialHiStart_0_Anim:
        start_anim ftTk_SpecialHi_80122098, ftTk_SpecialHi_80121DA0

        .org    0x801213CC - BASE
ftTk_SpecialAirHiStart_0_Anim:
        start_anim ftTk_SpecialHi_801220D4, ftTk_SpecialHi_80121DD8

        # The air twins' end: the special fall with the attributes'
        # landing values.
        .macro  special_fall
        lwz     %r7, 0x2D4(%r31)
        lfs     %f1, 0x74(%r7)
        lfs     %f2, 0x78(%r7)
        mr      %r3, %r29
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        bl      ftCo_80096900
        .endm

        # The throw states' animation: the end action, then the follow
        # signal or the rope.
        .macro  throw_anim size, air
        enter   \size
        fighter
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        .if \air
        special_fall
        .else
        mr      %r3, %r29
        bl      ft_8008A2BC
        .endif
1:      lwz     %r31, 0x2C(%r29)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        lbz     %r3, 0xC(%r31)
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmpwi   %r3, 0
        beq     2f
        bl      ftWv_Init_8012309C
        cmpwi   %r3, 1
        bne     2f
        mr      %r3, %r29
        bl      ftTk_SpecialHi_8012280C
        b       3f
2:      rope_step %r29, %r31
3:      leave   \size
        .endm

        .org    0x80121944 - BASE
ftTk_SpecialHiThrow_0_Anim:
        throw_anim 0x48, 0

        .org    0x801219F4 - BASE
ftTk_SpecialAirHiThrow_0_Anim:
        throw_anim 0x50, 1

        # The follow states' animation: the end action, or else the rope.
        # The ground twin saves only r31 (the GObj) to fit its guest size.
        .org    0x801223B8 - BASE
ftTk_SpecialHiThrow2_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        beq     1f
        lwz     %r5, 0x2C(%r31)
        rope_step %r31, %r5
        b       2f
1:      mr      %r3, %r31
        bl      ft_8008A2BC
2:      lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr

        .org    0x80122410 - BASE
ftTk_SpecialAirHiThrow2_Anim:
        enter   0x28
        fighter
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        special_fall
        b       2f
1:      rope_step %r29, %r31
2:      leave   0x28
