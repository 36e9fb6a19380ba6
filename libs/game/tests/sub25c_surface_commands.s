# The surface sound and effect commands from their steps: r3 GObj, r4
# CommandState. s = the 120-byte frame: vectors at s+12 and s+24, the
# assembled command at s+36, its CommandState at s+48 (pointer at s+56), the
# reports at s+84 (effect), s+88 (flag), s+92 (sound). 0.0 is at 0x80520014.
        .include "sub25c_command_fields.inc"
        .macro  ask service
        mr      %r3, %r29
        addi    %r4, %r1, 92
        addi    %r5, %r1, 88
        addi    %r6, %r1, 84
        bl      \service
        .endm
        .macro  local_sound
        addi    %r0, %r1, 36
        stw     %r0, 56(%r1)
        lwz     %r12, 8(%r30)
        lwz     %r0, 0(%r12)
        stw     %r0, 36(%r1)
        lwz     %r0, 92(%r1)
        stw     %r0, 40(%r1)
        lwz     %r12, 8(%r30)
        lwz     %r0, 8(%r12)
        stw     %r0, 44(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 48
        bl      ftAction_80071B50
        .endm
        .macro  zero_vectors
        lis     %r7, 0x8052
        lfs     %f0, 0x14(%r7)
        .irp    o, 32, 20, 28, 16, 24, 12
        stfs    %f0, \o(%r1)
        .endr
        .endm
        .macro  leave
        lmw     %r28, 104(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
        .endm
        .macro  enter
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stmw    %r28, 104(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 88(%r1)
        .endm
        .text
        .globl  ftAction_80072CD8
ftAction_80072CD8:
        enter
        ask     ft_80084BFC
        cmplwi  %r3, 0
        beq     .Lflag
        lwz     %r0, 92(%r1)
        cmpwi   %r0, -1
        beq     .Leffect
        local_sound
.Leffect:
        lwz     %r0, 84(%r1)
        cmpwi   %r0, -1
        beq     .Lflag
        zero_vectors
        lwz     %r5, 0x10C(%r31)
        lwz     %r5, 8(%r5)
        lwz     %r12, 8(%r30)
        lwz     %r0, 0(%r12)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     1f
        lbz     %r5, 0x14(%r5)
        b       2f
1:      lbz     %r5, 0x13(%r5)
2:      mr      %r3, %r29
        lwz     %r4, 84(%r1)
        li      %r6, 0
        li      %r7, 0
        addi    %r8, %r1, 24
        addi    %r9, %r1, 12
        fmr     %f1, %f0
        bl      ftCo_8009F834
.Lflag: lwz     %r0, 88(%r1)
        cmplwi  %r0, 0
        beq     3f
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftAction_80071B50
        b       4f
3:      step
        step
        step
4:      leave
        .fill   (0x80072E24 - 0x80072CD8 - (. - ftAction_80072CD8)) / 4, 4, 0x4E800020
        .org    0x80072E24 - 0x80072CD8
ftAction_80072E24:
        skip    3

        .globl  ftAction_80072E4C
ftAction_80072E4C:
        enter
        li      %r0, -1
        stw     %r0, 84(%r1)
        lwz     %r12, 8(%r30)
        lbz     %r28, 1(%r12)
        ask     ft_80084C38
        rlwinm. %r0, %r28, 0, 31, 31
        bne     .Lfallback
        cmplwi  %r3, 0
        beq     .Lfallback
        lwz     %r0, 92(%r1)
        cmpwi   %r0, -1
        beq     .Lfallback
        local_sound
.Lfallback:
        lwz     %r0, 84(%r1)
        cmpwi   %r0, -1
        bne     1f
        lwz     %r12, 8(%r30)
        lhz     %r0, 2(%r12)
        stw     %r0, 84(%r1)
1:      zero_vectors
        mr      %r3, %r29
        lwz     %r4, 84(%r1)
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        addi    %r8, %r1, 24
        addi    %r9, %r1, 12
        fmr     %f1, %f0
        bl      ftCo_8009F834
        lwz     %r0, 88(%r1)
        cmplwi  %r0, 0
        beq     .Lsteps
        mr      %r3, %r31
        li      %r4, 70
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        rlwinm. %r0, %r28, 0, 31, 31
        bne     .Lsteps
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftAction_80071B50
.Lsteps:
        rlwinm. %r0, %r28, 0, 31, 31
        bne     2f
        lwz     %r0, 88(%r1)
        cmplwi  %r0, 0
        bne     .Lrumble
2:      step
        step
        step
.Lrumble:
        mr      %r3, %r31
        li      %r4, 22
        li      %r5, 0
        bl      ftCommon_8007EBAC
        leave
        .fill   (0x80072FE0 - 0x80072CD8 - (. - ftAction_80072CD8)) / 4, 4, 0x4E800020
        .org    0x80072FE0 - 0x80072CD8
