# The CPU mode dispatcher at its guest address: r30 the fighter, r31 its CPU
# block, r29 the floor line under test, r28 a flag; the mode blocks at the
# addresses the mode table holds, each ending at the list's close; a table
# word outside the function is left to as a tail jump, the frame closed
# first.
        .globl  ftCo_800B2790
        .text
        .macro  push byte
        mr      %r3, %r30
        li      %r4, \byte
        bl      ftCo_800B463C
        .endm
        .macro  push2 command, argument
        mr      %r3, %r30
        li      %r4, \command
        li      %r5, \argument
        bl      ftCo_800B46B8
        .endm
        .macro  routine fn
        mr      %r3, %r30
        bl      \fn
        b       close
        .endm
        .macro  resume_mode
        lwz     %r0, 0x1C(%r31)
        stw     %r0, 0x18(%r31)
        .endm
        .macro  stage_test fn
        mr      %r3, %r29
        bl      \fn
        cmpwi   %r3, 0
        .endm

ftCo_800B2790:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stmw    %r28, 0x28(%r1)
        mr      %r30, %r3
        addi    %r31, %r3, 0x1A88
        lwz     %r0, 0x450(%r31)
        cmplwi  %r0, 0
        bne     exit
        lwz     %r0, 0x44C(%r31)
        cmplwi  %r0, 0
        bne     exit
        lwz     %r4, 0x80(%r31)
        li      %r28, 0
        addi    %r0, %r4, 1
        stw     %r0, 0x80(%r31)
        lbz     %r0, 0xF8(%r31)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xF8(%r31)
        bl      ftCo_800B462C           # r3 still the fighter
        mr      %r3, %r30
        bl      ftCo_800ADC28
        lwz     %r0, 0x18(%r31)
        cmplwi  %r0, 19
        bgt     mode_default
        lis     %r3, CpuModeTable@ha
        addi    %r3, %r3, CpuModeTable@l
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        # r12: the word's offset into the function's 0x36C bytes (0x800B2790
        # is 0x800B << 16 | 0x2790; another high half leaves it far above).
        xoris   %r12, %r0, 0x800B
        addi    %r12, %r12, -0x2790
        cmplwi  %r12, 0x36C
        bge     leave
        bctr

        .org    0x8C
        routine ftCo_800ABA34
        routine ftCo_800B658C
        routine ftCo_800B9020

        # 0x800B2840: the stage-line block
        mr      %r3, %r30
        bl      ftCo_800A8DE4
        lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 0
        bne     2f
        lwz     %r29, 0x83C(%r30)
        stage_test grTremlow_801EF844
        bne     1f
        stage_test grBramwick1_801FCAAC
        bne     1f
        stage_test grPelvorn_801E2D90
        bne     1f
        stage_test grDrennic_80206D10
        beq     2f
1:      li      %r28, 1
        cmpwi   %r28, 0
        beq     2f
        mr      %r3, %r30
        bl      ftCo_800A0148
        b       close
2:      lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 0
        bne     3f
        resume_mode
        push    0x7F
        li      %r3, 0
        lbz     %r0, 0xFA(%r31)
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0xFA(%r31)
        b       close
3:      mr      %r3, %r30
        bl      ftCo_800A9904
        b       close

        .org    0x174
        routine ftCo_800AC7D4
        routine ftCo_800ACB44
        routine ftCo_800BA9A0
        routine ftCo_800B7180
        routine ftCo_800B683C
        routine ftCo_800ACD5C
        routine ftCo_800AD42C
        routine ftCo_800AD54C

        # 0x800B2964: the item-pickup block
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     1f
        resume_mode
        push    0x7F
        b       close
1:      push2   0x80, 0
        push2   0x81, 0
        push    0x02
        push2   0x8E, 1
        push    0x01
        push2   0x8E, 1
        push    0x02
        push    0x7F
        resume_mode
        b       close

        .org    0x274
        routine ftCo_800AD7FC
        routine ftCo_800ABBA8
        routine ftCo_800AC30C
        routine ftCo_800AC434

        # 0x800B2A34: the state-hold block
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 0x131
        bne     1f
        li      %r28, 1
        b       2f
1:      cmpwi   %r0, 0x132
        bne     2f
        li      %r28, 2
2:      cmpwi   %r28, 0
        beq     3f
        push2   0x80, 0
        push2   0x81, 0
        push    0x7F
        b       close
3:      resume_mode
        push    0x7F
        b       close

        .org    0x314
        routine ftCo_800AC5A0

        # 0x800B2AB0: a reset list
        mr      %r3, %r30
        bl      ftCo_800B4A78
        push    0x7F
        b       close

        .org    0x338
mode_default:
        push    0x7F
close:  mr      %r3, %r30
        bl      ftCo_800B49F4
exit:   li      %r12, 0
        # r12 0 returns; otherwise it is the offset of a table word outside
        # the function (never 0), on to which the closed frame jumps.
leave:  lwz     %r0, 0x3C(%r1)
        lmw     %r28, 0x28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        cmplwi  %r12, 0
        beqlr
        bctr
