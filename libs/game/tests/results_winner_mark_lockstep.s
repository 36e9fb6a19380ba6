# The results winner mark's set-up as guest code at its guest address,
# written from its steps (the same guest calls with the same arguments, the
# same stores), for the lockstep tests of its port. The constants 0.0, 1.0
# and the integer-to-single double come from the test's pool; callees are
# linked by address.

        .set    STATE, 0x8046DBE8       # ResultsState
        .set    POOL, 0x80B7D000        # singles 0.0, 1.0, then the double 2^52

        .globl  fn_80176F60

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm
        .macro  lfsp freg, at
        lis     %r12, POOL@ha
        lfs     \freg, POOL@l + \at(%r12)
        .endm

# r31 = the state, r30 = the match, r29 = the mark's model set, r28 = the
# GObj, r27 = the root joint, r26 = the material's animation; the badge
# positions at r1 + 8, the conversion pair at r1 + 56.
        .section .t_mark, "ax"
fn_80176F60:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stmw    %r26, 64(%r1)
        la      %r31, STATE
        lwz     %r30, 0x94(%r31)
        lwz     %r12, 0x14(%r31)
        lwz     %r12, 0(%r12)
        lwz     %r29, 0(%r12)
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r28, %r3
        lwz     %r3, 0(%r29)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        mr      %r3, %r28
        lis     %r4, 0x804D7849@ha
        lbz     %r4, 0x804D7849@l(%r4)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r28
        la      %r4, 0x80175038
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r27
        li      %r4, 0
        mr      %r5, %r29
        bl      lb_8000C0E8
        mr      %r3, %r27
        lfsp    %f1, 0
        bl      TUL_JObjReqAnimAll
        lbz     %r0, 0x06(%r31)
        mulli   %r0, %r0, 168
        add     %r12, %r30, %r0
        lbz     %r4, 0x58 + 1(%r12)
        lbz     %r11, 0x04(%r30)
        subi    %r11, %r11, 7
        cmplwi  %r11, 1
        li      %r5, 0
        bgt     2f
        li      %r5, 1
2:      mr      %r3, %r27
        bl      fn_80176BF0
        stw     %r3, 0x20(%r31)
        lwz     %r12, 0x18(%r3)
        lwz     %r12, 0x08(%r12)
        lwz     %r26, 0x14(%r12)
        lbz     %r3, 0x06(%r31)
        bl      Player_GetTeam
        clrlwi  %r4, %r3, 24
        lbz     %r3, 0x06(%r31)
        lbz     %r0, 0x06(%r30)
        xori    %r0, %r0, 1
        cntlzw  %r0, %r0
        srwi    %r5, %r0, 5
        lbz     %r0, 0x04(%r31)
        mulli   %r0, %r0, 168
        add     %r12, %r30, %r0
        lbz     %r6, 0x58(%r12)
        bl      gm_80160854
        clrlwi  %r3, %r3, 24
        lis     %r0, 0x4330
        stw     %r0, 56(%r1)
        stw     %r3, 60(%r1)
        lfd     %f0, 56(%r1)
        lis     %r12, POOL@ha
        lfd     %f2, POOL@l + 8(%r12)
        fsubs   %f0, %f0, %f2
        lfs     %f2, POOL@l + 4(%r12)
        fadds   %f1, %f2, %f0
        mr      %r3, %r26
        bl      TUL_AObjSetCurrentFrame
        mr      %r3, %r26
        lfsp    %f1, 0
        bl      TUL_AObjSetRate
        lwz     %r3, 0x20(%r31)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        bl      TUL_MObjAnim
        mr      %r3, %r26
        lfsp    %f1, 0
        bl      TUL_AObjSetCurrentFrame
        mr      %r3, %r26
        lfsp    %f1, 4
        bl      TUL_AObjSetRate
        .irp    part, 4, 5, 6
        lwz     %r3, 0x20(%r31)
        li      %r4, \part
        li      %r5, 128
        bl      mn_8022F3D8
        .endr
        mr      %r3, %r28
        la      %r4, 0x80176BCC
        li      %r5, 0
        bl      TUL_GObj_SetupProc
# The badge positions: r29 = child, r28 = destination, the count in ctr.
        li      %r29, 0
        cmpwi   %r27, 0
        beq     4f
        lwz     %r29, 0x10(%r27)
4:      addi    %r28, %r1, 8
        li      %r0, 4
        mtctr   %r0
5:      cmpwi   %r29, 0
        bne     6f
        la      %r3, 0x804D3FB4
        li      %r4, 979
        la      %r5, 0x804D3FBC
        bl      __assert
6:      cmpwi   %r28, 0
        bne     7f
        la      %r3, 0x804D3FB4
        li      %r4, 980
        la      %r5, 0x803D69F8
        bl      __assert
7:      lwz     %r0, 0x38(%r29)
        stw     %r0, 0(%r28)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 4(%r28)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 8(%r28)
        cmpwi   %r29, 0
        beq     8f
        lwz     %r29, 0x08(%r29)
8:      addi    %r28, %r28, 12
        bdnz    5b
        addi    %r3, %r1, 8
        bl      fn_80176D3C
        lmw     %r26, 64(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr
