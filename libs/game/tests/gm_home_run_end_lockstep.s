# The home-run contest's result in saved units, its best table's load and
# save, and its end process, as their steps give them, at their guest
# addresses. Callees are host stand-ins.
        .text
        .globl  gm_80180AE4
        .globl  gm_80180B18
        .globl  gm_80180BA0
        .globl  fn_80181598
        .set    BASE, 0x80180AE4
        .set    NO_RESULT_WAIT, 0x65D8 - 0xB6A0 # from r13
        .set    SETTLE_WAIT, 0x0C               # from r31, the state record
        .set    KIND, 0x04
        .set    KIND_BYTE, 0x07
        .set    PORT, 0x10
        .set    BEST, 0x14
        .set    VALUE, 0x80

        # r3 := the contest port's pad word, CR0 from its bit 0x100.
        .macro  pad_bit
        lbz     %r4, PORT(%r31)
        mulli   %r4, %r4, 68
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x20BC
        add     %r5, %r5, %r4
        lwz     %r3, 8(%r5)
        andi.   %r0, %r3, 0x100
        .endm

gm_80180AE4:
        lis     %r3, 0x8047
        lwz     %r3, 0x2EC8(%r3)
        mulli   %r3, %r3, 10
        blr

        .org    0x80180B18 - BASE
gm_80180B18:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        li      %r31, 0
        lis     %r30, 0x8047
        addi    %r30, %r30, 0x2E5C
1:      mr      %r3, %r31
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015D06C
        lwz     %r29, 0(%r3)
        mr      %r3, %r31
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        li      %r0, 10
        divwu   %r29, %r29, %r0
        slwi    %r3, %r3, 2
        stwx    %r29, %r30, %r3
        addi    %r31, %r31, 1
        cmpwi   %r31, 27
        blt     1b
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80180BA0 - BASE
gm_80180BA0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        li      %r31, 0
        lis     %r30, 0x8047
        addi    %r30, %r30, 0x2E5C
1:      mr      %r3, %r31
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        slwi    %r3, %r3, 2
        lwzx    %r29, %r30, %r3
        mr      %r3, %r31
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015D06C
        mulli   %r0, %r29, 10
        stw     %r0, 0(%r3)
        addi    %r31, %r31, 1
        cmpwi   %r31, 27
        blt     1b
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80181598 - BASE
fn_80181598:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        bl      gm_801A4624
        cmpwi   %r3, 0
        bne     .Lend
        lis     %r31, 0x8047
        addi    %r31, %r31, 0x2E48
        lbz     %r0, 0(%r31)
        clrlwi  %r3, %r0, 30
        cmpwi   %r3, 1
        beq     .Lsounds
        cmpwi   %r3, 0
        beq     .Lsettled
        b       .Lwait
.Lsounds:
        li      %r3, 192
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r3, 328
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lbz     %r0, 0(%r31)
        li      %r3, 2
        rlwimi  %r0, %r3, 0, 30, 31
        stb     %r0, 0(%r31)
.Lwait:
        lwz     %r3, NO_RESULT_WAIT(%r13)
        addi    %r3, %r3, 1
        stw     %r3, NO_RESULT_WAIT(%r13)
        cmpwi   %r3, 239
        bgt     .Lfinish
        cmpwi   %r3, 61
        blt     .Lsettled
        pad_bit
        bne     .Lfinish
.Lsettled:
        lbz     %r0, 0(%r31)
        rlwinm. %r3, %r0, 30, 30, 31
        beq     .Lend
        clrlwi  %r3, %r0, 30
        cmpwi   %r3, 0
        beq     1f
        cmpwi   %r3, 3
        bne     .Lend
1:      lwz     %r3, SETTLE_WAIT(%r31)
        addi    %r3, %r3, 1
        stw     %r3, SETTLE_WAIT(%r31)
        cmplwi  %r3, 61
        blt     .Lend
        cmplwi  %r3, 239
        bgt     2f
        pad_bit
        beq     .Lend
2:      lbz     %r3, KIND_BYTE(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        slwi    %r3, %r3, 2
        add     %r4, %r31, %r3
        lwz     %r0, BEST(%r4)
        lwz     %r30, VALUE(%r31)
        cmpw    %r0, %r30
        bge     .Lfinish
        lwz     %r3, KIND(%r31)
        clrlwi  %r3, %r3, 24
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        slwi    %r3, %r3, 2
        add     %r3, %r31, %r3
        stw     %r30, BEST(%r3)
.Lfinish:
        bl      gm_8016B328
.Lend:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
